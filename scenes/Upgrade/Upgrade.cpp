/*
 * Shows the hospital's levels along a line and plays the climb to the highest level the player's
 * hearts have paid for. Building the room turns layout sprites into progress bars, marks the
 * levels already held and records a newly reached level in the game manager, which the hall reads
 * later. Once the transition is over, the climb runs as parallel delayed actions, one second a
 * level: the line advances, a piece fills, a point lights. The last point brings the cheer and
 * swaps that level's picture for an animated hospital. The back and reset buttons leave through
 * the curtain.
 */
#include "scenes/Upgrade/Upgrade.h"

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameManager.h"
#include "app/LevelUpConfig.h"
#include "app/SceneRegistry.h"
#include "app/SoundConfig.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "framework/QVButton.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "kit/ConfirmDialog.h"
#include "kit/ZFToolbar.h"
#include "platform/QVUtils.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Middle/Middle.h"

MIBBO_REGISTER_SCENE(Upgrade, "upgrade");

namespace {

using engine::Vec2;

constexpr const char* kBgm = "sound/bgm_hall.mp3";
constexpr int kLayoutPriority = -10;
constexpr int kToolbarPriority = -128;
constexpr int kCheerZOrder = 555;
// Must match the number of points in playCheerAni() and of the numbered burst files it loads.
constexpr int kCheerBursts = 5;
constexpr float kBurstPause = 0.3f;
constexpr float kLineSeconds = 1;       // the line runs to the next level's mark
constexpr float kLineTopSeconds = 0.4f;  // then on to the end at the top level
constexpr float kPieceSeconds = 0.1f;
// The sum of kLineSeconds and kPieceSeconds: a point lights when the line has arrived and the
// level's piece has filled.
constexpr float kPointDelay = 1.1f;    // after the level's step starts
constexpr float kIdleRest = 3;
constexpr float kFirstIdleDelay = 1;

GameManager* game() { return GameManager::sharedGameManager(); }
SoundConfig* sounds() { return SoundConfig::sharedSoundConfig(); }
engine::Director* director() { return engine::Director::getInstance(); }

engine::FiniteTimeAction* call(std::function<void()> function) {
  return engine::CallFunc::create(std::move(function));
}

// Builds the layout keys of a level, such as "lv3" for its picture or "lv3_count" for the number
// of hearts it needs.
std::string levelKey(int level, const char* suffix = "") {
  return QVUtils::stringAddInt("lv", level, 1) + suffix;
}

}  // namespace

engine::Scene* Upgrade::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (Upgrade* upgrade = create()) scene->addChild(upgrade);
  return scene;
}

bool Upgrade::init() {
  if (!QVLayer::init()) return false;
  QVUtils::randomize();
  initSceneJson(kLayoutFile);
  if (!layout_) return false;
  initLineProgressBar();
  initHeartProgressBar();
  // Later methods use lineBar_ without a check, so a room without its bars must not open.
  // initWithLevel() comes last because it sets the line's percentage.
  if (!lineBar_ || !heartBar_) return false;
  initWithLevel();
  return true;
}

int Upgrade::heartNeed(int level) {
  LevelUpModel* model = LevelUpConfig::sharedLevelUpConfig()->getLevelUpModelByLevel(level);
  return model ? model->getHeartNeed() : 0;
}

// A level whose need the catalogue lacks is never reached.
int Upgrade::reachedLevel() {
  int hearts = game()->getHeartNum();
  int target = kNoLevel;
  // The search goes on past a level that isn't met and keeps the highest one that is, so several
  // levels can be gained in one visit. At level 1, with needs of 10 for level 2 and 20 for level
  // 3, 25 hearts give 3. With no new level the result is kNoLevel.
  for (int j = game()->getLevel() + 1; j <= kTopLevel; ++j) {
    int need = heartNeed(j);
    if (need > 0 && hearts >= need) target = j;
  }
  return target;
}

QVSprite* Upgrade::spriteOf(const std::string& key) const { return layout_->getSubSpriteByKey(key); }

// --- Building ---

void Upgrade::initSceneJson(const std::string& file) {
  layout_ = QVLayerJson::create(file);
  if (!layout_) return;
  placeAsScreenRoot(layout_);
  layout_->noClickMoveEffect();
  layout_->setNewTouchPriority(kLayoutPriority);
  layout_->swallowTouches = false;
  // With the visible origin at 0, this is where the layout's left edge falls in the room. At -40
  // the back button moves 40 to the right and the reset button 40 to the left, so both come
  // inward; a positive value sends both outward.
  float ox = convertToNodeSpace(layout_->convertToWorldSpace(director()->getVisibleOrigin())).x;
  if (QVSprite* back = spriteOf("back")) {
    back->setPosition(back->getPosition() + Vec2{-ox, 0});
    back->setOnClick(this, &Upgrade::onBackButtonClick);
    back->defaultClickMoveEffect();
  }
  toolbar_ = zf::ZFToolbar::toolbar(this, &Upgrade::onToolbarClick);
  // An item with nothing to show, there for its tag, by which onToolbarClick() knows the back key.
  if (QVSprite* key = toolbar_->addSpriteMenuItem("base/none.png", 0, 0, kBackKeyTag, 1, nullptr,
                                                  nullptr, 0, kToolbarPriority))
    key->setVisible(false);
  toolbar_->setKeypadEnabled(true);
  addChild(toolbar_);
  if (QVButton* reset = layout_->getSubButtonByKey("reset")) {
    reset->setPosition(reset->getPosition() + Vec2{ox, 0});
    reset->setOnClick(this, &Upgrade::onResetButtonClick);
  }
  addChild(layout_);
}

// A bar filling along rate from (0, 0), in the sprite's place, at 0 %.
engine::ProgressTimer* Upgrade::barInPlaceOf(QVSprite* sprite, Vec2 rate) const {
  // The original sprite is left alone, so the caller has to hide or remove it. The result is null
  // when the picture can't be made or the sprite has no parent to hold the bar.
  engine::Sprite* picture = engine::Sprite::create(sprite->getSpriteFileName());
  if (!picture || !sprite->getParent()) return nullptr;
  engine::ProgressTimer* bar = engine::ProgressTimer::create(picture);
  bar->setType(engine::ProgressTimerType::Bar);
  // From this corner a rate of {1, 0} fills the bar from left to right and {0, 1} from the bottom
  // up.
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate(rate);
  bar->setAnchorPoint(sprite->getAnchorPoint());
  bar->setPosition(sprite->getPosition());
  bar->setScaleX(sprite->getScaleX());
  bar->setScaleY(sprite->getScaleY());
  bar->setPercentage(0);
  sprite->getParent()->addChild(bar, sprite->getZOrder());
  return bar;
}

void Upgrade::initLineProgressBar() {
  QVSprite* line = spriteOf("line");
  if (!line) return;
  lineBar_ = barInPlaceOf(line, {1, 0});
  // The sprite goes once the bar that copies its place exists, since the copy reads the sprite's
  // file, position and scale.
  if (lineBar_) layout_->removeSubNode("line", true);
}

void Upgrade::initHeartProgressBar() {
  QVSprite* bar = spriteOf("bar");
  if (!bar) return;
  bar->setVisible(true);
  heartBar_ = barInPlaceOf(bar, {1, 0});
  if (!heartBar_) return;
  layout_->removeSubNode("bar", true);
  int top = heartNeed(kTopLevel);
  // The full bar stands for the top level's need: 30 hearts of 120 show 25 %. If the catalogue has
  // no need for that level, the bar is shown full, which also avoids a division by zero.
  heartBar_->setPercentage(top > 0 ? game()->getHeartNum() * 100.0f / top : 100);
}

// Records the level reached here, once, so that leaving before the climb still hands the hall a
// level to commit together with the pending flag.
void Upgrade::initWithLevel() {
  int level = game()->getLevel();
  int hearts = game()->getHeartNum();
  targetLevel_ = reachedLevel();
  // The flag is raised here but not lowered. While it is up, the current level's hospital isn't
  // brought to life below, and playRoomAni() takes its entrance for the end of a climb.
  if (targetLevel_ != kNoLevel) game()->hallUpgradePending = true;
  game()->setNextLevel(targetLevel_);
  if (auto* count = layout_->getSubLabelByKey("heartCount"))
    count->setString(hearts < heartNeed(kTopLevel) ? std::to_string(hearts) : "max");
  showLevelNeeds();
  for (int j = 1; j <= level && j <= kTopLevel; ++j) {
    showReachedLevel(j);
    for (const char* key : {"line_", "point_"})
      if (QVSprite* mark = spriteOf(key + levelKey(j))) mark->setVisible(true);
  }
  // The line begins at the mark of the level held, from where the climb carries it on. At the top
  // level it is simply full, as the mark lies short of the bar's end.
  lineBar_->setPercentage(level >= kTopLevel ? 100 : getLinePercentageWithLevel(level));
  if (!game()->hallUpgradePending) playRoomAni(level);
  // With no hearts the reset button is disabled.
  if (hearts == 0)
    if (QVButton* reset = layout_->getSubButtonByKey("reset")) reset->setEnabled(false, true);
}

void Upgrade::showLevelNeeds() {
  for (int i = 1; i <= kTopLevel; ++i)
    if (auto* count = layout_->getSubLabelByKey(levelKey(i, "_count")))
      count->setString(std::to_string(heartNeed(i)));
}

void Upgrade::showReachedLevel(int level) {
  if (QVSprite* picture = spriteOf(levelKey(level))) picture->loadSpriteTextureRemoveSuffix("_", false);
  hideNeedOf(level);
}

void Upgrade::hideNeedOf(int level) {
  for (const char* suffix : {"_heart", "_count"})
    if (engine::Node* node = layout_->getSubNodeByKey(levelKey(level, suffix))) node->setVisible(false);
}

// Measured from the bar's own left edge, so the line need not start at the layout's left edge.
float Upgrade::getLinePercentageWithLevel(int level) const {
  // The level's own sprite marks how far the line must reach, so this has to be asked while that
  // sprite is still in the layout; without it the answer is 0.
  QVSprite* piece = spriteOf("line_" + levelKey(level));
  float width = lineBar_ ? lineBar_->getContentSize().width : 0;
  if (!piece || !piece->getParent() || width <= 0) return 0;
  Vec2 world = piece->getParent()->convertToWorldSpace(piece->getPosition());
  // The mark is taken 5 units past the piece's position: at 195 on a bar 800 wide that is 200 /
  // 800, or 25 %.
  return (lineBar_->convertToNodeSpace(world).x + 5) / width * 100;
}

// --- Entering and leaving ---

void Upgrade::onEnter() {
  QVLayer::onEnter();
  Middle::showCurtainAfter(this);
  QVUtils::stopBackgroundMusic();
  QVUtils::playBackgroundMusic(kBgm);
  sounds()->addEffectBatch("sfx_upgrade");
}

void Upgrade::onEnterTransitionDidFinish() {
  QVLayer::onEnterTransitionDidFinish();
  MB_LOGD(QVUtils::kLogTag, "%s: %s", "Upgrade", "removeUnusedTextures...");
  engine::TextureCache::instance().removeUnusedTextures();
  // The climb waits one second after the transition, so that it doesn't start while the room is
  // still being revealed.
  runAction(engine::Sequence::create(engine::DelayTime::create(1), call([this] { playLevelUpAni(); })));
}

void Upgrade::onExit() {
  QVUtils::stopAllEffect();
  QVLayer::onExit();
}

// --- The climb ---

// Every new level's step starts one second after the previous one's.
void Upgrade::playLevelUpAni() {
  if (targetLevel_ == kNoLevel) return;
  for (int i = game()->getLevel() + 1; i <= targetLevel_; ++i) {
    // Steps count from 0 at the first new level: from level 2 to level 4, level 3 has step 0 and
    // level 4 step 1. All actions are started now and each waits out its own step.
    int step = i - game()->getLevel() - 1;
    // The line must be dealt with before the piece: it measures its target from the "line_" sprite
    // that fillLinePiece() then removes.
    runLineTo(i, step);
    fillLinePiece(i, step);
    lightPoint(i, step);
  }
}

void Upgrade::runLineTo(int level, int step) {
  std::vector<engine::FiniteTimeAction*> steps{
      engine::DelayTime::create(static_cast<float>(step)),
      engine::ProgressTo::create(kLineSeconds, getLinePercentageWithLevel(level))};
  if (level == kTopLevel) steps.push_back(engine::ProgressTo::create(kLineTopSeconds, 100));
  lineBar_->runAction(engine::Sequence::create(steps));
}

// Odd pieces are flipped so that the pieces rise and fall alternately along the path.
void Upgrade::fillLinePiece(int level, int step) {
  std::string key = "line_" + levelKey(level);
  QVSprite* sprite = spriteOf(key);
  if (!sprite) return;
  // The sprite is hidden and a bar at 0 % stands in for it, so nothing is seen of the piece until
  // the line arrives at step + 1 seconds and fills it in 0.1 s.
  sprite->setVisible(false);
  engine::ProgressTimer* piece = barInPlaceOf(sprite, {0, 1});
  if (!piece) return;
  // The negative scale also turns the filling round: a flipped piece fills from the top down.
  if (level % 2 == 1) piece->setScaleY(-piece->getScaleY());
  pieces_[level] = piece;
  piece->runAction(engine::Sequence::create(engine::DelayTime::create(step + 1.0f),
                                            engine::ProgressTo::create(kPieceSeconds, 100)));
  layout_->removeSubNode(key, true);
}

void Upgrade::lightPoint(int level, int step) {
  QVSprite* point = spriteOf("point_" + levelKey(level));
  if (!point) return;
  std::string text = std::to_string(level);
  // Step 0 lights its point at 1.1 s, step 1 at 2.1 s. The point is shown first, and then the
  // level's picture changes with it.
  point->runAction(engine::Sequence::create(engine::DelayTime::create(step + kPointDelay),
                                            engine::Show::create(),
                                            call([this, text] { roomVisibleChange(text); })));
}

engine::ProgressTimer* Upgrade::getLinePiece(int level) const {
  return level >= 1 && level <= kTopLevel ? pieces_[level] : nullptr;
}

void Upgrade::roomVisibleChange(const std::string& levelText) {
  int level = std::atoi(levelText.c_str());
  sounds()->playEffect("sfx_upgrade_2");
  if (level == targetLevel_) {
    sounds()->playEffect("sfx_upgrade_3");
    // The cheer comes before playRoomAni(), because it takes its place, size and parent from the
    // picture that the hospital then replaces.
    if (QVSprite* picture = spriteOf(levelKey(level))) playCheerAni(picture);
    playRoomAni(targetLevel_);
  } else if (QVSprite* picture = spriteOf(levelKey(level))) {
    // A level passed on the way just changes its picture; the animated hospital and the cheer are
    // kept for the level where the climb ends.
    picture->loadSpriteTextureRemoveSuffix("_", false);
  }
  hideNeedOf(level);
}

// --- The living hospital ---

void Upgrade::addParticles(const std::string& file, engine::Node* at, int zOrder) {
  engine::ParticleSystem* particles = engine::ParticleSystem::create(file);
  if (!particles || !at || !at->getParent()) return;
  particles->setPosition(at->getPosition());
  at->getParent()->addChild(particles, zOrder);
}

void Upgrade::playRoomAni(int level) {
  std::string base = "game/skeleton/hospital/hospital" + std::to_string(level);
  QVSkeletonAnimation* hospital = QVSkeletonAnimation::createWithFile(base + ".json", base + ".atlas", 1);
  QVSprite* picture = spriteOf(levelKey(level));
  if (!hospital || !picture) {
    MB_LOGW(QVUtils::kLogTag, "%s: %s", "Upgrade: no hospital", base.c_str());
    return;
  }
  // Added while the picture still has its parent and place; the swap below takes it out of the
  // layout.
  addParticles("particles/star5_" + std::to_string(level) + ".plist", picture, picture->getZOrder() + 1);
  if (!layout_->replaceSubNode(levelKey(level), hospital, true)) return;
  hospital_ = hospital;
  hospital->setOnSkeletonCompleted(this, &Upgrade::onSkeletonCompleted);
  // With the flag up, this is the end of a climb: the hospital moves at once with one of the
  // upgrade voices. Otherwise the room was opened without a new level, and the first movement
  // waits a second behind the introduction.
  if (game()->hallUpgradePending) {
    playHosipitalIdleAni(hospital);
    lastVoice_ = "voice_mibbo_upgrade0";
    sounds()->playEffectRandom(lastVoice_);
  } else {
    // The action runs on the hospital itself, so it ends with the node it points to.
    hospital->runAction(engine::Sequence::create(engine::DelayTime::create(kFirstIdleDelay),
                                                 call([this, hospital] { playHosipitalIdleAni(hospital); })));
    lastVoice_ = "voice_mibbo_upgrade_intro";
    sounds()->playEffect(lastVoice_);
  }
  if (QVSprite* point = spriteOf("point_" + levelKey(level)))
    addParticles("particles/wave3.plist", point, point->getZOrder());
}

void Upgrade::playHosipitalIdleAni(QVSkeletonAnimation* node) { node->playAnimation("aniIdle", false, 0); }

void Upgrade::playIdleAni(QVSkeletonAnimation* node) { node->playAnimation("aniIdle", false, 0); }

// The idle animation is played without looping, so each run ends here, rests for 3 s and starts
// the next; this callback is what keeps the hospital moving.
void Upgrade::onSkeletonCompleted(QVSkeletonAnimation* node, int /*track*/) {
  node->runAction(engine::Sequence::create(engine::DelayTime::create(kIdleRest),
                                           call([this, node] { playIdleAni(node); })));
}

// --- Cheer ---

// Five bursts, 0.3 s apart, at the centre and the corners of the node in shuffled order.
void Upgrade::playCheerAni(engine::Node* node) {
  engine::Node* parent = node->getParent();
  if (!parent) return;
  Vec2 c = node->getPosition();
  engine::Size size = node->getContentSize();
  Vec2 o = c - Vec2{size.width / 2, size.height / 2};
  std::vector<Vec2> points{c, o, o + Vec2{0, size.height}, o + Vec2{size.width, 0},
                           o + Vec2{size.width, size.height}};
  // Shuffles the five points in place, so that each is used once and no two bursts share a spot.
  for (int k = 1; k < kCheerBursts; ++k) std::swap(points[k], points[QVUtils::randomInt(k + 1)]);
  std::vector<engine::FiniteTimeAction*> bursts;
  for (int n = 1; n <= kCheerBursts; ++n) {
    auto* particles = engine::ParticleSystem::create("particles/cheer2_" + std::to_string(n) + ".plist");
    if (!particles) continue;
    particles->setPosition(points[n - 1]);
    parent->addChild(particles, kCheerZOrder);
    // The burst is loaded and placed now but held still, so that its turn needs no more than a
    // restart in the overload below. The turns come at 0.3 s, 0.6 s and so on up to 1.5 s; a file
    // that can't be loaded drops out and the later ones move up.
    particles->stopSystem();
    bursts.push_back(engine::DelayTime::create(kBurstPause));
    bursts.push_back(call([this, particles] { playCheerAni(particles); }));
  }
  if (auto* star = engine::ParticleSystem::create("particles/star2.plist")) {
    star->setPosition(c);
    parent->addChild(star, kCheerZOrder);
  }
  sounds()->playEffect("sfx_effect_star2");
  // With no burst loaded there is nothing to put in a sequence; the star and its sound don't
  // depend on it.
  if (!bursts.empty()) runAction(engine::Sequence::create(bursts));
}

void Upgrade::playCheerAni(engine::ParticleSystem* particles) {
  particles->resetSystem();
  sounds()->playEffect("sfx_effect_cheer2");
}

// --- Buttons ---

void Upgrade::onBackButtonClick(engine::Node* /*node*/, void* /*data*/) { goBack(); }

void Upgrade::onToolbarClick(engine::Node* sender) {
  if (sender && sender->getTag() == kBackKeyTag) goBack();
}

void Upgrade::goBack() {
  if (!QVUtils::canClick(500)) return;
  sounds()->playEffect("sfx_general_1");
  // Leaving in the middle of the climb loses nothing: initWithLevel() has already handed the
  // reached level to the game manager.
  Middle::showCurtainBefore(this, kJumpUpgradeToHall);
}

void Upgrade::onResetButtonClick(engine::Node* /*node*/, void* /*data*/) {
  if (!QVUtils::canClick(500)) return;
  zf::ConfirmDialog::show(this, zf::ConfirmDialog::kReset, &Upgrade::onYesClickCallBack);
}

void Upgrade::onYesClickCallBack(engine::Node* /*node*/, int answer) {
  // Any other answer closes the matter without touching the player's progress.
  if (answer == zf::ConfirmDialog::kReset) resetGame();
}

void Upgrade::resetGame() {
  // The progress is cleared before the curtain is asked for, so that whatever follows it starts
  // from the reset state.
  game()->resetGame();
  QVUtils::stopBackgroundMusic();
  Middle::showCurtainBefore(this, kJumpUpgradeReset);
}
