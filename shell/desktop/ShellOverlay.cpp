/*
 * Lays a dimmed layer and a scaled content node over a scene and turns the touches of one finger
 * into button actions. init() has to succeed before pictures, texts or titles are added, since
 * they become children of the node it makes; openOn() then derives depth and touch priority from
 * the overlays already on the parent. A touch picks its button when it begins, changes only that
 * button's look while it moves, and runs the action or tapOutside() when it ends. Once closed, an
 * overlay stays closed.
 */
#include "ShellOverlay.h"

#include <algorithm>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"

namespace mibbo::desktop {
namespace {

constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 768;
constexpr std::uint8_t kDimOpacity = 160;
constexpr float kPressedScale = 0.92f;
constexpr engine::Color3B kTextColour{60, 54, 72};  // the pictures' dark ink
constexpr const char* kTitleFont = "fonts/number.fnt";
constexpr const char* kTextFont = "Arial";

// Climbs to the root because a hidden ancestor hides a node whose own flag still says visible, as
// when close() hides the whole overlay.
bool isShown(const engine::Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

// Tested in the node's own space, so the scale of the content and of a pressed button both count.
bool contains(const engine::Node* node, engine::Vec2 world) {
  const engine::Size size = node->getContentSize();
  return engine::Rect{{0, 0}, size}.containsPoint(node->convertToNodeSpace(world));
}

}  // namespace

bool ShellOverlay::init() {
  if (!Layer::init()) return false;
  engine::Director* director = engine::Director::getInstance();
  const engine::Vec2 origin = director->getVisibleOrigin();
  const engine::Size visible = director->getVisibleSize();
  auto* dim = engine::LayerColor::create({0, 0, 0, kDimOpacity}, visible.width, visible.height);
  dim->setPosition(origin);
  addChild(dim);
  content_ = engine::Node::create();
  content_->setPosition({origin.x + visible.width / 2, origin.y + visible.height / 2});
  // The smaller ratio keeps the whole design space visible: 1280 x 720 gives min(1.25, 0.9375) =
  // 0.9375, so the content covers 960 x 720 with 160 left free on each side.
  content_->setScale(std::min(visible.width / kDesignWidth, visible.height / kDesignHeight));
  addChild(content_);
  setTouchMode(engine::TouchMode::OneByOne);
  setTouchEnabled(true);
  return true;
}

bool ShellOverlay::openOn(engine::Node* parent) {
  if (!parent) return false;
  // With two overlays already there, the new one gets priority -1000000002 and z order 1000002,
  // ahead of and above both.
  const auto below = std::count_if(parent->getChildren().begin(), parent->getChildren().end(),
                                   [](engine::Node* child) { return dynamic_cast<ShellOverlay*>(child); });
  setTouchPriority(kTouchPriority - static_cast<int>(below));
  parent->addChild(this, kZOrder + static_cast<int>(below));
  return true;
}

void ShellOverlay::close() {
  if (closed_) return;
  // Set before the removal, so a nested close() returns at once and a new touch presses nothing.
  closed_ = true;
  if (!isRunning()) {  // leaving with its scene (which may come back): stays, hidden and deaf
    setVisible(false);
    setTouchEnabled(false);
    return;
  }
  engine::RefPtr<ShellOverlay> keep(this);  // the parent may hold the last reference
  removeFromParentAndCleanup(true);
}

engine::Vec2 ShellOverlay::screenPoint(engine::Vec2 contentPoint) const {
  // With a visible area of 1280 x 720 at origin 0, the point (420, 310) lands at 640 + 393.75 =
  // 1033.75 and 360 + 290.625 = 650.625.
  return content_->convertToWorldSpace(contentPoint);
}

// --- Content ---

engine::Sprite* ShellOverlay::addPicture(const std::string& file, engine::Vec2 at, Action action) {
  engine::Sprite* picture = engine::Sprite::create(file);
  if (!picture) return nullptr;
  picture->setPosition(at);
  content_->addChild(picture);
  // pressed_ points into this vector, so a button must not be added while a finger holds another
  // one; growth could move the elements.
  if (action) buttons_.push_back({picture, std::move(action)});
  return picture;
}

engine::LabelTTF* ShellOverlay::addText(const std::string& text, float size, engine::Vec2 at, float width) {
  auto* label = engine::LabelTTF::create(text, kTextFont, size, {width, 0}, engine::TextHAlignment::Center);
  if (!label) return nullptr;
  label->setColor(kTextColour);
  label->setPosition(at);
  content_->addChild(label);
  return label;
}

engine::LabelBMFont* ShellOverlay::addTitle(const std::string& text, engine::Vec2 at, float scale) {
  auto* label = engine::LabelBMFont::create(text, kTitleFont);
  if (!label) return nullptr;
  label->setPosition(at);
  label->setScale(scale);
  content_->addChild(label);
  return label;
}

// --- Touches ---

ShellOverlay::Button* ShellOverlay::buttonAt(engine::Vec2 point) {
  for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it)  // the one drawn on top first
    if (isShown(it->node) && contains(it->node, point)) return &*it;
  return nullptr;
}

// Without a card every point counts as outside, so a tap that meets no button reaches
// tapOutside().
bool ShellOverlay::isOnCard(engine::Vec2 point) const { return card_ && contains(card_, point); }

void ShellOverlay::press(Button* button, bool down) {
  if (button) button->node->setScale(down ? kPressedScale : 1.0f);
}

bool ShellOverlay::ccTouchBegan(engine::Touch* touch) {
  if (finger_ >= 0 || closed_) return true;  // swallowed, and counts for nothing
  finger_ = touch->getID();
  pressed_ = buttonAt(touch->getLocation());
  press(pressed_, true);
  return true;
}

void ShellOverlay::ccTouchMoved(engine::Touch* touch) {
  if (touch->getID() != finger_) return;
  // pressed_ is kept when the finger slides off, so sliding back shrinks the button again.
  press(pressed_, buttonAt(touch->getLocation()) == pressed_);
}

void ShellOverlay::ccTouchEnded(engine::Touch* touch) {
  if (touch->getID() != finger_) return;
  finger_ = -1;
  // The touch state is reset before any action runs, so an action finds the overlay ready for the
  // next touch.
  Button* pressed = std::exchange(pressed_, nullptr);
  // Back to full size before the hit test below: at 0.92 a picture 100 wide covers only 92, and a
  // release on its rim would miss.
  press(pressed, false);
  const engine::Vec2 at = touch->getLocation();
  engine::RefPtr<ShellOverlay> keep(this);  // an action may close it
  if (pressed && buttonAt(at) == pressed) {
    Action action = pressed->action;  // the action may add buttons
    action();
  } else if (!pressed && !isOnCard(at)) {
    // Only the release point is checked, so a touch that began on the card away from its buttons
    // and ended beside it arrives here too. One that began on a button does not.
    tapOutside();
  }
}

void ShellOverlay::ccTouchCancelled(engine::Touch* touch) {
  if (touch->getID() != finger_) return;
  finger_ = -1;
  press(std::exchange(pressed_, nullptr), false);
}

}  // namespace mibbo::desktop
