#pragma once

#include <cstdint>

#include "engine/scene/Layer.h"
#include "framework/QVBase.h"

// A layer that carries the event mixin. It has no picture of its own: the picture operations
// (opacity, colour, suffix swaps, loading, fades) go to its direct framework children, its content
// rectangle is the union of theirs, and it can clip its drawing to a rectangle (scissor test).
class QVLayer : public engine::Layer, public QVBase {
 public:
  static QVLayer* create() { return engine::createAutoreleased<QVLayer>(); }
  bool init() override { return engine::Layer::init(); }

  // Adds the child's node and keeps the selection frame in place.
  virtual void addChild2(QVBase* child);
  virtual void addChild2(QVBase* child, int zOrder);
  virtual void addChild2(QVBase* child, int zOrder, int tag);

  void onEnter() override;
  void onExit() override;
  void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

  bool ccTouchBegan(engine::Touch* touch) override { return touchBegan(touch); }
  void ccTouchMoved(engine::Touch* touch) override { touchMoved(touch); }
  void ccTouchEnded(engine::Touch* touch) override { touchEnded(touch); }
  void ccTouchCancelled(engine::Touch* touch) override { touchCancelled(touch); }
  void ccTouchesBegan(const std::vector<engine::Touch*>& touches) override { touchesBegan(touches); }
  void ccTouchesMoved(const std::vector<engine::Touch*>& touches) override { touchesMoved(touches); }
  void ccTouchesEnded(const std::vector<engine::Touch*>& touches) override { touchesEnded(touches); }
  void ccTouchesCancelled(const std::vector<engine::Touch*>& touches) override {
    touchesCancelled(touches);
  }

  void addTouchDelegate() override;
  engine::Node* nodeInstance() const override { return const_cast<QVLayer*>(this); }
  engine::TouchDelegate* touchDelegateInstance() override { return this; }
  int qvInstanceType() const override { return 2; }
  void loadSpriteTexture(bool async) override;  // shows the layer and loads the children
  void unloadSpriteTexture() override;          // hides the layer and unloads the children
  engine::Size getContentScaleSize() override;
  engine::Rect getContentRectInWorld() override;
  engine::Rect getContentRectNotTransform() override;
  void setOpacity2(std::uint8_t opacity) override;
  void setColor2(const engine::Color3B& color) override;
  engine::Color3B getColor2() override;  // the first framework child's, else white
  // depth limits how far includeHidden (fade in) and hideAtEnd (fade out) reach into the tree.
  void runActionFadeIn(float duration, float delay, bool includeHidden, int depth,
                       bool stopActions) override;
  void runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth,
                        bool stopActions) override;
  void runActionFadeTo(float duration, std::uint8_t opacity, float delay, bool stopActions) override;
  QVBase* clone(bool copyEvents, bool cloneChildren) override;
  void setEnabled(bool enabled, bool recursive) override;
  void loadSpriteTextureAddSuffix(const char* suffix, const char* fileName, bool async) override;
  void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) override;

  // Clipping: rect in the layer's own space, or in its parent's space when inParent (then the
  // clipped screen area stays put while the layer moves).
  void setClipArea(const engine::Rect& rect, bool inParent);
  void setClipEnabled(bool enabled) { clipEnabled_ = enabled; }
  bool isClipAreaEnabled() const { return clipEnabled_; }
  const engine::Rect& getScissorRect() const { return scissorRect_; }  // pixels

 private:
  void updateScissorRect(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld);
  static void fadeInPlainChild(engine::Node* child, float duration, float delay, bool stopActions);
  void cloneChildInto(engine::Node* child, QVLayer* copy, bool copyEvents, bool cloneChildren);

  bool clipEnabled_ = false;
  engine::Rect clipArea_;
  bool clipAreaInParent_ = false;
  engine::Rect scissorRect_;  // the last one computed
};
