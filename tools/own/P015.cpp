/*
 * Wipes marks off the patient with a sponge. Marks are placed on bones, and a little later each is
 * copied into a render texture that is shown in its place, follows the bone through the hidden
 * mark and can be erased bit by bit. While the sponge is held, each move puts a hidden brush under
 * the finger and runs it over the copies. A copy that tests as clear is removed with its mark, and
 * the last one gone finishes the cure and sends the sponge home. marks_ and copies_ are matched by
 * index, so their order must stay in step.
 */
#include "tools/own/P015.h"

#include <cstdio>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Touch.h"
#include "engine/skeleton/Bone.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"
#include "tools/base/ToolRoom.h"
#include "tools/parts/PictureEraser.h"
#include "tools/parts/RandomBones.h"

MIBBO_REGISTER_TOOL(P015, 15);

// Each row holds the bone group's name, a picture pattern and the particle file. placeMarks fills
// the pattern with 1 or 2, so a water mark uses water01.png or water02.png.
const P015::Kind P015::kKinds[3] = {
    {"dirty", "game/treat/dirty/dirty%02d.png", "particles/bubble5.plist"},
    {"dust", "game/treat/dust/dust%02d.png", "particles/smoke2.plist"},
    {"water", "game/treat/water/water%02d.png", "particles/bubble2.plist"},
};

namespace {
constexpr int kParticleZOrder = -1;
constexpr const engine::Vec2 kParticlePlace{10, 80};
constexpr const engine::Vec2 kHeldOffset{0, 10};
constexpr const engine::Vec2 kBrushOffset{5, 40};  // the brush under the sponge's wiping face
constexpr const engine::Vec2 kBrushParking{-50, -50};
constexpr int kFewestMarks = 2;
constexpr int kMostMarks = 4;
}  // namespace

// Gives back the references taken in placeMarks and copyMark. Entries cured earlier were released
// and erased by cureMark, so none is released twice.
P015::~P015() {
  for (DiseaseSprite* mark : marks_) mark->release();
  for (engine::RenderTexture* copy : copies_) copy->release();
}

bool P015::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  // onDrop restores this scale. The position saved below is saved anew at each pick-up.
  getIcon()->saveCurrentScale();
  getIcon()->saveCurrentPosition();
  sponge_ = dynamic_cast<QVSprite*>(getIcon()->getChildByTag(kSpongeTag));
  return true;
}

// --- The marks and their copies ---

void P015::initDisease() {
  RandomBones::Bones bones;
  const Kind* kind = firstKind(&bones);
  if (kind && getModel()) {
    placeMarks(*kind, bones);
    initParticles(*kind);
  }
  // Runs even when no kind was found: initRender sets rendered_, without which onHeldMove could
  // not finish the cure of a patient without marks.
  callLater(kRenderDelay, [this] { initRender(); });
}

// RandomBones answers with a name, which is mapped back to its row in kKinds. If no row matches,
// the result is null and no marks are placed.
const P015::Kind* P015::firstKind(RandomBones::Bones* bones) const {
  std::vector<std::string> names;
  for (const Kind& kind : kKinds) names.push_back(kind.bones);
  std::string found = RandomBones::firstKind(*this, names, bones);
  for (const Kind& kind : kKinds)
    if (found == kind.bones) return &kind;
  return nullptr;
}

// Two to four marks, never more than the kind's bones, one per bone.
void P015::placeMarks(const Kind& kind, const RandomBones::Bones& bones) {
  for (engine::skeleton::Bone* bone :
       RandomBones::pick(bones, RandomBones::between(kFewestMarks, kMostMarks))) {
    char picture[64];
    std::snprintf(picture, sizeof picture, kind.picture, RandomBones::between(1, 2));
    DiseaseSprite* mark = DiseaseSprite::create(picture, getModel());
    if (!mark) continue;
    mark->setBoneName(bone->data().name);
    // Puts the mark on its bone at once, before it is first drawn.
    mark->update(0);
    getModel()->addChild(mark, kMarkZOrder);
    // marks_ holds plain pointers, so this reference keeps a mark alive until cureMark or the
    // destructor releases it.
    mark->retain();
    marks_.push_back(mark);
  }
}

void P015::initParticles(const Kind& kind) {
  particleFile_ = kind.particles;
  particles_ = engine::ParticleSystem::create(particleFile_);
  if (!particles_) return;
  particles_->setPositionType(engine::ParticleSystem::PositionType::Relative);
  particles_->setPosition(kParticlePlace);
  particles_->stopSystem();  // puffs only while the sponge rubs a mark
  getIcon()->addChild(particles_, kParticleZOrder);
}

void P015::initRender() {
  PeopleModel* model = getModel();
  if (!model || rendered_) return;
  // Set before the copying, so a second call cannot copy the marks again. It also tells onHeldMove
  // that an empty copies_ means nothing is left to wipe.
  rendered_ = true;
  for (DiseaseSprite* mark : marks_) copyMark(mark);
  brush_ = QVSprite::create("dotWhite2.png");
  if (brush_) {
    brush_->setVisible(false);
    brush_->setBlendFunc(engine::BlendFunc::erase());
    brush_->setPosition(kBrushParking);
    model->addChild(brush_);
  }
  // The marks move with their bones, so the copies have to be put back over them at intervals. The
  // tag lets finishCure stop this.
  auto* follow = engine::RepeatForever::create(engine::Sequence::create(
      engine::CallFunc::create([this] { updateRenderPos(); }), engine::DelayTime::create(kFollowInterval)));
  follow->setTag(kFollowActionTag);
  model->runAction(follow);
}

// The copy shows in the mark's place from now on; the hidden mark keeps following its bone.
void P015::copyMark(DiseaseSprite* mark) {
  engine::Size size = mark->getContentSize();
  engine::RenderTexture* copy =
      engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
  if (!copy) return;
  // The mark must be drawn before it is hidden on the next line, since the copy takes its picture
  // from it.
  PictureEraser::drawInto(copy, mark);
  mark->setVisible(false);
  copy->retain();
  copies_.push_back(copy);
  getModel()->addChild(copy, kCopyZOrder);
  updateRenderPos();
}

// Each copy over its mark's rectangle (the mark's anchor is (0, 0) since it was copied).
void P015::updateRenderPos() {
  for (std::size_t i = 0; i < copies_.size() && i < marks_.size(); ++i) {
    engine::Size size = marks_[i]->getContentSize();
    // The mark's position is its corner and the copy's is its centre, so half the size is added: a
    // mark at (100, 200) of 60 by 40 puts the copy at (130, 220).
    copies_[i]->setPosition(marks_[i]->getPosition() + engine::Vec2{size.width / 2, size.height / 2});
  }
}

bool P015::jianceImage(engine::RenderTexture* copy) const { return PictureEraser::isClear(copy); }

// --- The sponge ---

void P015::showTip() {
  if (marks_.empty()) return;
  DiseaseSprite* mark =
      marks_[static_cast<std::size_t>(QVUtils::randomInt(static_cast<long>(marks_.size())))];
  PBase::showTip(getModel()->convertToNodeSpace(worldPosition(mark)) + kTipOffset);
}

void P015::setSpongeWet(bool wet) {
  if (sponge_) sponge_->loadSpriteTextureAddSuffix("_", wet ? "2" : "1", false);
}

engine::Vec2 P015::heldOffset() const { return kHeldOffset; }

void P015::onPickedUp() {
  setSpongeWet(true);
  // finishCure glides the icon back to this position.
  getIcon()->saveCurrentPosition();
  if (!getRoom()->isSceneZoomIn()) getRoom()->sceneZoomIn();
}

void P015::onToolTouchAble(engine::Node* node, const ToolTouch& touch) {
  PBase::onToolTouchAble(node, touch);
  placeBrush(touch);
}

void P015::placeBrush(const ToolTouch& touch) {
  if (brush_ && touch.touch)
    brush_->setPosition(getModel()->convertToNodeSpace(touch.touch->getLocation()) + kBrushOffset);
}

void P015::onHeldMove(const ToolTouch& touch) {
  // After the cure the icon is gliding home. Stopping its actions then would leave it halfway and
  // skip restoreTool.
  if (!finished_) {
    getIcon()->stopAllActions();
    PBase::onHeldMove(touch);
  }
  engine::Touch* finger = touch.touch;
  if (!brush_ || !finger) return;
  placeBrush(touch);
  // Goes backwards because wipe may erase the entry it is given. If entry 1 of three goes, entry 2
  // moves down to 1, which has already been wiped in this move.
  for (std::size_t i = copies_.size(); i-- > 0;) wipe(i);
  // A patient without marks is clean at the first stroke.
  if (rendered_ && copies_.empty() && !getIsCompleted())
    finishCure(getModel()->convertToNodeSpace(finger->getLocation()));
}

// One stroke over copy index: the rub's sound and puff, the erasing, the clearing test.
void P015::wipe(std::size_t index) {
  engine::Rect markRect = worldRect(marks_[index]);
  engine::Vec2 centre{markRect.midX(), markRect.midY()};
  // Sound and puff need the brush over the mark's centre and then the pass of rubSound_. Erasing
  // below does not depend on this, so a stroke along the edge still wipes, silently.
  if (worldRect(brush_).containsPoint(centre) && rubSound_.pass()) {
    SoundConfig::sharedSoundConfig()->playEffect("sfx_p15_1");
    ++rubSounds_;
    if (particles_) particles_->resetSystem();
  }
  // Only a copy the brush reached can have changed, so only such a copy is read back.
  float scale = brush_->getScale();
  if (PictureEraser::erase(copies_[index], brush_, scale) && jianceImage(copies_[index])) cureMark(index);
}

void P015::cureMark(std::size_t index) {
  engine::RenderTexture* copy = copies_[index];
  DiseaseSprite* mark = marks_[index];
  copy->setVisible(false);
  playFinishOneTreatAni(copy);
  // Both entries go together, so that the remaining copies and marks still match by index.
  copies_.erase(copies_.begin() + static_cast<long>(index));
  marks_.erase(marks_.begin() + static_cast<long>(index));
  mark->removeFromParentAndCleanup(true);
  mark->release();
  // The copy's position is read before its reference is given up on the next line.
  if (copies_.empty()) finishCure(copy->getPosition());
  copy->release();  // the hidden copy stays on the patient until the room goes
}

void P015::finishCure(engine::Vec2 at) {
  // From here on onHeldMove leaves the icon alone, and restoreTool knows that it has to restore
  // the tool's status.
  finished_ = true;
  if (getModel()) getModel()->stopActionByTag(kFollowActionTag);
  playFinishAllTreatAni(at);
  QVLayer* icon = getIcon();
  icon->setAnchorPoint({0.5f, 0.5f});
  icon->stopAllActions();
  icon->runAction(engine::Sequence::create(engine::MoveTo::create(0.3f, icon->getSavedPosition()),
                                           engine::CallFunc::create([this] { restoreTool(); })));
  icon->setEnabled(false, true);
  zoomOut();
}

void P015::onDrop() {
  QVLayer* icon = getIcon();
  // Restores the scale saved in initTool.
  icon->setScaleX(icon->getSavedScaleX());
  icon->setScaleY(icon->getSavedScaleY());
  icon->setAnchorPoint({0.5f, 0.5f});
  letGoWithPlatesShut();
  // Waits for the glide to end. finished_ is cleared below, so the delayed call dries the sponge
  // and then returns.
  callLater(kGlideSeconds, [this] { restoreTool(); });
  zoomOut();
  finished_ = false;
}

void P015::zoomOut() {
  if (getRoom()->isSceneZoomIn()) getRoom()->sceneZoomOut();
}

// Also when the sponge is back after the cure: it can be picked up again, reporting nothing new.
void P015::restoreTool() {
  setSpongeWet(false);
  if (!finished_) return;
  restoreToolStatus(getIcon(), 0);
  finished_ = false;
}
