#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
class Sprite;
class Touch;
}  // namespace engine

namespace mibbo::desktop {

// A card the shell shows over the running scene: the visible area dimmed, the card's content laid
// out in a 1024 x 768 space around the centre of the visible area (scaled to fit it), and every
// touch in the window taken before the game sees it. Its buttons work like the game's: pressed
// looks smaller, a release on the same button acts. Only the first finger counts; the others are
// swallowed. Overlays stack: a later one on the same parent lies over and in front of the others.
class ShellOverlay : public engine::Layer {
 public:
  static constexpr int kTouchPriority = -1'000'000'000;  // in front of every touch of the game
  static constexpr int kZOrder = 1'000'000;
  static constexpr const char* kCloseButton = "shell/close.png";

  bool init() override;
  // Adds the overlay over every other on that parent; false for a null parent.
  bool openOn(engine::Node* parent);
  // Takes the overlay off its parent (once it has left the scene: hides it and stops its
  // touches); nothing when it is already closed.
  void close();
  bool isClosed() const { return closed_; }

  bool ccTouchBegan(engine::Touch* touch) override;
  void ccTouchMoved(engine::Touch* touch) override;
  void ccTouchEnded(engine::Touch* touch) override;
  void ccTouchCancelled(engine::Touch* touch) override;

  engine::Node* content() const { return content_; }
  // The place of a point of the content space on the screen, where a tap hits it.
  engine::Vec2 screenPoint(engine::Vec2 contentPoint) const;

 protected:
  using Action = std::function<void()>;
  // A picture in the content; with an action it is a button.
  engine::Sprite* addPicture(const std::string& file, engine::Vec2 at, Action action = nullptr);
  engine::LabelTTF* addText(const std::string& text, float size, engine::Vec2 at, float width = 0);
  engine::LabelBMFont* addTitle(const std::string& text, engine::Vec2 at, float scale);
  // A tap on the dimmed area around the card (the picture given as the card); closes by default.
  virtual void tapOutside() { close(); }
  void setCard(engine::Node* card) { card_ = card; }

 private:
  struct Button {
    engine::Node* node;  // a child of the content
    Action action;
  };
  Button* buttonAt(engine::Vec2 point);
  bool isOnCard(engine::Vec2 point) const;
  void press(Button* button, bool down);

  engine::Node* content_ = nullptr;  // child
  engine::Node* card_ = nullptr;     // in the content
  std::vector<Button> buttons_;
  Button* pressed_ = nullptr;
  int finger_ = -1;  // the touch that counts, -1 when none is down
  bool closed_ = false;
};

}  // namespace mibbo::desktop
