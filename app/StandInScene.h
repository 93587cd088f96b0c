#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Texture2D;
}  // namespace engine

// A friendly screen of the game's own for a scene that is still being written: a calm colour, an
// optional still picture (dimmed; a render texture's texture) and a message that says what comes
// here. A stand-in that closesOnTap pops itself on a tap and resumes the music, as the pause
// screen does.
class StandInScene : public engine::Layer {
 public:
  static engine::Scene* scene(const std::string& message, engine::Texture2D* still = nullptr,
                              bool closesOnTap = false);
  static StandInScene* create(const std::string& message, engine::Texture2D* still,
                              bool closesOnTap) {
    return engine::createAutoreleased<StandInScene>(message, still, closesOnTap);
  }
  bool init(const std::string& message, engine::Texture2D* still, bool closesOnTap);
  const std::string& getMessage() const { return message_; }

  bool ccTouchBegan(engine::Touch* touch) override;
  void ccTouchEnded(engine::Touch* touch) override;

 private:
  void addStill(engine::Texture2D* still);
  void addMessage();

  std::string message_;
};
