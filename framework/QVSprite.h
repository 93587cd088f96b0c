#pragma once

#include <cstdint>
#include <string>

#include "engine/render/GLProgram.h"  // Sprite holds a RefPtr to it
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDelegate.h"
#include "framework/QVBase.h"

// A sprite that carries the event mixin. Adds lazy and background texture loading (a lazy sprite
// shows the placeholder "base/none.png" and remembers its file), texture swaps by file-name
// suffix (pressed, selected and disabled looks), an opacity and colour kept across loads and
// fades, and cloning.
class QVSprite : public engine::Sprite, public engine::TouchDelegate, public QVBase {
 public:
  static constexpr const char* kPlaceholderFile = "base/none.png";

  static QVSprite* create();
  static QVSprite* create(const std::string& file);
  static QVSprite* spriteWithFile(const std::string& file) { return create(file); }
  static QVSprite* createWithSpriteFrame(engine::SpriteFrame* frame);  // null for null
  static QVSprite* createWithSpriteFrameName(const std::string& name);  // null when not cached
  static QVSprite* createWithSpriteFrame();  // empty; its frame name is given later
  static QVSprite* spriteWithoutLoad(const char* file);  // lazy

  bool initWithFile(const std::string& file) override;
  bool initWithFile(const std::string& file, const engine::Rect& rect) override;
  bool initWithSpriteFrame(engine::SpriteFrame* frame) override;
  bool initWithSpriteFrameName(const std::string& name) override;
  virtual void loadLazySpriteTexture();  // the placeholder; not loaded

  void onEnter() override;
  void onExit() override;

  // Touch delivery: straight to the mixin.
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

  // The mixin's operations.
  void addTouchDelegate() override;
  engine::Node* nodeInstance() const override { return const_cast<QVSprite*>(this); }
  engine::TouchDelegate* touchDelegateInstance() override { return this; }
  int qvInstanceType() const override { return 1; }
  void loadSpriteTexture(bool async) override;
  virtual void loadSpriteTexture(const std::string& fileName, bool async);
  void loadSpriteTextureAddSuffix(const char* suffix, const char* fileName, bool async) override;
  void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) override;
  void unloadSpriteTexture() override;
  engine::Size getContentScaleSize() override;
  engine::Rect getContentRectInWorld() override;
  engine::Rect getContentRectNotTransform() override;
  void setOpacity2(std::uint8_t opacity) override;  // kept, applied while loaded
  void setColor2(const engine::Color3B& color) override;
  engine::Color3B getColor2() override { return storedColor_; }
  void runActionFadeIn(float duration, float delay, bool includeHidden, int depth,
                       bool stopActions) override;
  void runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth,
                        bool stopActions) override;
  void runActionFadeTo(float duration, std::uint8_t opacity, float delay, bool stopActions) override;
  void setEnabled(bool enabled, bool recursive) override;
  QVBase* clone(bool copyEvents, bool cloneChildren) override;

  const std::string& getSpriteFileName() const { return spriteFileName_; }
  void setSpriteFileName(const std::string& name) { spriteFileName_ = name; }  // the name only
  bool isSpriteLoaded() const { return spriteLoaded_; }
  bool isFromSpriteFrame() const { return fromSpriteFrame_; }
  std::uint8_t getStoredOpacity() const { return storedOpacity_; }
  // Completion of a texture load: shows the texture, keeping anchor, opacity and colour.
  void asyncLoadCallback(engine::SpriteFrame* picture);

 protected:
  // Two-phase creation with any of the init functions: T, init, autorelease; null on failure.
  template <class T, class Init>
  static T* make(Init init);

 private:
  void applyStoredLook(engine::Vec2 anchor);

  bool touchDelegateAdded_ = false;
  std::string spriteFileName_;  // texture file or sprite-frame name
  bool spriteLoaded_ = true;
  bool fromSpriteFrame_ = false;
  std::uint8_t storedOpacity_ = 255;
  engine::Color3B storedColor_ = engine::Color3B::white();
};

template <class T, class Init>
T* QVSprite::make(Init init) {
  auto* sprite = new T();
  if (!init(sprite)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}
