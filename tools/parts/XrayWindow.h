#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"

namespace engine {
class Node;
class RenderTexture;
class Sprite;
}  // namespace engine
class PeopleModel;
class QVLayer;

// The live x-ray window of the x-ray tools. A layer of hidden pictures lies on the patient: the
// window's shape (the mask), what the x-ray shows beneath it (the base: flesh, a digestive tract)
// and the parts inside (bones, a swallowed object). While running, every frame composes them into
// an off-screen picture over the layer: the mask gives the window's alpha, the base replaces it
// inside the window only, the parts add their light inside the window only. Outside the window
// the picture stays transparent, and the scene itself never draws the hidden pictures.
class XrayWindow {
 public:
  static constexpr int kZOrder = 999;              // on the patient
  static constexpr float kFrameSeconds = 0.0167f;  // between compositions
  static constexpr engine::BlendFunc kBaseBlend{engine::BlendFactor::DstAlpha,
                                                engine::BlendFactor::Zero};
  static constexpr engine::BlendFunc kPartBlend{engine::BlendFactor::DstAlpha,
                                                engine::BlendFactor::One};

  // Moves the layer onto the patient, its centre at position (patient space), and lays the
  // picture over it, hidden. False (logged) when the layer, its mask or its base is missing.
  bool attach(QVLayer* layer, PeopleModel* patient, engine::Vec2 position, int maskTag, int baseTag);
  // The parts drawn inside the window, each hidden in the scene; replaces the previous ones.
  void setParts(const std::vector<engine::Node*>& parts);
  // Gives a node the blend of a part (a sprite's blend is reset when it loads another picture).
  static void blendAsPart(engine::Node* node);

  // Composes the picture every frame, as an action of the tag on runner, until stop().
  void start(engine::Node* runner, int actionTag);
  void stop();
  bool isRunning() const { return runner_ != nullptr; }
  void render();
  void showPicture(bool visible);

  engine::Vec2 toLayer(engine::Vec2 world) const;
  void placeMaskAt(engine::Vec2 world);
  // From now on every composition first puts the mask on node's position plus offset (in the
  // layer's space), so the window keeps up with a tool that glides or is dragged.
  void follow(engine::Node* node, engine::Vec2 offset = {});
  void stopFollowing() { followed_ = nullptr; }
  engine::Node* getFollowed() const { return followed_; }

  QVLayer* getLayer() const { return layer_; }
  engine::Node* getMask() const { return mask_; }
  engine::Sprite* getBase() const { return base_; }
  engine::RenderTexture* getPicture() const { return picture_; }
  const std::vector<engine::Node*>& getParts() const { return parts_; }

 private:
  void visitNode(engine::Node* node);
  void buildPicture(PeopleModel* patient);

  QVLayer* layer_ = nullptr;      // on the patient
  engine::Node* mask_ = nullptr;  // children of the layer
  engine::Sprite* base_ = nullptr;
  engine::RenderTexture* picture_ = nullptr;
  std::vector<engine::Node*> parts_;
  engine::Node* runner_ = nullptr;  // the node the composing action runs on
  int actionTag_ = 0;
  engine::Node* followed_ = nullptr;  // a node of the room, such as the tool's window
  engine::Vec2 followOffset_;
};
