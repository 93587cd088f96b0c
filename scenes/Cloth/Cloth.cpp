// Index of this file:
// - Building
// - Panel
// - Wearing
// - Random dress
// - Photo

#include "scenes/Cloth/Cloth.h"

#include <cmath>

#include "app/AppDelegate.h"
#include "app/SceneRegistry.h"
#include "app/SoundConfig.h"
#include "characters/Mibbo.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "framework/QVActionRemove.h"
#include "framework/QVSprite.h"
#include "framework/QVTouchEvent.h"
#include "framework/layout/QVLayerJson.h"
#include "kit/ZFSnapshotLayer.h"
#include "kit/ZFToolbar.h"
#include "platform/BuildSettings.h"
#include "platform/QVUtils.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Middle/Middle.h"

MIBBO_REGISTER_SCENE(Cloth, "cloth");

namespace {

using engine::Vec2;

constexpr const char* kBgm = "sound/bgm_cloth.mp3";
constexpr const char* kParticles = "particles/cloth.plist";
constexpr int kRoomPriority = -10;
constexpr int kClosePriority = -1000;
constexpr int kButtonPriority = -200;
constexpr int kIconPriority = -128;
constexpr int kControlZOrder = 20;
// Each category has nine icons, matched one to one with the nine slots of the panel, so item
// number and slot number are the same.
constexpr int kItemCount = 9;
// Above the controls at 20, and below the snapshot layer at 50000, which has to cover everything
// else in the room.
constexpr int kStampZOrder = 5000;
constexpr int kSnapshotZOrder = 50000;
constexpr int kToolbarPriority = -128;
constexpr const char* kMailSubject = "Mibbo Hospital!";
constexpr const char* kMailBody =
    "Look at the best app for you!\n\nIt's the most fun Kids game.\n\n"
    "Here is a link to Mibbo Hospital in the App Store: ";

engine::Director* director() { return engine::Director::getInstance(); }
SoundConfig* sounds() { return SoundConfig::sharedSoundConfig(); }

engine::FiniteTimeAction* eased(engine::ActionInterval* action) {
  return engine::EaseInOut::create(action, 1);
}

// Fades the node out and takes it away.
void fadeAway(engine::Node* node, float seconds) {
  // The removal comes last because it ends the node's life in the room; nothing placed after it in
  // the sequence could count on the node.
  node->runAction(engine::Sequence::create(engine::FadeOut::create(seconds), engine::Hide::create(),
                                           QVActionRemove::create()));
}

std::string iconFile(const std::string& name, int n) {
  return "game/cloth/" + name + "/icon/" + QVUtils::stringAddInt(name, n, 2) + ".png";
}

}  // namespace

// If the room cannot be created, the scene is still returned, only empty, so callers get no null
// from a failed room.
engine::Scene* Cloth::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (Cloth* room = create()) scene->addChild(room);
  return scene;
}

// Category 1 gives names[0], "hat". Numbers outside 1 to 4, kNoCategory among them, give "", which
// loadFrameItems and loadSelectedItems take as "no panel open".
std::string Cloth::categoryName(int category) {
  static const char* const names[] = {"hat", "head", "cloth", "item"};
  return category >= 1 && category <= kCategoryCount ? names[category - 1] : "";
}

// The order matters: the later steps look their nodes up in the layout, so it is loaded first. A
// missing layout or doctor fails the whole room, which is why the handlers use layout_, doctor_
// and doctorLayer_ without checking them; doctorLayer_ is set before doctor_, so it is there
// whenever the doctor is.
bool Cloth::init() {
  if (!QVLayer::init()) return false;
  QVUtils::randomize();
  initSceneJson(kLayoutFile);
  if (!layout_) return false;
  initMibboModel();
  if (!doctor_) return false;
  initFrameLayer();
  initButtons();
  return true;
}

void Cloth::onEnter() {
  QVLayer::onEnter();
  Middle::showCurtainAfter(this);
  QVUtils::playBackgroundMusic(kBgm);
  sounds()->addEffectBatch("sfx_cloth");
}

// --- Building ---

void Cloth::initSceneJson(const std::string& path) {
  layout_ = QVLayerJson::create(path);
  if (!layout_) return;
  engine::Size window = director()->getWinSize();
  layout_->setScale(TO_SCALE_HEIGHT);
  layout_->setAnchorPoint({0, 0.5f});
  // With the anchor taken into account, the position below places the middle of the layout's left
  // edge at half the window's height.
  layout_->ignoreAnchorPointForPosition(false);
  layout_->setPosition({0, window.height / 2});
  layout_->noClickMoveEffect();
  layout_->setNewTouchPriority(kRoomPriority);
  layout_->swallowTouches = false;
  addChild(layout_);
  engine::Node* background = layout_->getSubNodeByKey("background");
  // The layout starts at the window's left edge; its room picture is centred on the window, under
  // the doctor, whatever the screen's shape.
  if (background) background->setPositionX(layout_->convertToNodeSpace({window.width / 2, 0}).x);
  // The particles are drawn just over the background, or at order 1 if the layout has none. A
  // failed load only leaves them out.
  if (engine::ParticleSystem* particles = engine::ParticleSystem::create(kParticles)) {
    particles->setPosition({window.width / 2, window.height / 2});
    layout_->addChild(particles, background ? background->getZOrder() + 1 : 1);
  }
}

// The doctor's layer leaves the layout for the room, so it can glide beside the panel.
void Cloth::initMibboModel() {
  engine::Node* layer = layout_->getSubNodeByKey("mibboLayer");
  engine::Node* placeholder = layout_->getSubNodeByKey("mibbo");
  if (!layer || !placeholder) return;
  // The height has to be read while the layer still has its parent, because the conversion to
  // world units goes through it.
  float worldY = layer->getParent()->convertToWorldSpace(layer->getPosition()).y;
  // Holds the layer while it belongs to no parent; otherwise the removal could free it before it
  // is added to the room.
  engine::RefPtr<engine::Node> keep(layer);
  layer->removeFromParentAndCleanup(false);
  addChild(layer);
  Vec2 origin = director()->getVisibleOrigin();
  // The doctor's resting place with the panel closed. onPlayCloseFrame sends the layer back here.
  doctorHome_ = {director()->getWinSize().width / 2 + origin.x - 15, worldY};
  layer->setPosition(doctorHome_);
  // The layer no longer inherits the layout's scale, so it is given the same one itself.
  layer->setScale(TO_SCALE_HEIGHT);
  doctorLayer_ = layer;
  // The placeholder stays in the tree although it is hidden: it gives the doctor's position here
  // and the drop area in isOnDoctor.
  placeholder->setVisible(false);
  // Done before the doctor is added, because the doctor takes over the placeholder's order and so
  // ends up one step below the frame's.
  if (engine::Node* frame = layout_->getSubNodeByKey("frameLayer"))
    placeholder->getParent()->reorderChild(placeholder, frame->getZOrder() - 1);
  doctor_ = Mibbo::create();
  if (!doctor_) return;
  doctor_->setPosition(placeholder->getPosition() + Vec2{-40, -10});
  doctor_->setSpeaks(true);
  placeholder->getParent()->addChild(doctor_, placeholder->getZOrder());
}

void Cloth::initFrameLayer() {
  float s = TO_SCALE_HEIGHT;
  Vec2 origin = director()->getVisibleOrigin();
  if (engine::Node* frame = layout_->getSubNodeByKey("frameLayer")) {
    // Puts the frame 665 scaled units left of the window's right side, less the visible origin.
    // With a width of 1024, an origin of 0 and a scale of 1, x is 359. The result is in world
    // units and is converted for the frame's parent.
    Vec2 window{director()->getWinSize().width - origin.x - s * 665, 0};
    frame->setPositionX(frame->getParent()->convertToNodeSpace(window).x);
  }
  // "frameLeft1" is never shown; its x only marks where the panel rests when closed.
  engine::Node* closed = layout_->getSubNodeByKey("frameLeft1");
  itemPanel_ = layout_->getSubLayerByKey("leftLayer");
  if (closed) closed->setVisible(false);
  if (itemPanel_) {
    // The layout holds the panel in its open place, so this must be saved before the next line
    // moves the panel to the closed one.
    panelOpen_ = itemPanel_->getPosition();
    if (closed) itemPanel_->setPositionX(closed->getPositionX());
  }
  close_ = layout_->getSubSpriteByKey("close2");
  if (!close_) return;
  close_->setVisible(false);
  close_->saveCurrentPosition();
  // The rotation from the layout is the one for the open panel; onPlayOpenFrame turns the button
  // back to it, while "close1" supplies the one for the closed panel.
  close_->saveCurrentRotate();
  layout_->setSubNodeOnClick("close2", this, &Cloth::onCloseClick, 1, kClosePriority, true);
}

// Back and camera stand at the visible top left, over the room.
void Cloth::initButtons() {
  for (int category = 1; category <= kCategoryCount; ++category) {
    // onButtonClick learns the category from this tag, so the tag must be the category number.
    if (engine::Node* button = layout_->getSubNodeByKey(categoryName(category))) button->setTag(category);
    layout_->setSubNodeOnClick(categoryName(category), this, &Cloth::onButtonClick, 1, kButtonPriority,
                               true);
  }
  layout_->setSubNodeOnClick("random", this, &Cloth::onRandomClick, 1, kButtonPriority, true);
  layout_->setSubNodeOnClick("back", this, &Cloth::onBackClick, 1, kButtonPriority, true);
  layout_->setSubNodeOnClick("camera", this, &Cloth::onCameraClick, 1, kButtonPriority, true);
  back_ = moveToCorner("back", director()->getVisibleOrigin().x + 10);
  QVSprite* camera = layout_->getSubSpriteByKey("camera");
  if (back_ && camera) {
    // Half the difference in content width shifts the camera from the back button's x: widths of
    // 100 and 80 give 10 units.
    float width = back_->getContentSize().width - camera->getContentSize().width;
    camera_ = moveToCorner("camera", back_->getPositionX() + width * 0.5f);
  }
  initPhotoControls();
  // No category is open at the start, so this call just hides the four highlights.
  setFrameButtonVisible(kNoCategory, false);
}

// Moves the layout's sprite to the room, anchored at its top left, 45 units above its old place.
QVSprite* Cloth::moveToCorner(const std::string& key, float x) {
  QVSprite* sprite = layout_->getSubSpriteByKey(key);
  if (!sprite) return nullptr;
  float s = TO_SCALE_HEIGHT;
  // Read before the removal below, since the old parent is needed for the conversion.
  float worldY = sprite->getParent()->convertToWorldSpace(sprite->getPosition()).y;
  // Keeps the sprite alive between leaving the layout and joining the room.
  engine::RefPtr<engine::Node> keep(sprite);
  sprite->removeFromParentAndCleanup(false);
  sprite->setAnchorPoint({0, 1});
  sprite->setPosition({x, s * 45 + worldY});
  sprite->setScale(s);
  addChild(sprite, kControlZOrder);
  return sprite;
}

void Cloth::initPhotoControls() {
  float s = TO_SCALE_HEIGHT;
  if (zf::ZFToolbar* toolbar = zf::ZFToolbar::create(this, &Cloth::onBackButtonClick)) {
    // The item is hidden, so the toolbar adds nothing to the picture. The toolbar's callback ends
    // in onBackClick, the same way out as the back button.
    if (QVSprite* key = toolbar->addSpriteMenuItem("base/none.png", 0, 0, kBackKeyTag, 1, nullptr,
                                                   nullptr, 0, kToolbarPriority))
      key->setVisible(false);
    toolbar->setKeypadEnabled(true);
    addChild(toolbar);
  }
  snapshot_ = zf::ZFSnapshotLayer::create();
  // Without a snapshot layer the room still works; onCameraClick then does nothing.
  if (!snapshot_) return;
  snapshot_->setOnButtonClick(this, &Cloth::onPhotoButtonClick);
  snapshot_->addButton("button/snapshot/close.png", kSnapshotCloseTag, s, 0, 0, nullptr, nullptr,
                       kToolbarPriority);
  for (auto [file, tag] : {std::pair{"button/snapshot/facebook.png", kFacebookTag},
                           {"button/snapshot/email.png", kEmailTag},
                           {"button/snapshot/photos.png", kPhotosTag}})
    snapshot_->addButton(file, tag, 0.7f * s, 0, 0, "_", "selected", kToolbarPriority);
  addChild(snapshot_, kSnapshotZOrder);
}

// --- Panel ---

void Cloth::setFrameButtonVisible(int category, bool visible) {
  // All highlights go off first, so at most one is ever lit. With visible false none is left on,
  // whichever category is passed.
  for (int c = 1; c <= kCategoryCount; ++c)
    if (engine::Node* highlight = layout_->getSubNodeByKey(categoryName(c) + "_back"))
      highlight->setVisible(false);
  if (engine::Node* highlight = layout_->getSubNodeByKey(categoryName(category) + "_back"))
    highlight->setVisible(visible);
}

void Cloth::onButtonClick(engine::Node* node, void*) {
  if (!QVUtils::canClick(600)) return;
  int category = node->getTag();
  auto step = [this](void (Cloth::*fn)()) {
    return engine::CallFunc::create([this, fn] { (this->*fn)(); });
  };
  // A second tap on the open category's button closes the panel.
  if (category == category_) {
    onCloseClick(node, nullptr);
    return;
  }
  // The doctor moves only when the panel opens from closed. On a switch between categories he
  // already stands beside it, and both slides read this flag to leave him there.
  moveDoctor_ = category_ == kNoCategory;
  if (moveDoctor_) {
    // loadFrameItems reads category_ when its step runs, so it depends on the value assigned at
    // the end of this method.
    runAction(engine::Sequence::create(step(&Cloth::loadFrameItems), step(&Cloth::onPlayOpenFrame),
                                       engine::DelayTime::create(kFrameSeconds)));
  } else {
    // On a switch the old panel slides in for 0.3 s, the icons are exchanged while it is closed,
    // and it slides out again for another 0.3 s.
    runAction(engine::Sequence::create(step(&Cloth::onPlayCloseFrame),
                                       engine::DelayTime::create(kFrameSeconds),
                                       step(&Cloth::loadFrameItems), step(&Cloth::onPlayOpenFrame),
                                       engine::DelayTime::create(kFrameSeconds)));
  }
  category_ = category;
  setFrameButtonVisible(category, true);
}

void Cloth::onCloseClick(engine::Node*, void*) {
  // Comes before category_ is reset, as does no other step here; from then on getIcon returns null
  // although the old icons still hang in the closed panel.
  setFrameButtonVisible(category_, false);
  category_ = kNoCategory;
  // A switch may have left the flag false; a real close has to send the doctor home.
  moveDoctor_ = true;
  onPlayCloseFrame();
}

void Cloth::onPlayOpenFrame() {
  sounds()->playEffect("sfx_cloth_1");
  if (itemPanel_) itemPanel_->runAction(eased(engine::MoveTo::create(kFrameSeconds, panelOpen_)));
  if (close_) {
    close_->stopAllActions();  // the closing turn of a switch would hide it again at its end
    close_->setVisible(true);
    close_->runAction(engine::RotateTo::create(kFrameSeconds, close_->getSavedRotate()));
  }
  engine::Node* frame = layout_->getSubNodeByKey("frameLayer");
  engine::Node* camera = layout_->getSubNodeByKey("camera");
  // On a switch the method ends here, with the panel and the close button moving but the doctor
  // staying put.
  if (!moveDoctor_ || !frame || !camera) return;
  float frameX = frame->getParent()->convertToWorldSpace(frame->getPosition()).x;
  // The middle between the camera's right edge and the frame's left side, plus 20. A frame at 400
  // and a camera at 20 with a width of 80 give (400 + 100) / 2 + 20 = 270.
  float targetX = (frameX + camera->getPositionX() + camera->getContentSize().width) * 0.5f + 20;
  moveDoctorTo({targetX, doctorLayer_->getPositionY()});
}

void Cloth::onPlayCloseFrame() {
  sounds()->playEffect("sfx_cloth_2");
  engine::Node* closed = layout_->getSubNodeByKey("frameLeft1");
  if (itemPanel_ && closed) {
    // Only x comes from the closed mark; the panel keeps its own height, so it slides level.
    Vec2 to{closed->getPositionX(), itemPanel_->getPositionY()};
    itemPanel_->runAction(eased(engine::MoveTo::create(kFrameSeconds, to)));
  }
  engine::Node* turned = layout_->getSubNodeByKey("close1");
  // The button turns along with the panel and is hidden only once the turn is over.
  if (close_ && turned)
    close_->runAction(engine::Sequence::create(
        engine::RotateTo::create(kFrameSeconds, turned->getRotation()), engine::Hide::create()));
  if (moveDoctor_) moveDoctorTo(doctorHome_);
}

// The background follows the doctor by half its way, the other way round.
void Cloth::moveDoctorTo(Vec2 position) {
  // Measured from where the doctor is now. Going from 512 to 270 is a way of -242, so the
  // background moves by +121; the way home of +242 moves it back by -121.
  float way = position.x - doctorLayer_->getPositionX();
  doctorLayer_->runAction(eased(engine::MoveTo::create(kFrameSeconds, position)));
  if (engine::Node* background = layout_->getSubNodeByKey("background"))
    background->runAction(eased(engine::MoveBy::create(kFrameSeconds, {-way * 0.5f, 0})));
}

void Cloth::loadFrameItems() {
  std::string name = categoryName(category_);
  if (name.empty()) return;
  // The number of the item the doctor wears in this category, compared with each slot below to
  // show or hide its mark.
  int worn = doctor_->getItemSelect(name);
  for (int i = 1; i <= kItemCount; ++i) {
    QVSprite* slot = layout_->getSubSpriteByKey(QVUtils::stringAddInt("item", i, 2));
    if (!slot) continue;
    // The slot is just a place: its position, order and parent are used for the icon, and the slot
    // itself stays hidden.
    slot->setVisible(false);
    slot->setTag(i);
    // The icon of the last load has the same tag, so it must go first, or the two would lie on top
    // of each other and a lookup by tag could find the old one.
    slot->getParent()->removeChildByTag(kItemTagBase + i);
    makeIcon(iconFile(name, i), slot, kItemTagBase + i);
    if (engine::Node* mark = layout_->getSubNodeByKey(QVUtils::stringAddInt("correct", i, 2)))
      mark->setVisible(worn == i);
  }
}

QVSprite* Cloth::makeIcon(const std::string& file, QVSprite* slot, int tag) {
  QVSprite* icon = QVSprite::create(file);
  // An icon that cannot be made leaves its slot empty; the other slots are still filled.
  if (!icon) return nullptr;
  icon->setNewTouchPriority(kIconPriority);
  icon->swallowTouches = true;
  icon->defaultClickMoveEffect();
  icon->setOnClick(this, &Cloth::onItemClick);
  icon->setOnWillMoveTo(this, &Cloth::onItemWillMoveTo);
  icon->setOnMoveEnded(this, &Cloth::onItemMoveEnded);
  icon->setPosition(slot->getPosition());
  // The icon shares the slot's parent, so the slot's position can be used as it is. The tag
  // carries the item number, 1003 for slot 3, and onItemMoveEnded works the number out from it.
  slot->getParent()->addChild(icon, slot->getZOrder(), tag);
  return icon;
}

QVSprite* Cloth::getIcon(int slot) const {
  QVSprite* place = layout_->getSubSpriteByKey(QVUtils::stringAddInt("item", slot, 2));
  if (!place || category_ == kNoCategory) return nullptr;
  return dynamic_cast<QVSprite*>(place->getParent()->getChildByTag(kItemTagBase + slot));
}

// --- Wearing ---

void Cloth::loadSelectedItems(QVSprite* icon) {
  std::string name = categoryName(category_);
  // The category open at this moment decides how the icon is worn: "hat" and "head" go through
  // onWearSingle, "cloth" and "item" through onWearMultiple.
  if (name == "hat" || name == "head") doctor_->onWearSingle(icon, name);
  else if (!name.empty()) doctor_->onWearMultiple(icon, name);
  // The reload removes and rebuilds the panel's icons, including the one whose handler may be
  // running now, so it waits 0.1 s. It also brings the marks in line with what the doctor wears by
  // then.
  runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                     engine::CallFunc::create([this] { loadFrameItems(); })));
}

void Cloth::onItemClick(engine::Node* node, void*) {
  if (!QVUtils::canClick(100)) return;
  sounds()->playEffect("sfx_cloth_3");
  loadSelectedItems(static_cast<QVSprite*>(node));
  // A short drag can leave a copy behind even when the touch counts as a click; it is taken away
  // nearly at once.
  if (engine::Node* copy = getChildByTag(kDragCopyTag)) fadeAway(copy, 0.01f);
}

// The icon stays in the panel; a copy follows the finger once it has left the icon's place.
bool Cloth::onItemWillMoveTo(engine::Node* node, void* data) {
  const QVTouchEvent* event = static_cast<const QVTouchEvent*>(data);
  if (!event) return false;
  // Either axis is enough, and the distance must exceed 10: a reach of (4, 11) starts a drag, (10,
  // 10) does not. As the largest reach counts, going back towards the start does not end the drag.
  bool far = std::fabs(event->maxDelta.x) > kDragThreshold || std::fabs(event->maxDelta.y) > kDragThreshold;
  if (!far) return false;
  QVSprite* copy = dragCopy(static_cast<QVSprite*>(node));
  if (!copy) return false;
  // True only on the first move past the threshold, so the growing is started once per copy.
  if (!copy->isVisible()) {
    copy->setVisible(true);
    copy->runAction(engine::ScaleTo::create(0.2f, 1.3f));
  }
  // The touch position is in the units of the icon's parent, while the copy is a child of the
  // room, so it goes through world units.
  Vec2 world = node->getParent()->convertToWorldSpace(event->position);
  copy->setPosition(convertToNodeSpace(world));
  // False on every path keeps the icon itself from moving.
  return false;
}

QVSprite* Cloth::dragCopy(QVSprite* icon) {
  // One drag calls this for every move, so the copy already tagged is reused and only the first
  // move creates one.
  if (QVSprite* copy = dynamic_cast<QVSprite*>(getChildByTag(kDragCopyTag))) return copy;
  QVSprite* copy = QVSprite::create(icon->getSpriteFileName());
  if (!copy) return nullptr;
  copy->swallowTouches = true;
  copy->noClickMoveEffect();
  copy->setVisible(false);
  copy->setPosition(convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition())));
  // Remembers the icon's place in room units, where dropCopy lets the copy glide back to.
  copy->saveCurrentPosition();
  // The icon is scaled by the layout above it; the copy hangs in the room, so it needs that scale
  // multiplied in to look the same size.
  copy->setScale(icon->getScale() * TO_SCALE_HEIGHT);
  addChild(copy, kDragCopyZOrder, kDragCopyTag);
  return copy;
}

void Cloth::onItemMoveEnded(engine::Node* node, void*) {
  QVSprite* copy = dynamic_cast<QVSprite*>(getChildByTag(kDragCopyTag));
  // No copy means the finger never went past the threshold, so there is no drop to handle.
  if (!copy) return;
  // Undoes the tag given in makeIcon: 1003 - 1000 is slot 3.
  int slot = node->getTag() - kItemTagBase;
  engine::Node* mark = layout_->getSubNodeByKey(QVUtils::stringAddInt("correct", slot, 2));
  // The visible mark serves as the record that the item is worn. Dropping a worn item on the
  // doctor changes nothing; its copy glides home like one dropped elsewhere.
  bool worn = mark && mark->isVisible();
  if (isOnDoctor(copy) && !worn) {
    loadSelectedItems(static_cast<QVSprite*>(node));
    fadeAway(copy, 0.2f);
    return;
  }
  dropCopy(copy);
}

void Cloth::dropCopy(QVSprite* copy) {
  copy->setTag(-1);  // a new drag makes a new copy while this one glides home
  copy->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(0.2f, copy->getSavedPosition()),
                            engine::ScaleTo::create(0.2f, 1)),
      engine::FadeOut::create(0.01f), engine::Hide::create(), QVActionRemove::create()));
}

bool Cloth::isOnDoctor(QVSprite* copy) const {
  QVSprite* placeholder = layout_->getSubSpriteByKey("mibbo");
  // The hidden placeholder stands for the doctor's outline. Both rectangles are in world units
  // because the two sprites have different parents, and any overlap counts as a hit.
  return placeholder && copy->getContentRectInWorld().intersectsRect(placeholder->getContentRectInWorld());
}

// --- Random dress ---

void Cloth::onRandomClick(engine::Node*, void*) {
  if (!QVUtils::canClick(500)) return;
  sounds()->playEffect("sfx_cloth_3");
  // Each category gets its own draw, independent of the others and of the panel that is open.
  for (int category = 1; category <= kCategoryCount; ++category) randomDress(category);
}

void Cloth::randomDress(int category) {
  // Counted from 0, while icons and tags count from 1: a draw of 4 means icon 5 with tag 1005.
  int b = static_cast<int>(QVUtils::randomInt(kItemCount));
  std::string name = categoryName(category);
  QVSprite* icon = QVSprite::create(iconFile(name, b + 1));
  if (!icon) return;
  // This icon is never seen. It only stands in for a panel icon, with the same picture and tag, so
  // the doctor can be dressed without that category's panel being open.
  icon->setVisible(false);
  layout_->addChild(icon, 0, kItemTagBase + 1 + b);
  // loadSelectedItems works on category_, so the drawn category is lent to it and the open one put
  // back at once. The delayed reload it starts therefore finds the open panel's category again.
  int open = category_;
  category_ = category;
  loadSelectedItems(icon);
  category_ = open;
  // Wearing may end with the item not on the doctor, so the particles play only if the drawn item
  // is now the selected one.
  if (doctor_->getItemSelect(name) == b + 1) {
    doctor_->onPlayChangeParticle();
    loadFrameItems();
  }
  // Removed only now, after the doctor has been handed the icon.
  icon->removeFromParent();
}

// Adapts the toolbar's one-argument callback; onBackClick ignores both of its arguments, so nulls
// will do.
void Cloth::onBackButtonClick(engine::Node*) { onBackClick(nullptr, nullptr); }

// --- Photo ---

void Cloth::setControlsVisible(bool visible) {
  // Any of the four may be missing from the layout, hence the check in the loop. Hiding the frame
  // hides what hangs in it as well.
  for (engine::Node* node : {layout_->getSubNodeByKey("frameLayer"), static_cast<engine::Node*>(back_),
                             static_cast<engine::Node*>(camera_), layout_->getSubNodeByKey("random")})
    if (node) node->setVisible(visible);
}

void Cloth::onCameraClick(engine::Node*, void*) {
  if (!snapshot_ || !QVUtils::canClick(1000)) return;
  // The controls go before the picture is taken, so they are not in it, and stay hidden until the
  // snapshot's close button brings them back.
  setControlsVisible(false);
  screenShot();
}

// The picture carries the game's icon in the bottom left corner.
void Cloth::screenShot() {
  QVUtils::playEffect("camera");
  Vec2 origin = director()->getVisibleOrigin();
  engine::Sprite* stamp = engine::Sprite::create("appIcon.png");
  if (stamp) {
    stamp->setScale(TO_SCALE_HEIGHT);
    stamp->setAnchorPoint({0, 0});
    stamp->setPosition({origin.x + 20, origin.y + 20});
    addChild(stamp, kStampZOrder);
  }
  snapshot_->snapShow(this, engine::Rect(), true, true);
  // The icon is in the room only for the length of snapShow, so the player does not find it there
  // afterwards. If it could not be loaded, the picture is taken without it.
  if (stamp) stamp->removeFromParent();
}

void Cloth::onPhotoButtonClick(engine::Node* button) {
  if (!button) return;
  QVUtils::playEffect("button");
  switch (button->getTag()) {
    case kEmailTag:
      shareByEmail();
      break;
    case kFacebookTag:
      QVUtils::facebookUploadPhoto(QVUtils::saveLastScreenShot(true).c_str(), "",
                                   BuildSettings::kSocialAppId);
      break;
    case kPhotosTag:
      // Repeated taps are held off here, so one picture is not saved several times in quick
      // succession.
      if (QVUtils::canClick(3000)) snapshot_->saveToGallery(QVUtils::kAlbumName);
      break;
    case kSnapshotCloseTag:
      // The counterpart of onCameraClick: without it the room would stay without its back, camera
      // and random buttons.
      setControlsVisible(true);
      break;
    default:
      break;
  }
}

void Cloth::shareByEmail() {
  std::string path = QVUtils::saveLastScreenShot(true);
  // The text ends in a colon and a space, so the store link can follow directly.
  std::string body = std::string(kMailBody) + BuildSettings::kStoreLink;
  QVUtils::sendEMail("", kMailSubject, body.c_str(), path.c_str());
}

void Cloth::onBackClick(engine::Node*, void*) {
  sounds()->playEffect("sfx_general_1");
  Middle::showCurtainBefore(this, kJumpClothToHall);
}
