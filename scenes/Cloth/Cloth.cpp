#include "scenes/Cloth/Cloth.h"

#include <cmath>

#include "app/AppDelegate.h"
#include "app/SceneRegistry.h"
#include "app/SoundConfig.h"
#include "characters/Mibbo.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Scene.h"
#include "framework/QVActionRemove.h"
#include "framework/QVSprite.h"
#include "framework/QVTouchEvent.h"
#include "framework/layout/QVLayerJson.h"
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
constexpr int kItemCount = 9;

engine::Director* director() { return engine::Director::getInstance(); }
SoundConfig* sounds() { return SoundConfig::sharedSoundConfig(); }

engine::FiniteTimeAction* eased(engine::ActionInterval* action) {
  return engine::EaseInOut::create(action, 1);
}

// Fades the node out and takes it away.
void fadeAway(engine::Node* node, float seconds) {
  node->runAction(engine::Sequence::create(engine::FadeOut::create(seconds), engine::Hide::create(),
                                           QVActionRemove::create()));
}

std::string iconFile(const std::string& name, int n) {
  return "game/cloth/" + name + "/icon/" + QVUtils::stringAddInt(name, n, 2) + ".png";
}

}  // namespace

engine::Scene* Cloth::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (Cloth* room = create()) scene->addChild(room);
  return scene;
}

std::string Cloth::categoryName(int category) {
  static const char* const names[] = {"hat", "head", "cloth", "item"};
  return category >= 1 && category <= kCategoryCount ? names[category - 1] : "";
}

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
  layout_->ignoreAnchorPointForPosition(false);
  layout_->setPosition({0, window.height / 2});
  layout_->noClickMoveEffect();
  layout_->setNewTouchPriority(kRoomPriority);
  layout_->swallowTouches = false;
  addChild(layout_);
  engine::Node* background = layout_->getSubNodeByKey("background");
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
  float worldY = layer->getParent()->convertToWorldSpace(layer->getPosition()).y;
  engine::RefPtr<engine::Node> keep(layer);
  layer->removeFromParentAndCleanup(false);
  addChild(layer);
  Vec2 origin = director()->getVisibleOrigin();
  doctorHome_ = {director()->getWinSize().width / 2 + origin.x - 15, worldY};
  layer->setPosition(doctorHome_);
  layer->setScale(TO_SCALE_HEIGHT);
  doctorLayer_ = layer;
  placeholder->setVisible(false);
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
    Vec2 window{director()->getWinSize().width - origin.x - s * 665, 0};
    frame->setPositionX(frame->getParent()->convertToNodeSpace(window).x);
  }
  engine::Node* closed = layout_->getSubNodeByKey("frameLeft1");
  itemPanel_ = layout_->getSubLayerByKey("leftLayer");
  if (closed) closed->setVisible(false);
  if (itemPanel_) {
    panelOpen_ = itemPanel_->getPosition();
    if (closed) itemPanel_->setPositionX(closed->getPositionX());
  }
  close_ = layout_->getSubSpriteByKey("close2");
  if (!close_) return;
  close_->setVisible(false);
  close_->saveCurrentPosition();
  close_->saveCurrentRotate();
  layout_->setSubNodeOnClick("close2", this, &Cloth::onCloseClick, 1, kClosePriority, true);
}

// Back and camera stand at the visible top left, over the room.
void Cloth::initButtons() {
  for (int category = 1; category <= kCategoryCount; ++category) {
    if (engine::Node* button = layout_->getSubNodeByKey(categoryName(category))) button->setTag(category);
    layout_->setSubNodeOnClick(categoryName(category), this, &Cloth::onButtonClick, 1, kButtonPriority,
                               true);
  }
  layout_->setSubNodeOnClick("random", this, &Cloth::onRandomClick, 1, kButtonPriority, true);
  QVSprite* back = layout_->getSubSpriteByKey("back");
  if (!back) return;
  back_ = back;
  float s = TO_SCALE_HEIGHT;
  Vec2 origin = director()->getVisibleOrigin();
  float worldY = back->getParent()->convertToWorldSpace(back->getPosition()).y;
  engine::RefPtr<engine::Node> keep(back);
  layout_->setSubNodeOnClick("back", this, &Cloth::onBackClick, 1, kButtonPriority, true);
  back->removeFromParentAndCleanup(false);
  back->setAnchorPoint({0, 1});
  back->setPosition({origin.x + 10, s * 45 + worldY});
  back->setScale(s);
  addChild(back, kControlZOrder);
  setFrameButtonVisible(kNoCategory, false);
}

// --- Panel ---

void Cloth::setFrameButtonVisible(int category, bool visible) {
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
  if (category == category_) {
    onCloseClick(node, nullptr);
    return;
  }
  moveDoctor_ = category_ == kNoCategory;
  if (moveDoctor_) {
    runAction(engine::Sequence::create(step(&Cloth::loadFrameItems), step(&Cloth::onPlayOpenFrame),
                                       engine::DelayTime::create(kFrameSeconds)));
  } else {
    runAction(engine::Sequence::create(step(&Cloth::onPlayCloseFrame),
                                       engine::DelayTime::create(kFrameSeconds),
                                       step(&Cloth::loadFrameItems), step(&Cloth::onPlayOpenFrame),
                                       engine::DelayTime::create(kFrameSeconds)));
  }
  category_ = category;
  setFrameButtonVisible(category, true);
}

void Cloth::onCloseClick(engine::Node*, void*) {
  setFrameButtonVisible(category_, false);
  category_ = kNoCategory;
  moveDoctor_ = true;
  onPlayCloseFrame();
}

void Cloth::onPlayOpenFrame() {
  sounds()->playEffect("sfx_cloth_1");
  if (itemPanel_) itemPanel_->runAction(eased(engine::MoveTo::create(kFrameSeconds, panelOpen_)));
  if (close_) {
    close_->setVisible(true);
    close_->runAction(engine::RotateTo::create(kFrameSeconds, close_->getSavedRotate()));
  }
  engine::Node* frame = layout_->getSubNodeByKey("frameLayer");
  engine::Node* camera = layout_->getSubNodeByKey("camera");
  if (!moveDoctor_ || !frame || !camera) return;
  float frameX = frame->getParent()->convertToWorldSpace(frame->getPosition()).x;
  float targetX = (frameX + camera->getPositionX() + camera->getContentSize().width) * 0.5f + 20;
  moveDoctorTo({targetX, doctorLayer_->getPositionY()});
}

void Cloth::onPlayCloseFrame() {
  sounds()->playEffect("sfx_cloth_2");
  engine::Node* closed = layout_->getSubNodeByKey("frameLeft1");
  if (itemPanel_ && closed) {
    Vec2 to{closed->getPositionX(), itemPanel_->getPositionY()};
    itemPanel_->runAction(eased(engine::MoveTo::create(kFrameSeconds, to)));
  }
  engine::Node* turned = layout_->getSubNodeByKey("close1");
  if (close_ && turned)
    close_->runAction(engine::Sequence::create(
        engine::RotateTo::create(kFrameSeconds, turned->getRotation()), engine::Hide::create()));
  if (moveDoctor_) moveDoctorTo(doctorHome_);
}

// The background follows the doctor by half its way, the other way round.
void Cloth::moveDoctorTo(Vec2 position) {
  float way = position.x - doctorLayer_->getPositionX();
  doctorLayer_->runAction(eased(engine::MoveTo::create(kFrameSeconds, position)));
  if (engine::Node* background = layout_->getSubNodeByKey("background"))
    background->runAction(eased(engine::MoveBy::create(kFrameSeconds, {-way * 0.5f, 0})));
}

void Cloth::loadFrameItems() {
  std::string name = categoryName(category_);
  if (name.empty()) return;
  int worn = doctor_->getItemSelect(name);
  for (int i = 1; i <= kItemCount; ++i) {
    QVSprite* slot = layout_->getSubSpriteByKey(QVUtils::stringAddInt("item", i, 2));
    if (!slot) continue;
    slot->setVisible(false);
    slot->setTag(i);
    slot->getParent()->removeChildByTag(kItemTagBase + i);
    makeIcon(iconFile(name, i), slot, kItemTagBase + i);
    if (engine::Node* mark = layout_->getSubNodeByKey(QVUtils::stringAddInt("correct", i, 2)))
      mark->setVisible(worn == i);
  }
}

QVSprite* Cloth::makeIcon(const std::string& file, QVSprite* slot, int tag) {
  QVSprite* icon = QVSprite::create(file);
  if (!icon) return nullptr;
  icon->setNewTouchPriority(kIconPriority);
  icon->swallowTouches = true;
  icon->defaultClickMoveEffect();
  icon->setOnClick(this, &Cloth::onItemClick);
  icon->setOnWillMoveTo(this, &Cloth::onItemWillMoveTo);
  icon->setOnMoveEnded(this, &Cloth::onItemMoveEnded);
  icon->setPosition(slot->getPosition());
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
  if (name == "hat" || name == "head") doctor_->onWearSingle(icon, name);
  else if (!name.empty()) doctor_->onWearMultiple(icon, name);
  runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                     engine::CallFunc::create([this] { loadFrameItems(); })));
}

void Cloth::onItemClick(engine::Node* node, void*) {
  if (!QVUtils::canClick(100)) return;
  sounds()->playEffect("sfx_cloth_3");
  loadSelectedItems(static_cast<QVSprite*>(node));
  if (engine::Node* copy = getChildByTag(kDragCopyTag)) fadeAway(copy, 0.01f);
}

// The icon stays in the panel; a copy follows the finger once it has left the icon's place.
bool Cloth::onItemWillMoveTo(engine::Node* node, void* data) {
  const QVTouchEvent* event = static_cast<const QVTouchEvent*>(data);
  if (!event) return false;
  bool far = std::fabs(event->maxDelta.x) > kDragThreshold || std::fabs(event->maxDelta.y) > kDragThreshold;
  if (!far) return false;
  QVSprite* copy = dragCopy(static_cast<QVSprite*>(node));
  if (!copy) return false;
  if (!copy->isVisible()) {
    copy->setVisible(true);
    copy->runAction(engine::ScaleTo::create(0.2f, 1.3f));
  }
  Vec2 world = node->getParent()->convertToWorldSpace(event->position);
  copy->setPosition(convertToNodeSpace(world));
  return false;
}

QVSprite* Cloth::dragCopy(QVSprite* icon) {
  if (QVSprite* copy = dynamic_cast<QVSprite*>(getChildByTag(kDragCopyTag))) return copy;
  QVSprite* copy = QVSprite::create(icon->getSpriteFileName());
  if (!copy) return nullptr;
  copy->swallowTouches = true;
  copy->noClickMoveEffect();
  copy->setVisible(false);
  copy->setPosition(convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition())));
  copy->saveCurrentPosition();
  copy->setScale(icon->getScale() * TO_SCALE_HEIGHT);
  addChild(copy, kDragCopyZOrder, kDragCopyTag);
  return copy;
}

void Cloth::onItemMoveEnded(engine::Node* node, void*) {
  QVSprite* copy = dynamic_cast<QVSprite*>(getChildByTag(kDragCopyTag));
  if (!copy) return;
  int slot = node->getTag() - kItemTagBase;
  engine::Node* mark = layout_->getSubNodeByKey(QVUtils::stringAddInt("correct", slot, 2));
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
  return placeholder && copy->getContentRectInWorld().intersectsRect(placeholder->getContentRectInWorld());
}

// --- Random dress ---

void Cloth::onRandomClick(engine::Node*, void*) {
  if (!QVUtils::canClick(500)) return;
  sounds()->playEffect("sfx_cloth_3");
  for (int category = 1; category <= kCategoryCount; ++category) randomDress(category);
}

void Cloth::randomDress(int category) {
  int b = static_cast<int>(QVUtils::randomInt(kItemCount));
  std::string name = categoryName(category);
  QVSprite* icon = QVSprite::create(iconFile(name, b + 1));
  if (!icon) return;
  icon->setVisible(false);
  layout_->addChild(icon, 0, kItemTagBase + 1 + b);
  int open = category_;
  category_ = category;
  loadSelectedItems(icon);
  category_ = open;
  if (doctor_->getItemSelect(name) == b + 1) {
    doctor_->onPlayChangeParticle();
    loadFrameItems();
  }
  icon->removeFromParent();
}

void Cloth::onBackClick(engine::Node*, void*) {
  sounds()->playEffect("sfx_general_1");
  Middle::showCurtainBefore(this, kJumpClothToHall);
}
