/*
 * Builds the doctor from a layout and a skeleton, dresses it from saved settings and runs its
 * idle, cheering and voice clips. Picking an item goes through onWearSingle or onWearMultiple,
 * which change the skeleton's slot textures, write the same paths to the settings and then set off
 * the dressing effect. The settings decide what counts as worn, while worn_ records what is shown.
 * Many helpers depend on category_, both for their settings key and for the default picture, so it
 * must be set before they are called. Voices share voiceId_, which lets a cheer cut off the line
 * before it.
 */
#include "characters/Mibbo.h"

#include "app/SettingKeys.h"
#include "app/SoundConfig.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/ActionCompound.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/ParticleSystem.h"
#include "framework/QVActionRemove.h"
#include "framework/QVSprite.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "platform/QVUtils.h"

namespace {

constexpr const char* kLogTag = "Mibbo";
constexpr const char* kIdleKey = "mibboIdle";
constexpr const char* kShowVoiceKey = "mibboShowVoice";
constexpr const char* kPng = ".png";

// The parts of the doctor's own coat; they come back when an outfit is taken off.
const std::vector<std::string>& coatSlots() {
  static const std::vector<std::string> slots{"arml", "armr", "body", "legl", "legr"};
  return slots;
}

// Accessories do not fill the same slots: item03 covers both aeml1 and armr2, while item01 covers
// only peijian. The files are therefore listed by hand instead of being built from item and slot
// names like the coats.
const std::vector<std::string>& accessoryFiles() {
  static const std::vector<std::string> files{
      "item01_peijian.png", "item03_aeml1.png",   "item02_peijian.png", "item04_peijian.png",
      "item05_peijian.png", "item06_peijian.png", "item03_armr2.png",   "item09_aeml1.png",
      "item07_armr2.png",   "item08_sanjian.png"};
  return files;
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
  for (const std::string& entry : list)
    if (entry == value) return true;
  return false;
}

std::string withoutPng(const std::string& name) {
  // The 4 is the length of kPng, so the two must change together.
  return QVUtils::endWith(name, kPng) ? name.substr(0, name.size() - 4) : name;
}

}  // namespace

// The first underscore in a picture's name ends the item name and the rest must match one of these
// entries, otherwise wearPart skips the file.
const std::vector<std::string>& Mibbo::bodySlots() {
  static const std::vector<std::string> slots{"arml", "aeml1", "armr", "armr2", "body",
                                              "legl", "legr",  "peijian", "sanjian"};
  return slots;
}

Mibbo* Mibbo::create() { return engine::createAutoreleased<Mibbo>(); }

// --- Building ---

bool Mibbo::initFromJsonFile() {
  if (!QVLayerJson::initFromJsonFile(kLayoutFile)) return false;
  QVUtils::randomize();
  setAnchorPoint({0.5f, 0.5f});
  ignoreAnchorPointForPosition(false);
  // Both voice counters start at a random clip and then step in order, so the doctor does not open
  // with the same line each time.
  idleVoiceNumber_ = static_cast<int>(QVUtils::randomInt(2)) + 1;
  happyVoiceNumber_ = static_cast<int>(QVUtils::randomInt(5)) + 1;
  loadMibbo();
  // Creation fails without a skeleton, which lets the gesture methods use skeleton_ without
  // testing it.
  if (!skeleton_) return false;
  setClothPathMap();
  setItemPathMap();
  loadClothes();
  schedule(kIdleKey, [this](float dt) { onPlayIdleAni(dt); }, kIdleInterval);
  return true;
}

// The skeleton takes the place and scale of the layout's "Mibbo" node, centred in the layout.
void Mibbo::loadMibbo() {
  skeleton_ = QVSkeletonAnimation::createWithFile(kSkeletonFile, kAtlasFile, 1.0f);
  if (!skeleton_) {
    MB_LOGE(kLogTag, "loadMibbo: no skeleton %s", kSkeletonFile);
    return;
  }
  engine::Size size = getContentSize();
  skeleton_->setPosition({size.width / 2, size.height / 2});
  engine::Node* stand = getSubNodeByKey("Mibbo");
  // If the layout has no such node, the skeleton hangs directly on this layer and keeps its own
  // scale.
  engine::Node* parent = stand && stand->getParent() ? stand->getParent() : this;
  if (stand) {
    skeleton_->setScaleX(stand->getScaleX());
    skeleton_->setScaleY(stand->getScaleY());
    stand->setVisible(false);
  }
  parent->addChild(skeleton_, kSkeletonZOrder);
}

// Fills the list with 9 outfits of 5 parts, 45 names in all. Its key, kClothFolder, equals the
// folder onWearMultiple puts together for "cloth"; if the two differed, the lookup would give an
// empty list and nothing could be worn.
void Mibbo::setClothPathMap() {
  std::vector<std::string>& files = clothFiles_[kClothFolder];
  files.clear();
  for (int outfit = 1; outfit <= kItemCount; ++outfit)
    for (const std::string& slot : coatSlots())
      files.push_back(QVUtils::stringAddInt("cloth", outfit, 2) + "_" + slot + kPng);
}

void Mibbo::setItemPathMap() { itemFiles_[kItemFolder] = accessoryFiles(); }

// category_ changes before each group because the single paths are saved under it and the default
// pictures depend on it. Under "cloth" an unusable coat part falls back to the plain coat, and an
// unusable accessory slot to the blank picture. Nothing is written back to the settings.
void Mibbo::loadClothes() {
  category_ = "hat";
  wear("hat", wearablePicture(getSlotPathSingle(), "hat"));
  category_ = "head";
  wear("touding", wearablePicture(getSlotPathSingle(), "touding"));
  category_ = "cloth";
  for (int index = 0; index < static_cast<int>(bodySlots().size()); ++index) {
    const std::string& slot = bodySlots()[static_cast<std::size_t>(index)];
    wear(slot, wearablePicture(getSlotPathMultiple(index), slot));
  }
  category_.clear();
}

// A saved picture that is blank, outside the dress-up pictures or gone from the resources gives
// way to the slot's default, so an old or damaged setting never leaves a hole in the doctor.
std::string Mibbo::wearablePicture(std::string saved, const std::string& slot) const {
  bool known = QVUtils::startWith(saved, kClothRoot) &&
               engine::FileUtils::getInstance()->isFileExist(saved);
  // The blank path also begins with kClothRoot, so it could pass as known. Testing it first gives
  // a coat slot the plain coat instead of nothing, and skips the warning for an ordinary empty
  // slot.
  if (saved == kBlankPicture) return getDetalutClothPath(slot);
  if (known) return saved;
  MB_LOGW(kLogTag, "loadClothes: %s shows its default instead of %s", slot.c_str(), saved.c_str());
  return getDetalutClothPath(slot);
}

void Mibbo::wear(const std::string& slot, const std::string& picture) {
  worn_[slot] = picture;
  if (skeleton_) skeleton_->setSlotTexture(slot, picture, "RGBA8888");
}

std::string Mibbo::getWornPicture(const std::string& slot) const {
  auto found = worn_.find(slot);
  return found == worn_.end() ? "" : found->second;
}

void Mibbo::onEnterTransitionDidFinish() {
  QVLayerJson::onEnterTransitionDidFinish();
  scheduleOnce(kShowVoiceKey, [this](float) { onPlaySoundOnShow(); }, kShowVoiceDelay);
}

// --- Dressing ---

void Mibbo::onWearSingle(engine::Node* node, const std::string& category) {
  // Set first, since the saved path and the selection below are both stored under this category.
  category_ = category;
  std::string name = pictureName(node);
  if (name.empty()) return;
  std::string path = kClothRoot + category + "/image/" + name;
  std::string slot = singleSlotOf(category);
  // Picking the saved picture again means taking it off: the slot goes blank, the selection
  // becomes 0 and no effect plays.
  if (path == getSlotPathSingle()) {
    wear(slot, kBlankPicture);
    setSlotPathSingle(kBlankPicture);
    setItemSelect(0);
    return;
  }
  wear(slot, path);
  setSlotPathSingle(path);
  setItemSelect(itemNumber(node));
  onPlayChangeParticle();
}

// Each part of the picked item goes on, or comes off when it is worn already; the parts of other
// items of the category come off. The selection is the picked item when any part went on.
void Mibbo::onWearMultiple(engine::Node* node, const std::string& category) {
  category_ = category;
  std::string picked = withoutPng(pictureName(node));
  if (picked.empty()) return;
  std::string folder = kClothRoot + category + "/image/";
  const std::vector<std::string>& files =
      category == "cloth" ? getClothFilesFromVector(folder) : getItemFilesFromVector(folder);
  bool putOn = false;
  for (const std::string& file : files)
    if (wearPart(file, folder, picked)) putOn = true;
  setItemSelect(putOn ? itemNumber(node) : 0);
  if (putOn) onPlayChangeParticle();
}

// True when the part went on.
bool Mibbo::wearPart(const std::string& file, const std::string& folder, const std::string& picked) {
  std::string slot = getSlotName(file);
  int index = getSlotIndex(slot);
  if (index < 0) return false;
  std::string full = folder + file;
  // Read afresh for each file, because earlier files in the same pass may have changed the slot.
  // With item07 worn, picking item03 puts item03_armr2 into armr2 first; item07_armr2 then no
  // longer matches and does not clear the new part.
  bool worn = getSlotPathMultiple(index) == full;
  bool ofPicked = QVUtils::startWith(file, picked + "_" + slot);
  if (ofPicked && !worn) {
    wear(slot, full);
    setSlotPathMultiple(full, index);
    return true;
  }
  if (worn) takeOffPart(slot, index);
  return false;
}

// The fallback follows category_: under "cloth" the arml slot returns to cloth00_arml.png, while
// under "item" the slot becomes blank. It is saved too, so the part stays off at the next load.
void Mibbo::takeOffPart(const std::string& slot, int index) {
  std::string fallback = getDetalutClothPath(slot);
  wear(slot, fallback);
  setSlotPathMultiple(fallback, index);
}

int Mibbo::getItemSelect(const std::string& category) const {
  int n = SettingKeys::kDressSelect.readKey(SettingKeys::kDressSelect.keyFor(category));
  return n >= 0 && n <= kItemCount ? n : 0;
}

// Tag 1003 gives 3; tags outside 1001 to 1009 give 0, which is also the value for no selection.
int Mibbo::itemNumber(engine::Node* node) {
  int n = node->getTag() - kItemTagBase;
  return n >= 1 && n <= kItemCount ? n : 0;
}

// A null node or one that is not a QVSprite gives "", and both dressing methods then return before
// itemNumber reads the node's tag.
std::string Mibbo::pictureName(engine::Node* node) {
  QVSprite* sprite = dynamic_cast<QVSprite*>(node);
  return sprite ? QVUtils::getFileName(sprite->getSpriteFileName()) : "";
}

std::string Mibbo::singleSlotOf(const std::string& category) {
  return category == "hat" ? "hat" : "touding";
}

// --- Accessors ---

std::string Mibbo::getSlotPathSingle() const {
  return SettingKeys::kDressSlot.readKey(SettingKeys::kDressSlot.keyFor(category_));
}

void Mibbo::setSlotPathSingle(const std::string& path) {
  SettingKeys::kDressSlot.writeKey(SettingKeys::kDressSlot.keyFor(category_), path);
}

std::string Mibbo::getSlotPathMultiple(int index) const {
  if (index < 0 || index >= static_cast<int>(bodySlots().size())) return "";
  const std::string& slot = bodySlots()[static_cast<std::size_t>(index)];
  // The key is made from the slot's name, not its index, so reordering bodySlots() would not mix
  // up saved outfits.
  return SettingKeys::kDressSlot.readKey(SettingKeys::kDressSlot.keyFor(slot));
}

void Mibbo::setSlotPathMultiple(const std::string& path, int index) {
  if (index < 0 || index >= static_cast<int>(bodySlots().size())) return;
  const std::string& slot = bodySlots()[static_cast<std::size_t>(index)];
  SettingKeys::kDressSlot.writeKey(SettingKeys::kDressSlot.keyFor(slot), path);
}

void Mibbo::setItemSelect(int n) {
  SettingKeys::kDressSelect.writeKey(SettingKeys::kDressSelect.keyFor(category_), n);
}

std::string Mibbo::getSlotName(const std::string& fileName) {
  std::string name = QVUtils::getFileName(fileName);
  std::size_t underscore = name.find('_');
  return underscore == std::string::npos ? "" : withoutPng(name.substr(underscore + 1));
}

int Mibbo::getSlotIndex(const std::string& slot) {
  const std::vector<std::string>& slots = bodySlots();
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i] == slot) return static_cast<int>(i);
  return -1;
}

const std::vector<std::string>& Mibbo::getClothFilesFromVector(const std::string& folder) const {
  // A static empty list keeps the returned reference valid when the folder is unknown.
  static const std::vector<std::string> none;
  auto found = clothFiles_.find(folder);
  return found == clothFiles_.end() ? none : found->second;
}

const std::vector<std::string>& Mibbo::getItemFilesFromVector(const std::string& folder) const {
  static const std::vector<std::string> none;
  auto found = itemFiles_.find(folder);
  return found == itemFiles_.end() ? none : found->second;
}

std::string Mibbo::getDetalutClothPath(const std::string& slot) const {
  if (category_ == "cloth" && contains(coatSlots(), slot))
    return std::string(kClothFolder) + "cloth00_" + slot + kPng;
  return kBlankPicture;
}

// --- Gestures and voices ---

void Mibbo::onPlayChangeParticle() {
  std::int64_t now = QVUtils::millisecond();
  // Quick picks still change the clothes, but within 151 ms of the last effect they bring no
  // sound, particles or cheer. A pick after 150 ms is skipped, one after 151 ms plays.
  if (lastChangeEffect_ >= 0 && now - lastChangeEffect_ < kChangeEffectGap) return;
  lastChangeEffect_ = now;
  SoundConfig::sharedSoundConfig()->playEffect("sfx_cloth_5");
  engine::ParticleSystem* particles = engine::ParticleSystem::create(kChangeParticle);
  if (particles && skeleton_->getParent()) {
    particles->setPosition(skeleton_->getPosition() + engine::Vec2{35, -60});
    particles->setScale(1);
    skeleton_->getParent()->addChild(particles, 1000);
    particles->runAction(engine::Sequence::create(engine::DelayTime::create(kParticleLife),
                                                  QVActionRemove::create()));
  }
  onPlayHappyAni();
}

void Mibbo::onPlayHappyAni() {
  int n = static_cast<int>(QVUtils::randomInt(2)) + 1;
  // A cheer already on track 0 runs on, and its voice is neither stopped nor replaced.
  if (QVUtils::startWith(skeleton_->getPlayingAnimationName(0), "aniHappy")) return;
  if (speaks_) {
    // This stops the last voice of whatever kind, so an idle or greeting line does not overlap the
    // cheer.
    if (voiceId_ >= 0) QVUtils::stopEffect(static_cast<unsigned>(voiceId_));
    playVoice(nextHappyVoice());
  }
  skeleton_->setBonesToSetupPose();
  skeleton_->playAnimation(QVUtils::stringAddInt("aniHappy", n, 2), false, 0);
}

std::string Mibbo::nextHappyVoice() {
  // The counter may rest at 6 after the fifth clip and is wrapped here on the next call. Counts 1
  // to 3 pick the general clips; 4 and 5 become numbers 1 and 2 of the cloth clips.
  if (happyVoiceNumber_ > 5) happyVoiceNumber_ = 1;
  int n = happyVoiceNumber_++;
  return n <= 3 ? QVUtils::stringAddInt("voice_mibbo_happy", n, 2)
                : QVUtils::stringAddInt("voice_mibbo_happy_cloth", n - 3, 2);
}

void Mibbo::onPlayIdleAni(float) {
  int n = static_cast<int>(QVUtils::randomInt(3)) + 1;
  // The timer ticks every 7 seconds whatever is playing; a tick that falls inside an unfinished
  // animation does nothing, and the idle waits for a later tick.
  if (!skeleton_->isSkeletonAniCompleted(0)) return;
  if (speaks_) {
    if (idleVoiceNumber_ > 3) idleVoiceNumber_ = 1;
    playVoice(QVUtils::stringAddInt("voice_mibbo_idle_cloth", idleVoiceNumber_++, 2));
  }
  skeleton_->setBonesToSetupPose();
  skeleton_->playAnimation(QVUtils::stringAddInt("aniIdle", n, 2), false, 0);
}

void Mibbo::onPlaySoundOnShow() {
  // Tested when the delay has run out, so setSpeaks still counts if called after the scene has
  // entered.
  if (speaks_) playVoice("voice_mibbo_cloth");
}

// Voice clips are registered on first use; no scene loads them as a batch.
void Mibbo::playVoice(const std::string& id) {
  SoundConfig* sounds = SoundConfig::sharedSoundConfig();
  sounds->addEffectOnce(id);
  voiceId_ = sounds->playEffect(id);
  lastVoice_ = id;
}
