/*
 * Plays a skeleton as a scene node and lets single slots show other pictures. Each init takes its
 * skeleton data from files, the shared cache or the caller, and then calls listen(), which routes
 * the state notices of the base node through onAnimationStateEvent() to the completion and event
 * callbacks. A slot picture is wrapped in a one-region atlas written as text; slotReplacements_
 * owns that atlas and its attachment while the slot points at them. The geometry methods read
 * bones and region attachments, and touch registration follows onEnter() and onExit().
 */
#include "framework/skeleton/QVSkeletonAnimation.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/render/PictureAtlas.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/skeleton/AtlasAttachmentLoader.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/TextureRegistry.h"
#include "framework/skeleton/QVSkeletonData.h"
#include "framework/skeleton/QVSkeletonDataCache.h"

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180;

// One region: the picture's rectangle on its page. A picture of its own is filtered nearest; a
// page shared with other pictures keeps the linear filtering they are drawn with.
std::string slotAtlasText(const std::string& pageFile, const std::string& format,
                          const engine::SpriteFrame& picture, bool shared) {
  // The rectangle on the page may be smaller than the picture when transparent borders were
  // trimmed; original is the size before trimming.
  const engine::Rect& rect = picture.getRect();
  engine::Size original = picture.getOriginalSize();
  // A trimmed picture's place in the whole one: the frame's centre offset as the atlas's offset of
  // the bottom-left corner.
  engine::Vec2 corner{picture.getOffset().x + (original.width - rect.size.width) / 2,
                      picture.getOffset().y + (original.height - rect.size.height) / 2};
  // With an original of 100 x 80, a trimmed rectangle of 60 x 40 and a centre offset of (5, -10),
  // the corner is (5 + 20, -10 + 20) = (25, 10). snprintf cuts the text at the buffer's size
  // instead of writing past it.
  char lines[400];
  std::snprintf(lines, sizeof lines, "  xy: %f, %f\n  size: %f, %f\n  orig: %f, %f\n  offset: %f, %f\n",
                rect.origin.x, rect.origin.y, rect.size.width, rect.size.height, original.width, original.height,
                corner.x, corner.y);
  // The region name written here has to be the one setSlotTexture() asks the loader for,
  // kSlotAttachmentName.
  return "\n" + pageFile + "\nformat: " + format + "\nfilter: " + (shared ? "Linear,Linear" : "Nearest,Nearest") +
         "\nrepeat: none\nqvattachment\n  rotate: false\n" + lines + "  index: -1\n";
}

}  // namespace

QVSkeletonAnimation* QVSkeletonAnimation::createWithFile(const std::string& skeletonFile,
                                                         const std::string& atlasFile, float scale) {
  return engine::createAutoreleased<QVSkeletonAnimation>(skeletonFile, atlasFile, scale);
}

QVSkeletonAnimation* QVSkeletonAnimation::createWithFile(const std::string& skeletonFile,
                                                         engine::skeleton::Atlas* atlas, float scale) {
  return engine::createAutoreleased<QVSkeletonAnimation>(skeletonFile, atlas, scale);
}

QVSkeletonAnimation* QVSkeletonAnimation::createWithData(QVSkeletonData* data) {
  // Checked here because init() dereferences the pointer.
  if (!data) return nullptr;
  return engine::createAutoreleased<QVSkeletonAnimation>(data);
}

QVSkeletonAnimation* QVSkeletonAnimation::createWithData(engine::skeleton::SkeletonData* data) {
  if (!data) return nullptr;
  return engine::createAutoreleased<QVSkeletonAnimation>(data);
}

QVSkeletonAnimation::~QVSkeletonAnimation() = default;

// Data read ahead into the shared cache (at scale 1) spares this frame the parse.
bool QVSkeletonAnimation::init(const std::string& skeletonFile, const std::string& atlasFile,
                               float scale) {
  skeletonDataFile_ = skeletonFile;
  atlasFile_ = atlasFile;
  // Cached data was read at scale 1, so any other scale goes to the files. On a hit the atlas file
  // is only remembered, not passed to the base init.
  QVSkeletonData* cached = scale == 1 ? QVSkeletonDataCache::getInstance().getSkeletonData(skeletonFile) : nullptr;
  if (cached) {
    sharedData_ = cached;
    // Cleared wherever the data comes from outside, since other nodes may be using the same data.
    ownsSkeletonData_ = false;
  }
  if (!(cached ? SkeletonNode::init(cached->skeletonData()) : SkeletonNode::init(skeletonFile, atlasFile, scale)))
    return false;
  // Listeners are attached only once the base init has succeeded; the other init overloads keep
  // the same order.
  listen();
  return true;
}

bool QVSkeletonAnimation::init(const std::string& skeletonFile, engine::skeleton::Atlas* atlas,
                               float scale) {
  skeletonDataFile_ = skeletonFile;
  if (!SkeletonNode::init(skeletonFile, atlas, scale)) return false;
  listen();
  return true;
}

bool QVSkeletonAnimation::init(QVSkeletonData* data) {
  // Setting sharedData_ also makes clone() reuse this data instead of reading files.
  sharedData_ = data;
  ownsSkeletonData_ = false;
  if (!SkeletonNode::init(data->skeletonData())) return false;
  listen();
  return true;
}

bool QVSkeletonAnimation::init(engine::skeleton::SkeletonData* data) {
  ownsSkeletonData_ = false;
  if (!SkeletonNode::init(data)) return false;
  listen();
  return true;
}

void QVSkeletonAnimation::listen() {
  // One handler serves all four notices, as the notice carries its own type. It captures this, so
  // the listeners must not outlive the node.
  auto forward = [this](const engine::skeleton::StateNotice& notice) { onAnimationStateEvent(notice); };
  setStartListener(forward);
  setEndListener(forward);
  setCompleteListener(forward);
  setEventListener(forward);
}

void QVSkeletonAnimation::copyLookTo(QVSkeletonAnimation* copy, bool copyEvents) {
  copyProperties(this, copy, copyEvents);
  copy->setOpacity(getOpacity());
  // Goes through setColor2() so that the copy's storedColor_ is set too and a copy of the copy
  // keeps the colour.
  copy->setColor2(storedColor_);
}

QVBase* QVSkeletonAnimation::clone(bool copyEvents, bool) {
  // Shared data is used again without a parse; otherwise both files are read at scale 1. The
  // second flag is ignored.
  QVSkeletonAnimation* copy = sharedData_ ? createWithData(sharedData_.get())
                                          : createWithFile(skeletonDataFile_, atlasFile_, 1);
  if (!copy) return nullptr;
  copyLookTo(copy, copyEvents);
  return copy;
}

QVSkeletonAnimation* QVSkeletonAnimation::cloneWithSkeletonData(bool copyProperties_, bool copyEvents) {
  // The copy uses this node's skeleton data without owning it, so the data must stay alive as long
  // as the copy does.
  QVSkeletonAnimation* copy = createWithData(&skeletonData());
  if (!copy) return nullptr;
  // The copy has no sharedData_, so its own clone() depends on these file names.
  copy->skeletonDataFile_ = skeletonDataFile_;
  copy->atlasFile_ = atlasFile_;
  if (copyProperties_) copyLookTo(copy, copyEvents);
  return copy;
}

// --- Playback ---

void QVSkeletonAnimation::playAnimation(const std::string& name, bool loop, int track) {
  setAnimation(track, name, loop);
}

void QVSkeletonAnimation::addAnimation(const std::string& name, bool loop, int track, float delay) {
  SkeletonNode::addAnimation(track, name, loop, delay);
}

void QVSkeletonAnimation::stopAnimation(int track) { clearTrack(track); }

void QVSkeletonAnimation::clearAllAnimation() { clearTracks(); }

void QVSkeletonAnimation::setAnimationMix(const std::string& from, const std::string& to,
                                          float duration) {
  setMix(from, to, duration);
}

void QVSkeletonAnimation::setAnimationMix(const std::vector<std::string>& names, float duration) {
  // Sets both directions of each pair of different names: three names give six mixes, a to b as
  // well as b to a.
  for (const std::string& from : names) {
    for (const std::string& to : names) {
      if (from != to) setMix(from, to, duration);
    }
  }
}

const engine::skeleton::Animation* QVSkeletonAnimation::getAnimation(const std::string& name) {
  return skeletonData().findAnimation(name);
}

bool QVSkeletonAnimation::isSkeletonAniCompleted(int track) const {
  const engine::skeleton::TrackEntry* entry = getCurrent(track);
  // An empty track counts as completed, so waiting for a track that was cleared or never started
  // ends at once.
  return !entry || entry->isComplete();
}

bool QVSkeletonAnimation::isAnimationLoop(int track) const {
  const engine::skeleton::TrackEntry* entry = getCurrent(track);
  return entry && entry->loop;
}

std::string QVSkeletonAnimation::getAnimationName(int track) const {
  // This is the animation that last started on the track. The name stays after the animation ends,
  // unlike in getPlayingAnimationName().
  auto found = trackAnimationNames_.find(track);
  return found == trackAnimationNames_.end() ? std::string() : found->second;
}

std::string QVSkeletonAnimation::getPlayingAnimationName(int track) const {
  const engine::skeleton::TrackEntry* entry = getCurrent(track);
  // A looping entry still counts as playing when it reports itself complete; one that plays once
  // does not.
  if (!entry || (entry->isComplete() && !entry->loop)) return {};
  return entry->animation->name();
}

void QVSkeletonAnimation::onAnimationStateEvent(const engine::skeleton::StateNotice& notice) {
  using engine::skeleton::StateEventType;
  switch (notice.type) {
    case StateEventType::Start:
      if (notice.animation) trackAnimationNames_[notice.trackIndex] = notice.animation->name();
      break;
    case StateEventType::Complete:
      if (completed_) completed_(this, notice.trackIndex);
      break;
    case StateEventType::Event:
      if (events_ && notice.event.data) {
        const std::string* text = notice.event.stringValue;
        // The handler gets character pointers meant for the duration of the call and should copy
        // what it keeps. An event without a string arrives as an empty text, not as null.
        events_(this, notice.event.name().c_str(), notice.event.floatValue, notice.event.intValue,
                text ? text->c_str() : "", notice.trackIndex);
      }
      break;
    case StateEventType::End: break;
  }
}

// --- Slot pictures ---

void QVSkeletonAnimation::disposeSlotReplacement(int slotIndex) {
  // Erasing the record destroys the attachment, so the slot must be given another one or none
  // along with this call.
  std::erase_if(slotReplacements_, [slotIndex](const SlotReplacement& r) { return r.slotIndex == slotIndex; });
}

void QVSkeletonAnimation::setSlotTexture(const std::string& slotName, const std::string& textureFile,
                                         const std::string& formatName) {
  engine::skeleton::Slot* slot = findSlot(slotName);
  if (!slot) return;
  const int slotIndex = skeleton().findSlotIndex(slotName);
  engine::Texture2D* registered = engine::skeleton::TextureRegistry::instance().get(textureFile);
  engine::PictureAtlas& pictures = engine::PictureAtlas::instance();
  // A texture registered under the name wins over a picture file of that name.
  engine::SpriteFrame* picture = registered ? pictures.frameOn(registered, "") : pictures.frameOf(textureFile);
  if (!picture) {
    MB_LOGW("QVSkeletonAnimation", "%s: no texture %s for slot %s", skeletonDataFile_.c_str(),
            textureFile.c_str(), slotName.c_str());
    return;
  }
  engine::Size size = picture->getOriginalSize();
  // A picture packed with others has a page file that differs from its own name, and
  // slotAtlasText() then chooses linear filtering.
  const std::string pageFile = registered ? textureFile : pictures.textureFileOf(textureFile);
  SlotReplacement replacement{slotIndex, engine::skeleton::Atlas::createFromText(
                                             slotAtlasText(pageFile, formatName, *picture, pageFile != textureFile), ""),
                              nullptr};
  // The early returns all come before the slot is touched, so a failed call leaves its present
  // picture in place.
  if (!replacement.atlas) return;
  engine::skeleton::AtlasAttachmentLoader loader(*replacement.atlas);
  replacement.attachment = loader.newRegionAttachment("", kSlotAttachmentName, kSlotAttachmentName);
  if (!replacement.attachment) return;
  // The replacement takes over the placement and size of the setup attachment, whatever the new
  // picture measures: a 64 x 64 picture in a 100 x 50 slot is stretched to 100 x 50. If the setup
  // has no region attachment, the picture sits unrotated at the bone in its untrimmed size.
  auto* setup = dynamic_cast<engine::skeleton::RegionAttachment*>(skeleton().setupAttachment(*slot));
  engine::skeleton::RegionAttachment& shown = *replacement.attachment;
  shown.x = setup ? setup->x : 0;
  shown.y = setup ? setup->y : 0;
  shown.scaleX = setup ? setup->scaleX : 1;
  shown.scaleY = setup ? setup->scaleY : 1;
  shown.rotation = setup ? setup->rotation : 0;
  shown.width = setup ? setup->width : size.width;
  shown.height = setup ? setup->height : size.height;
  // The corner offsets are derived from the fields above, so they are computed after the last of
  // those is set.
  shown.updateOffset();
  disposeSlotReplacement(slotIndex);  // the slot's earlier replacement, if any
  slot->setAttachment(&shown);
  // The slot keeps the attachment's address. The record holds the attachment by pointer, so
  // neither this move nor growth of the vector changes that address.
  slotReplacements_.push_back(std::move(replacement));
}

void QVSkeletonAnimation::setSlotTexture(const std::string& slotName, engine::Texture2D* texture) {
  if (!texture) return;
  engine::skeleton::TextureRegistry& registry = engine::skeleton::TextureRegistry::instance();
  // The key must stay registered for the whole nested call, which finds the texture by it. It is a
  // fixed key used for every slot, so it is taken out again afterwards.
  registry.add(kSlotTextureKey, texture);
  setSlotTexture(slotName, kSlotTextureKey, "RGBA8888");
  registry.remove(kSlotTextureKey);
}

void QVSkeletonAnimation::clearSlotTexture(const std::string& slotName) {
  engine::skeleton::Slot* slot = findSlot(slotName);
  if (!slot) return;
  // The slot lets go of the attachment before the record that owns it is destroyed. The slot is
  // left empty; the setup picture does not come back.
  slot->setAttachment(nullptr);
  disposeSlotReplacement(skeleton().findSlotIndex(slotName));
}

// --- Geometry ---

void QVSkeletonAnimation::setTouchAbleSize(engine::Size size) {
  const engine::Vec2 anchor = getAnchorPoint();
  // Places the rectangle around the anchor: a size of 200 x 100 with anchor (0.5, 0.5) starts at
  // (-100, -50).
  setCustomizeTouchRect({{-size.width * anchor.x, -size.height * anchor.y}, size}, true);
}

engine::Vec2 QVSkeletonAnimation::rootOffset() {
  engine::skeleton::Bone* root = findBone("root");
  // A skeleton without a bone named "root" adds nothing.
  return root ? root->worldPosition() : engine::Vec2{};
}

engine::Vec2 QVSkeletonAnimation::getSlotWorldPosition(const std::string& slotName) {
  engine::skeleton::Slot* slot = findSlot(slotName);
  // An unknown slot yields the node's own position, which a caller cannot tell from a real result;
  // getSlotInfo() reports the absence with false.
  if (!slot) return getPosition();
  return getPosition() + rootOffset() + slot->bone().worldPosition();
}

engine::Vec2 QVSkeletonAnimation::getBoneWorldPosition(const std::string& boneName) {
  engine::skeleton::Bone* bone = findBone(boneName);
  if (!bone) return getPosition();
  return getPosition() + rootOffset() + bone->worldPosition();
}

// The point of the attachment's picture that sits on the attachment's origin.
engine::Vec2 QVSkeletonAnimation::anchorOf(const engine::skeleton::RegionAttachment& a) {
  const float r = a.rotation * kDegreesToRadians;
  const float w = a.width * a.scaleX, h = a.height * a.scaleY;
  // A region without extent gets the centre, which avoids a division by zero.
  if (w == 0 || h == 0) return {0.5f, 0.5f};
  // Turns the vector from the region's centre to the origin back by the rotation and measures it
  // in picture sizes. With x 10, y 0 and a picture of 100 x 50, the result is (0.4, 0.5) at 0
  // degrees and (0.5, 0.7) at 90.
  return {(-a.x * std::cos(r) - a.y * std::sin(r)) / w + 0.5f,
          (a.x * std::sin(r) - a.y * std::cos(r)) / h + 0.5f};
}

engine::Vec2 QVSkeletonAnimation::getSlotAnchorPoint(const std::string& slotName) {
  engine::skeleton::Slot* slot = findSlot(slotName);
  auto* region = slot ? dynamic_cast<engine::skeleton::RegionAttachment*>(slot->attachment()) : nullptr;
  return region ? anchorOf(*region) : engine::Vec2{0.5f, 0.5f};
}

bool QVSkeletonAnimation::getSlotInfo(const std::string& slotName, engine::Vec2* anchor,
                                      engine::Vec2* position, engine::Size* size, float* rotation) {
  engine::skeleton::Slot* slot = findSlot(slotName);
  auto* region = slot ? dynamic_cast<engine::skeleton::RegionAttachment*>(slot->attachment()) : nullptr;
  // Returns before any output is written, so the caller's values stay as they were. Each output
  // pointer may be null.
  if (!region) return false;
  if (anchor) *anchor = anchorOf(*region);
  if (position) *position = getSlotWorldPosition(slotName);
  // The size is that of the attachment without its scale, whereas anchorOf() includes the scale.
  if (size) *size = {region->width, region->height};
  if (rotation) *rotation = slot->bone().worldRotation();
  return true;
}

engine::Size QVSkeletonAnimation::getContentScaleSize() { return boundingBox().size; }

engine::Rect QVSkeletonAnimation::getContentRectInWorld() {
  const engine::Rect box = boundingBox();
  // The bounding box is in the parent's space, so the parent's transform takes it to the world;
  // without a parent it is already there.
  return getParent() ? getParent()->nodeToWorldTransform().apply(box) : box;
}

engine::Rect QVSkeletonAnimation::getContentRectNotTransform() {
  return worldToNodeTransform().apply(getContentRectInWorld());
}

// --- Appearance ---

void QVSkeletonAnimation::setColor2(const engine::Color3B& color) {
  // copyLookTo() reads this stored value when the node is cloned.
  storedColor_ = color;
  setColor(color);
}

void QVSkeletonAnimation::runFade(engine::FiniteTimeAction* fade, float delay,
                                  engine::FiniteTimeAction* visibility, bool stopActions) {
  // Stops every action of the node, not only an earlier fade.
  if (stopActions) stopAllActions();
  std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(delay)};
  if (visibility) steps.push_back(visibility);
  steps.push_back(fade);
  runAction(engine::Sequence::create(steps));
}

void QVSkeletonAnimation::runActionFadeIn(float duration, float delay, bool show, int,
                                          bool stopActions) {
  // Show runs after the delay and just before the fade, so a hidden node stays hidden while it
  // waits. The unnamed int has no effect.
  runFade(engine::FadeIn::create(duration), delay, show ? engine::Show::create() : nullptr,
          stopActions);
}

void QVSkeletonAnimation::runActionFadeOut(float duration, float delay, bool hide, int,
                                           bool stopActions) {
  runFade(engine::FadeOut::create(duration), delay, hide ? engine::Hide::create() : nullptr,
          stopActions);
}

void QVSkeletonAnimation::runActionFadeTo(float duration, std::uint8_t opacity, float delay,
                                          bool stopActions) {
  runFade(engine::FadeTo::create(duration, opacity), delay, nullptr, stopActions);
}

// --- Scene and touches ---

void QVSkeletonAnimation::addTouchDelegate() {
  // A node that reacts to no touch is not registered. The flags are read only at this moment, so
  // they must be set before the call.
  if (!(clickAble || moveAble || touchAble)) return;
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority,
                                                                             swallowTouches);
  touchDelegateAdded_ = true;
}

void QVSkeletonAnimation::onEnter() {
  // The hook runs first, so touch flags set in it still count for the registration below.
  doOnEnter();
  if (isAutoRegisterTouchDelegate()) addTouchDelegate();
  SkeletonNode::onEnter();
}

void QVSkeletonAnimation::onExit() {
  doOnExit();
  // Removes only what addTouchDelegate() registered. With automatic registration off, whoever
  // added the delegate has to remove it.
  if (isAutoRegisterTouchDelegate() && touchDelegateAdded_) {
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    touchDelegateAdded_ = false;
  }
  SkeletonNode::onExit();
}

void QVSkeletonAnimation::update(float dt) { SkeletonNode::update(dt); }
