// Index of this file:
// - Building
// - Searching with the x-ray
// - The bone close-up
// - The dressing
// - Helpers

#include "tools/own/P020.h"

#include <string>
#include <utility>

#include "app/SoundConfig.h"
#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Touch.h"
#include "framework/QVActionRemove.h"
#include "framework/QVActionSetEnabled.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "kit/ZFModalDialog.h"
#include "platform/QVUtils.h"
#include "tools/base/ToolRegistry.h"
#include "tools/base/ToolRoom.h"
#include "tools/parts/ToolItemPopup.h"

// Runs one treatment from the hidden break to the reported cure, with stage_ deciding which input
// counts at each moment. initDisease loads the patient's layout, picks the break and prepares a
// hidden highlight and a hidden dressing. While the tool is held, findTarget compares its hot spot
// with that highlight, and a hit leads to the bone puzzle. The fifth piece in place moves the
// stage on and opens the dressing list, the choice starts a wait, and a tap on the dressing then
// starts the cut that ends in finishCure. Steps follow one another through timed actions and
// callLater, so their durations have to agree.
MIBBO_REGISTER_TOOL(P020, 20);

namespace {
// One above the x-ray window, so that the blinking break is not covered by it.
constexpr int kHighlightZOrder = XrayWindow::kZOrder + 1;
constexpr int kDressingMarkZOrder = 145;
// The scissors and the dressing mark are both children of the patient, so this order puts the
// blades in front of the dressing.
constexpr int kScissorsZOrder = 146;
constexpr int kParticleZOrder = 999;
constexpr engine::Vec2 kHeldOffset{-100, 60};  // the icon stands up and left of the finger
// Opacity limits, out of 255, between which the place of a held piece pulses: about 30% and 80%.
constexpr std::uint8_t kHintLow = 76;
constexpr std::uint8_t kHintHigh = 204;

void playSound(const char* id) { SoundConfig::sharedSoundConfig()->playEffect(id); }

// Gives null for a null parent, an absent tag or a node of another type, so callers need just one
// test.
QVSprite* spriteByTag(engine::Node* parent, int tag) {
  return parent ? dynamic_cast<QVSprite*>(parent->getChildByTag(tag)) : nullptr;
}
}  // namespace

// --- Building ---

bool P020::initTool(ToolRoom* room) {
  if (!PBase::initTool(room)) return false;
  windowMarker_ = getIcon()->getChildByTag(kWindowMarkerTag);
  hotSpot_ = getIcon()->getChildByTag(kHotSpotTag);
  if (windowMarker_) windowMarker_->setVisible(false);
  scissors_ = getToolLayout()->getSubLayerByKey("sissors");
  // Without a patient the scissors stay where the layout put them, and the rest of the set-up goes
  // on.
  if (scissors_ && getModel()) {
    // The extra reference keeps the scissors alive between leaving the tool layout and joining the
    // patient; it is given back once the patient holds them.
    scissors_->retain();
    scissors_->removeFromParentAndCleanup(false);
    scissors_->setVisible(false);
    getModel()->addChild(scissors_, kScissorsZOrder);
    scissors_->release();
  }
  bladeBack_ = getToolLayout()->getSubNodeByKey("back");
  bladeFront_ = getToolLayout()->getSubNodeByKey("front");
  return true;
}

// The same layout serves twice: initBrokenBone takes the x-ray and the dressing template from it,
// and initBoneDialog loads it again for the puzzle.
std::string P020::patientLayoutPath() const {
  return "game/json/p20_" + (getModel() ? getModel()->getModelName() : std::string()) + ".json";
}

void P020::initDisease() { initBrokenBone(); }

// The order matters: sorting needs the attached x-ray layer, choosing needs the sorted limbs, and
// the highlight and dressing need the chosen limb. If the layout or its layer fails,
// breakHighlight_ and dressing_ stay null, so findTarget reports nothing.
void P020::initBrokenBone() {
  QVUtils::randomize();
  stage_ = kSearching;
  // Held for the set-up alone and dropped on return, so whatever has to last must be moved or
  // copied out of it.
  engine::RefPtr<QVLayerJson> layout(QVLayerJson::create(patientLayoutPath()));
  if (!layout || !takeXrayLayer(layout.get())) return;
  sortXrayParts();
  chooseBrokenLimb();
  xray_.setParts(xrayParts_);
  prepareBreakHighlight();
  initDressing(layout.get());
}

bool P020::takeXrayLayer(QVLayerJson* layout) {
  PeopleModel* patient = getModel();
  QVSkeletonAnimation* skeleton = patient ? patient->getSkeleton() : nullptr;
  // Without a skeleton the x-ray layer is attached with a zero root position.
  engine::Vec2 root = skeleton ? skeleton->getPosition() : engine::Vec2{};
  return xray_.attach(layout->getSubLayerByKey("bone"), patient, root, kMaskTag, kFleshTag);
}

// Everything tagged up to the last part but the flesh is drawn by the x-ray; 301 ... 309 are limbs.
void P020::sortXrayParts() {
  for (engine::Node* child : xray_.getLayer()->getChildren()) {
    int tag = child->getTag();
    // Highlights carry a limb's tag plus 100, from 401 up, so the tag limit keeps them out of the
    // parts.
    if (child == xray_.getPicture() || child == xray_.getBase() || tag > kLastPartTag) continue;
    xrayParts_.push_back(child);
    auto* limb = dynamic_cast<QVSprite*>(child);
    // The upper limit was tested above, so this lower bound is enough to tell the limbs. How many
    // are collected here decides how chooseBrokenLimb makes the break.
    if (limb && tag >= kFirstLimbTag) limbs_.push_back(limb);
  }
}

// A lone limb varies by its break picture, several limbs by which of them is broken. With none, a
// warning is logged and brokenLimb_ stays null, which makes the highlight and dressing steps
// return early.
void P020::chooseBrokenLimb() {
  if (limbs_.size() == 1)
    breakOneLimb(limbs_.front());
  else if (!limbs_.empty())
    breakOneOfLimbs();
  else
    MB_LOGW(QVUtils::kLogTag, "%s: %s", "P020", "the x-ray layout has no limb");
}

// One limb: one of its three break pictures, with the highlight that marks that break.
void P020::breakOneLimb(QVSprite* limb) {
  // A draw of 1, for example, loads the picture with suffix "_2", sets user tag 2 and takes
  // highlight 100 + 301 + 1 = 402.
  int n = static_cast<int>(QVUtils::randomInt(3));
  limb->loadSpriteTextureAddSuffix("_", std::to_string(n + 1).c_str(), false);
  limb->setUserTag(static_cast<float>(n + 1));
  brokenLimb_ = limb;
  breakHighlight_ = spriteByTag(xray_.getLayer(), kHighlightOffset + kFirstLimbTag + n);
}

// Several limbs: one of them is broken, the others show healthy bones.
void P020::breakOneOfLimbs() {
  // The broken limb keeps the picture the layout gave it; the loop replaces only the others. Limb
  // 303 pairs with highlight 403.
  brokenLimb_ = limbs_[static_cast<std::size_t>(QVUtils::randomInt(static_cast<long>(limbs_.size())))];
  for (QVSprite* limb : limbs_) {
    QVSprite* highlight = spriteByTag(xray_.getLayer(), limb->getTag() + kHighlightOffset);
    if (limb == brokenLimb_) {
      breakHighlight_ = highlight;
      continue;
    }
    limb->loadSpriteTextureAddSuffix("_", "good", false);
    if (highlight) highlight->setVisible(false);
  }
}

void P020::prepareBreakHighlight() {
  if (!breakHighlight_) return;
  // It stays hidden during the search, yet findTarget and tipTarget already use it as the position
  // of the break.
  breakHighlight_->setVisible(false);
  layerChange(breakHighlight_, getModel());
  breakHighlight_->setZOrder(kHighlightZOrder);
}

// A transparent mark on the limb's bone carries the dressing and its outline, hidden until chosen.
void P020::initDressing(QVLayerJson* layout) {
  if (!brokenLimb_) return;
  // Limb tags start at 301, so limb 302 gives 2, which selects both the dressing template and the
  // patient's bone "bone2".
  int limb = brokenLimb_->getTag() - (kFirstLimbTag - 1);
  QVSprite* dressingTemplate = layout->getSubSpriteByKey(QVUtils::stringAddInt("bandage", limb, 2));
  dressingMark_ = DiseaseSprite::create("game/treat/cut/empty.png", getModel());
  if (!dressingTemplate || !dressingMark_) return;
  // The name is copied as a string because the template belongs to the layout, which
  // initBrokenBone lets go of.
  dressingPicture_ = dressingTemplate->getSpriteFileName();
  dressingMark_->setBoneName("bone" + std::to_string(limb));
  dressingMark_->rotateWithBone(true);
  // The template's mirroring is carried over as a negative scale on the mark, the parent of the
  // dressing and its outline.
  dressingMark_->setScaleX(dressingTemplate->isFlipX() ? -1 : 1);
  dressingMark_->setVisible(false);
  addDressingPictures();
  dressingMark_->update(0);  // on the bone from the first frame
  getModel()->addChild(dressingMark_, kDressingMarkZOrder);
}

// The dressing (tapped to cut it off) and its outline, both centred on the mark.
void P020::addDressingPictures() {
  engine::Size size = dressingMark_->getContentSize();
  engine::Vec2 centre{size.width / 2, size.height / 2};
  dressing_ = QVSprite::create(dressingPicture_);
  dressing_->setPosition(centre);
  dressing_->setInvisibleTouchAble(true);
  dressing_->clickAble = true;
  dressing_->clickEffect = false;
  dressing_->setOnTouchAble(this, &P020::onDiseaseClick);
  dressing_->setEnabled(false, true);  // an unchosen dressing takes no taps meant for others
  dressingMark_->addChild(dressing_, 2);
  dressingOutline_ = QVSprite::create(getFrameNameBySpriteName(dressingPicture_));
  dressingOutline_->setPosition(centre);
  dressingOutline_->setVisible(false);
  // playFrameAni pulses relative to this saved scale.
  dressingOutline_->saveCurrentScale();
  dressingMark_->addChild(dressingOutline_, 1);
}

// --- Searching with the x-ray ---

engine::Vec2 P020::heldOffset() const { return kHeldOffset; }

void P020::onPickedUp() {
  scanSound_.start("sfx_p20_1");
  // The patient is stopped so that the break holds still while it is searched for; onToolRestored
  // starts the idle animation again.
  if (getModel()) getModel()->stopAni();
  showWindow();
  xray_.start(getRoom()->getLayout(), kRenderActionTag);
}

void P020::showWindow() {
  xray_.showPicture(true);
  if (!windowMarker_) return;
  windowMarker_->setVisible(true);
  xray_.follow(windowMarker_);
  // Following is joined by one direct placement, so the mask starts out on the marker.
  xray_.placeMaskAt(worldPosition(windowMarker_));
}

engine::Node* P020::tipTarget() { return stage_ == kSearching ? breakHighlight_ : nullptr; }

// Once the bone is set the stage is no longer kSearching, so passing over the old break cannot
// open the puzzle again.
engine::Node* P020::findTarget() {
  return stage_ == kSearching && touching(hotSpot_, breakHighlight_) ? breakHighlight_ : nullptr;
}

// The window settles on the break, the break blinks and the bone close-up opens; no other tool
// meanwhile (reach shut the plates).
void P020::onTargetReached(engine::Node*) {
  scanSound_.stop();
  playSound("sfx_p20_2");
  QVLayer* icon = getIcon();
  engine::Vec2 breakWorld = worldPosition(breakHighlight_);
  // The icon moves in its parent's coordinates and the mask in those of the x-ray layer, so the
  // one world position is converted separately for each.
  engine::Vec2 onBreak = icon->getParent()->convertToNodeSpace(breakWorld);
  icon->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, onBreak),
                                           engine::DelayTime::create(1),
                                           engine::CallFunc::create([this] { xray_.showPicture(false); })));
  // The mask gets a move of its own below, so it must no longer be led by the marker.
  xray_.stopFollowing();
  if (engine::Node* mask = xray_.getMask())
    mask->runAction(engine::MoveTo::create(0.2f, xray_.toLayer(breakWorld)));
  auto* blink =
      engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.05f), engine::ScaleTo::create(0.1f, 1));
  // The wait of 0.2 s matches the icon's move. Three blinks of 0.2 s and a pause of 0.4 s bring
  // the hiding to 1.2 s, the moment the x-ray picture goes too; the close-up follows at 1.5 s.
  breakHighlight_->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.2f), engine::Show::create(), engine::Repeat::create(blink, 3),
      engine::DelayTime::create(0.4f), engine::Hide::create()));
  callLater(1.5f, [this] { showBoneDialog(); });
}

// Only the sound and the picture end here. The marker, the rendering and the following last until
// the icon is home and onToolRestored ends them.
void P020::onLetGo() {
  scanSound_.stop();
  xray_.showPicture(false);
}

void P020::onToolRestored(engine::Node* node) {
  if (node != getIcon()) return;
  if (windowMarker_) windowMarker_->setVisible(false);
  if (getModel()) getModel()->playIdleAni();
  xray_.stop();
  xray_.stopFollowing();
}

// --- The bone close-up ---

QVSprite* P020::getPiece(int i) const {
  return boneDialog_ ? boneDialog_->getLayout()->getSubSpriteByKey(QVUtils::stringAddInt("bone", i, 2))
                     : nullptr;
}

QVSprite* P020::getPlace(int i) const {
  return boneDialog_ ? boneDialog_->getLayout()->getSubSpriteByKey(QVUtils::stringAddInt("correct", i, 2))
                     : nullptr;
}

void P020::initBoneDialog() {
  boneDialog_ = ToolPopup::create(getRoom(), patientLayoutPath());
  if (!boneDialog_) return;
  QVLayerJson* layout = boneDialog_->getLayout();
  // The layout also holds the x-ray bones; here they are hidden and the puzzle part is shown
  // instead.
  if (engine::Node* xray = layout->getSubNodeByKey("bone")) xray->setVisible(false);
  if (QVLayer* pop = layout->getSubLayerByKey("pop")) pop->setVisible(true);
  layout->setSubNodeOnClick(ToolPopup::kCloseKey, this, &P020::onCloseButtonClick, -1,
                            ToolPopup::kButtonTouchPriority, true);
  for (int i = 1; i <= kPieceCount; ++i) {
    QVSprite* piece = getPiece(i);
    QVSprite* place = getPlace(i);
    if (!piece || !place) continue;
    piece->moveAble = true;
    piece->setOnTouchAble(this, &P020::onBoneTouchAble);
    piece->setOnWillMoveTo(nullptr, &P020::onBoneWillMoveTo);
    piece->setOnTouchEnded(nullptr, &P020::onBoneTouchEnd);
    // Piece 3 gets tag 703 and its place 603. The touch handlers rely on this fixed difference of
    // 100 to get from a piece to its place.
    piece->setTag(kPieceTagBase + i);
    place->setTag(kPlaceTagBase + i);
    piece->loadSpriteTexture(place->getSpriteFileName(), false);  // each piece has its place's shape
    // The saved position is the piece's spot on the tray: shufflePieces trades these spots, and
    // raisePieces and glideBack return pieces to them.
    piece->saveCurrentPosition();
    piece->saveCurrentRotate();
    boneDialog_->raiseAboveDialog(QVUtils::stringAddInt("bone", i, 2));
  }
  if (QVSprite* bar = layout->getSubSpriteByKey("bar")) bar->saveCurrentPosition();
  shufflePieces();
}

// The pieces trade their places on the tray at random; each keeps its new place as its saved one.
void P020::shufflePieces() {
  std::vector<QVSprite*> pieces;
  std::vector<engine::Vec2> spots;
  for (int i = 1; i <= kPieceCount; ++i) {
    if (QVSprite* piece = getPiece(i)) {
      pieces.push_back(piece);
      spots.push_back(piece->getSavedPosition());
    }
  }
  // Each step fixes the last open spot by swapping it with a random one up to and including
  // itself. With five spots, a first draw of 1 swaps spots[4] and spots[1], and the next step
  // leaves spots[4] alone.
  for (std::size_t i = spots.size(); i > 1; --i)
    std::swap(spots[i - 1], spots[static_cast<std::size_t>(QVUtils::randomInt(static_cast<long>(i)))]);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    pieces[i]->setPosition(spots[i]);
    pieces[i]->saveCurrentPosition();
  }
}

void P020::showBoneDialog() {
  if (!boneDialog_) initBoneDialog();
  if (!boneDialog_) return;
  boneDialog_->open();
  // The shuffle has to come before the rise, because raisePieces takes the saved positions as its
  // destinations.
  shufflePieces();
  raisePieces();
  placedCount_ = 0;
}

// The tray and the pieces rise into the close-up from below.
void P020::raisePieces() {
  std::vector<QVSprite*> risers;
  for (int i = 1; i <= kPieceCount; ++i)
    if (QVSprite* piece = getPiece(i)) risers.push_back(piece);
  if (QVSprite* bar = boneDialog_->getLayout()->getSubSpriteByKey("bar")) risers.push_back(bar);
  for (QVSprite* riser : risers) {
    engine::Vec2 home = riser->getSavedPosition();
    riser->stopAllActions();
    // A piece whose home is at y = 120 starts at -380, waits 0.2 s and takes another 0.2 s to
    // rise.
    riser->setPosition(home - engine::Vec2{0, kPieceDrop});
    riser->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.2f), engine::MoveTo::create(0.2f, home)));
  }
}

void P020::onBoneTouchAble(engine::Node* node, void*) {
  auto* piece = dynamic_cast<QVSprite*>(node);
  if (!piece || !piece->isEnabled()) return;
  piece->setZOrder(kHeldZOrder);
  playCorrectBoneTipAni(piece);
}

void P020::playCorrectBoneTipAni(QVSprite* piece) {
  // Ends any earlier hint first, so that no more than one place pulses at a time.
  stopCorrectBoneTipAni();
  placeHint_ = spriteByTag(piece->getParent(), piece->getTag() - (kPieceTagBase - kPlaceTagBase));
  if (!placeHint_) return;
  placeHint_->setOpacity(kHintLow);
  placeHint_->setVisible(true);
  auto* pulse = engine::Sequence::create(engine::FadeTo::create(0.5f, kHintHigh),
                                         engine::FadeTo::create(0.5f, kHintLow));
  placeHint_->runAction(engine::RepeatForever::create(pulse));
}

void P020::stopCorrectBoneTipAni() {
  if (!placeHint_) return;
  // The endless pulse is stopped before the opacity is reset, or it would go on changing it.
  // Clearing the pointer makes a repeated call do nothing.
  placeHint_->stopAllActions();
  placeHint_->setVisible(false);
  placeHint_->setOpacity(255);
  placeHint_ = nullptr;
}

// Close enough to its place (boxes overlapping, centres under 20 units apart) a piece snaps there.
bool P020::onBoneWillMoveTo(engine::Node* node, void*) {
  auto* piece = dynamic_cast<QVSprite*>(node);
  if (!piece || !piece->isEnabled()) return false;
  QVSprite* place = spriteByTag(piece->getParent(), piece->getTag() - (kPieceTagBase - kPlaceTagBase));
  if (!place) return true;
  float distance = piece->getPosition().distance(place->getPosition());
  // Both tests must pass: with overlapping boxes, a distance of 15 snaps and one of exactly 20
  // does not.
  if (!piece->boundingBox().intersectsRect(place->boundingBox()) || distance >= kSnapDistance) return true;
  stopCorrectBoneTipAni();
  // Disabled before the snap starts, so later moves cannot count the piece twice and
  // onBoneTouchEnd does not send it back to the tray.
  piece->setEnabled(false, false);
  piece->runAction(
      engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(0.3f, place->getPosition()),
                                                     engine::RotateTo::create(0.3f, place->getRotation())),
                               engine::CallFunc::create([this] { checkBoneMoveOver(); })));
  return true;
}

void P020::onBoneTouchEnd(engine::Node* node, void*) {
  auto* piece = dynamic_cast<QVSprite*>(node);
  if (!piece || !piece->isEnabled()) return;
  stopCorrectBoneTipAni();
  glideBack(piece);
}

// Back to its spot on the tray; not a tool's glide (the icon's rest mark and restore stay as they are).
void P020::glideBack(QVSprite* piece) {
  playSound("sfx_general_3");
  // Old actions are stopped before the glide is started; the other way round would stop the glide
  // as well.
  piece->stopAllActions();
  piece->setEnabled(false, false);
  piece->restoreSavedPosition(kGlideSeconds);
  // The piece stays disabled for exactly the length of the glide, so it cannot be grabbed halfway.
  piece->runAction(engine::Sequence::create(engine::DelayTime::create(kGlideSeconds),
                                            QVActionSetEnabled::create(true, false)));
}

void P020::checkBoneMoveOver() {
  playSound("sfx_p20_3");
  // The first four pieces only play the sound; the fifth goes on to the finish.
  if (++placedCount_ < kPieceCount) return;
  addParticles("particles/magic7.plist", getRoom()->getRoomNode(), windowCentreInRoom(), kParticleZOrder);
  // The close-up starts closing at 1 s and is shut at 1.2 s. At 1.5 s the icon is sent home, just
  // as the list of dressings opens.
  callLater(1, [this] { closeBoneDialog(); });
  callLater(1.5f, [this] { initBandListDialog(); });
  if (brokenLimb_) {
    brokenLimb_->loadSpriteTextureAddSuffix("_", "good", false);
    XrayWindow::blendAsPart(brokenLimb_);
    brokenLimb_->setVisible(false);  // drawn by the x-ray only
  }
  stage_ = kBoneSet;
}

// Does nothing if the close-up is not open. Pieces still enabled slide down with the tray, while
// those already placed stay put until the dialog closes, 0.2 s later, when the slide ends.
void P020::closeBoneDialog() {
  if (!boneDialog_ || !boneDialog_->isOpen()) return;
  for (int i = 1; i <= kPieceCount; ++i) {
    QVSprite* piece = getPiece(i);
    if (piece && piece->isEnabled())
      piece->runAction(engine::MoveBy::create(0.2f, engine::Vec2{0, -kPieceDrop}));
  }
  if (QVSprite* bar = boneDialog_->getLayout()->getSubSpriteByKey("bar"))
    bar->runAction(engine::MoveTo::create(0.2f, bar->getSavedPosition() - engine::Vec2{0, kPieceDrop}));
  callLater(0.2f, [this] { closeBoneDialogReal(); });
  callLater(0.5f, [this] { restoreToolStatus(getIcon()); });
}

void P020::closeBoneDialogReal() {
  // The player may leave with a piece in hand, so its place must stop pulsing before the dialog
  // goes.
  stopCorrectBoneTipAni();
  if (boneDialog_) boneDialog_->close(false);
}

// Leaves the close-up before the bone is set: the search starts over.
void P020::onCloseButtonClick(engine::Node*, void*) {
  // Once all five pieces are placed the button is ignored, since checkBoneMoveOver has already
  // scheduled the closing.
  if (stage_ != kSearching || placedCount_ >= kPieceCount || !QVUtils::canClick(500)) return;
  closeBoneDialog();
}

// --- The dressing ---

void P020::initBandListDialog() {
  dressingDialog_ = ToolItemPopup::create(getRoom(), itemListOf(getToolNo()));
  if (!dressingDialog_) return;
  dressingDialog_->setOnChosen([this](int number, QVSprite*) { onBandChoose(number); });
  dressingDialog_->open();
}

void P020::onBandChoose(int number) {
  // The stage changes to kDressed below, so a second choice is ignored.
  if (stage_ != kBoneSet || !dressing_) return;
  playSound("sfx_p20_5");
  // Item 3, for example, loads the dressing's picture with the suffix "_3".
  dressing_->loadSpriteTextureAddSuffix("_", std::to_string(number).c_str(), false);
  dressing_->setEnabled(false, true);
  // The outline waits as long as the dressing stays disabled, so the invitation to tap appears
  // when taps start to count.
  dressingOutline_->runAction(engine::Sequence::create(
      engine::DelayTime::create(kDressingSeconds), engine::CallFunc::create([this] { playFrameAni(); })));
  dressing_->runAction(engine::Sequence::create(engine::DelayTime::create(kDressingSeconds),
                                                QVActionSetEnabled::create(true, false)));
  dressingMark_->setVisible(true);
  stage_ = kDressed;
  // The list closes itself when an item is chosen; it is not needed again.
  ToolItemPopup* list = dressingDialog_;
  // Cleared before the delayed removal, so that nobody reaches the list through this pointer after
  // it is gone.
  dressingDialog_ = nullptr;
  list->runAction(engine::Sequence::create(engine::DelayTime::create(zf::ZFModalDialog::kRemoveDelay),
                                           QVActionRemove::create()));
}

// The outline pulses now and then to say: tap me.
void P020::playFrameAni() {
  float saved = dressingOutline_->getSavedScale();
  dressingOutline_->setVisible(true);
  dressingOutline_->setOpacity(0);
  auto* pulse = engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.1f * saved),
                                         engine::ScaleTo::create(0.3f, saved));
  // One round lasts 0.2 + 3 x 0.6 + 0.2 + 3 = 5.2 s, of which the last 3 s are a rest with the
  // outline faded out. It repeats until onDiseaseClick stops it.
  dressingOutline_->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeIn::create(0.2f), engine::Repeat::create(pulse, 3),
                               engine::FadeOut::create(0.2f), engine::DelayTime::create(3))));
}

void P020::onDiseaseClick(engine::Node*, void*) {
  // The stage stays kDressed until the fade is over, so disabling the dressing is what keeps a
  // second tap from starting another cut.
  if (stage_ != kDressed || !dressing_->isEnabled()) return;
  dressing_->setEnabled(false, true);
  playSissorsAni();
  dressingOutline_->stopAllActions();
  dressingOutline_->setVisible(false);
}

// The scissors cross the dressing from bottom right to top left while it fades away.
void P020::playSissorsAni() {
  // If the scissors or a blade are absent, only their animation is left out; the fade and the cure
  // still go ahead.
  if (scissors_ && bladeBack_ && bladeFront_) crossWithScissors(dressingMark_->getPosition());
  dressing_->runActionFadeOut(1.5f, 0.2f, false, 0, false);
  // This sequence times the ending: after 0.2 + 1.5 = 1.7 s the snipping sound stops, the mark is
  // hidden and the cure is reported.
  dressingMark_->runAction(
      engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeOut::create(1.5f),
                               engine::CallFunc::create([this] { stopSissorsEffect(); }),
                               engine::Hide::create(), engine::CallFunc::create([this] { finishCure(); })));
  scissorsSound_.start("sfx_p20_4");
}

// Snipping, the scissors fade in at p + (100, -100), cross to p + (-100, 100) and fade out.
void P020::crossWithScissors(engine::Vec2 p) {
  bladeBack_->setRotation(-7);
  bladeFront_->setRotation(7);
  // Five snips (2 s) last as long as the scissors are seen.
  bladeBack_->runAction(engine::Repeat::create(
      engine::Sequence::create(engine::RotateTo::create(0.2f, -7), engine::RotateTo::create(0.2f, 10)), 5));
  bladeFront_->runAction(engine::Repeat::create(
      engine::Sequence::create(engine::RotateTo::create(0.2f, 7), engine::RotateTo::create(0.2f, -10)), 5));
  scissors_->setRotation(-45);
  scissors_->setPosition(p + engine::Vec2{100, -100});
  scissors_->runActionFadeIn(0.2f, 0, true, 2, false);
  // The crossing ends at 0.2 + 1.5 = 1.7 s, the figure also given to the fade-out below and the
  // length of the dressing's own fade.
  scissors_->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                                engine::MoveTo::create(1.5f, p + engine::Vec2{-100, 100})));
  scissors_->runActionFadeOut(0.2f, 1.7f, true, 2, false);
}

void P020::stopSissorsEffect() { scissorsSound_.stop(); }

void P020::finishCure() {
  stage_ = kCured;
  playFinishAllTreatAni(dressingMark_->getPosition());
  stopSissorsEffect();
}

// --- Helpers ---

engine::Vec2 P020::windowCentreInRoom() const {
  engine::Director* director = engine::Director::getInstance();
  engine::Size size = director->getVisibleSize();
  engine::Vec2 centre = director->getVisibleOrigin() + engine::Vec2{size.width / 2, size.height / 2};
  return getRoom()->getRoomNode()->convertToNodeSpace(centre);
}
