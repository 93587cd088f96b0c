#include "kit/ZFSnapshotLayer.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "framework/QVSprite.h"
#include "platform/QVUtils.h"

namespace zf {

namespace {
// userData2 marks of the listed buttons.
void* const kMarkVisible = reinterpret_cast<void*>(std::intptr_t{1});
// Both marks are plain numbers in pointer form, meant for comparison and not for dereferencing. A
// null userData2 means the button has not been marked yet.
void* const kMarkHidden = reinterpret_cast<void*>(std::intptr_t{2});

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }
engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
}  // namespace

bool ZFSnapshotLayer::init() {
  if (!QVLayer::init()) return false;
  clickAble = true;
  noClickMoveEffect();
  swallowTouches = true;
  touchPriority = kTouchPriority;
  setCustomizeTouchRect(engine::Rect({}, windowSize()), false);
  setVisible(false);
  // Starts hidden and disabled, so the layer takes no touches until show turns it on.
  setEnabled(false, true);
  frame_ = engine::Sprite::create(kFrameFile);
  engine::Size frame = frame_ ? frame_->getContentSize() : engine::Size();
  // Both sizes are divisors below and in placeFrame, so a missing or empty frame picture fails the
  // init.
  if (frame.width <= 0 || frame.height <= 0) {
    MB_LOGW(QVUtils::kLogTag, "%s: %s %s", "ZFSnapshotLayer", "no picture", kFrameFile);
    return false;
  }
  addChild(frame_);
  // The factors that stretch the frame over the visible area: a frame 1000 wide on a visible width
  // of 1200 gives 1.2.
  scaleToWidth_ = visibleSize().width / frame.width;
  scaleToHeight_ = visibleSize().height / frame.height;
  photo_ = engine::Sprite::create();
  addChild(photo_);
  return true;
}

void ZFSnapshotLayer::onEnter() {
  QVLayer::onEnter();
  for (QVSprite* button : buttons_) {
    // Marked once only: later hide makes the buttons invisible itself, and marking them anew on a
    // second entry would record them as hidden for good.
    if (!button->getUserData2()) button->setUserData2(button->isVisible() ? kMarkVisible : kMarkHidden);
  }
}

bool ZFSnapshotLayer::markedHidden(const QVSprite* button) {
  return button->getUserData2() == kMarkHidden;
}

QVSprite* ZFSnapshotLayer::addButton(const char* file, int tag, float scale, float x, float y,
                                     const char* selectedSuffix, const char* selectedFile,
                                     int priority) {
  QVSprite* button = file ? QVSprite::create(file) : nullptr;
  if (!button) return nullptr;
  button->setTag(tag);
  button->setScale(scale);
  button->setSelectedSpriteSuffix(selectedSuffix, selectedFile, false);
  button->touchPriority = priority;
  button->swallowTouches = true;
  button->setOnClick(this, &ZFSnapshotLayer::onButtonClick);
  if (selectedSuffix && selectedFile) button->noClickMoveEffect();
  button->setEnabled(false, true);
  // Kept out of buttons_, because it sits in the frame's corner and takes no share of the row's
  // spacing.
  if (tag == kCloseButtonTag) {
    closeButton_ = button;
  } else {
    buttons_.push_back(button);
  }
  // Zero for both means no position was given. Listed buttons are placed again by placeButtons at
  // each show.
  if (x != 0 || y != 0) button->setPosition({x, y});
  addChild(button);
  return button;
}

// --- Showing ---

void ZFSnapshotLayer::snapShow(engine::Node* node, const engine::Rect& rect, bool flash,
                               bool scaleToDevice) {
  show(QVUtils::captureScreen(node, rect, scaleToDevice), flash);
}

void ZFSnapshotLayer::snapShow(engine::Node* node, bool flash, bool scaleToDevice) {
  snapShow(node, engine::Rect(), flash, scaleToDevice);
}

void ZFSnapshotLayer::snapShow(const std::string& file, bool flash) {
  show(QVUtils::captureScreenFromFile(file), flash);
}

void ZFSnapshotLayer::show(engine::Texture2D* texture, bool flash) {
  // The layout divides by both picture sizes, so an empty texture is turned away before anything
  // changes on screen.
  if (!texture || texture->pixelsWide() <= 0 || texture->pixelsHigh() <= 0) {
    MB_LOGW(QVUtils::kLogTag, "%s: %s", "ZFSnapshotLayer::show", "no picture");
    return;
  }
  engine::Size picture(static_cast<float>(texture->pixelsWide()),
                       static_cast<float>(texture->pixelsHigh()));
  photo_->setTexture(texture);
  photo_->setTextureRect(engine::Rect({}, picture));
  // The window decides the orientation, not the picture; a square window counts as landscape.
  bool landscape = windowSize().width >= windowSize().height;
  // The order is needed: the close button and photo are placed from the frame's box, the buttons
  // from the frame's and the photo's, and the fit measures the finished frame.
  placeFrame(picture, landscape);
  placeCloseButton(landscape);
  placePhoto(picture, landscape);
  placeButtons();
  fitIntoVisibleArea();
  setVisible(true);
  if (flash) {
    playCameraEffect();
  } else {
    setControlVisibleEnabled(true);
  }
}

// The frame keeps the picture's aspect ratio along the screen's long side, less a margin.
void ZFSnapshotLayer::placeFrame(engine::Size picture, bool landscape) {
  engine::Size frame = frame_->getContentSize();
  if (landscape) {
    // A 400 x 300 frame with scaleToHeight_ 2 is 600 high; a 1200 x 800 picture then asks for 600
    // * 1.5 - 20 = 880 in width, which is a horizontal scale of 2.2.
    frame_->setScaleX((frame.height * scaleToHeight_ * picture.width / picture.height - 20) /
                      frame.width);
    frame_->setScaleY(scaleToHeight_);
  } else {
    frame_->setScaleX(scaleToWidth_);
    frame_->setScaleY((frame.width * scaleToWidth_ * picture.height / picture.width - 15) /
                      frame.height);
  }
  frame_->setPosition({windowSize().width / 2, windowSize().height / 2});
}

void ZFSnapshotLayer::placeCloseButton(bool landscape) {
  if (!closeButton_) return;
  engine::Rect f = frame_->boundingBox();
  if (landscape) {
    closeButton_->setAnchorPoint({0.5f, 0.5f});
    // The offsets grow with the frame's scale, so the button stays on the same spot of the frame
    // picture however it is stretched.
    closeButton_->setPosition(
        {f.maxX() - frame_->getScaleX() * 66, f.maxY() - frame_->getScaleY() * 42});
  } else {
    closeButton_->setAnchorPoint({1, 1});
    closeButton_->setPosition({f.maxX() - 5, f.maxY()});
  }
}

void ZFSnapshotLayer::placePhoto(engine::Size picture, bool landscape) {
  engine::Rect f = frame_->boundingBox();
  // In landscape the photo fills 77.5 % of the visible height: 1600 pixels on a height of 800 are
  // scaled by 0.3875 to 620. In portrait it fills 80 % of the visible width.
  float scale = landscape ? visibleSize().height / picture.height * 0.775f
                          : visibleSize().width / picture.width * 0.8f;
  photo_->setScale(scale);
  photo_->setAnchorPoint({0.5f, 1});
  // In landscape 40 % of the spare height goes above the photo: a frame of 800 and a photo of 620
  // leave 72 above and 108 below. In portrait the top margin is taken from the widths, half of
  // what the photo leaves free of the frame less 16 frame units.
  float top = landscape
                  ? f.maxY() - (f.size.height - picture.height * scale) * 0.4f
                  : f.maxY() - (f.size.width - frame_->getScaleX() * 16 - picture.width * scale) * 0.5f;
  photo_->setPosition({windowSize().width / 2, top});
}

// Midway between the photo's bottom and a line 34 frame units above the frame's bottom; a single
// button at the photo's right edge, several spread with equal gaps over the photo's width.
void ZFSnapshotLayer::placeButtons() {
  if (buttons_.empty()) return;
  engine::Rect f = frame_->boundingBox();
  engine::Rect p = photo_->boundingBox();
  float y = (p.minY() + f.minY() + frame_->getScaleY() * 34) / 2;
  if (buttons_.size() == 1) {
    float w = buttons_.front()->boundingBox().size.width;
    buttons_.front()->setPosition({p.maxX() - w / 2 - 20, y});
    return;
  }
  float widths = 0;
  for (QVSprite* button : buttons_) widths += button->boundingBox().size.width;
  // Three buttons of 100 under a photo 600 wide leave gaps of 300 / 4 = 75, with centres at 125,
  // 300 and 475 from its left edge. Buttons marked hidden are counted too and keep their place in
  // the row.
  float gap = (p.size.width - widths) / static_cast<float>(buttons_.size() + 1);
  float edge = p.minX();
  for (QVSprite* button : buttons_) {
    float w = button->boundingBox().size.width;
    button->setPosition({edge + gap + w / 2, y});
    edge += gap + w;
  }
}

// Scaled down when the frame is wider or taller than the visible area; else full size, also after
// an earlier picture needed less.
void ZFSnapshotLayer::fitIntoVisibleArea() {
  engine::Rect f = frame_->boundingBox();
  engine::Size visible = visibleSize();
  if (visible.width < f.size.width) {
    // A frame 1250 wide on a visible width of 1000 scales the whole layer, buttons included, to
    // 0.8.
    setScale(visible.width / f.size.width);
  } else if (f.size.height > visible.height) {
    setScale(visible.height / f.size.height);
  } else {
    setScale(1);
  }
}

// --- Flash and controls ---

void ZFSnapshotLayer::playCameraEffect() {
  if (!flash_) {
    flash_ = engine::Sprite::create(kFlashFile);
    if (!flash_) {
      // Without the flash picture no action would ever bring the controls back, so they are shown
      // right away.
      setControlVisibleEnabled(true);
      return;
    }
    flash_->setPosition({windowSize().width / 2, windowSize().height / 2 - getPositionY()});
    flash_->setScale(5);
    addChild(flash_, kFlashZOrder);
  }
  // Frame, photo and buttons stay hidden and disabled during the flash, and the callback at the
  // end of the sequence turns them on.
  setControlVisibleEnabled(false);
  // A show during a running flash starts it over; the old sequence would reveal the controls too
  // early.
  flash_->stopAllActions();
  flash_->setVisible(true);
  flash_->setOpacity(255);
  // The controls return 0.55 s after the start: 0.25 s of fading and 0.3 s of waiting.
  flash_->runAction(engine::Sequence::create(
      engine::FadeOut::create(0.25f), engine::Hide::create(), engine::DelayTime::create(0.3f),
      engine::CallFunc::create([this] { onCameraEffectEnded(); })));
}

bool ZFSnapshotLayer::saveToGallery(const char* album) {
  if (QVUtils::saveLastScreenShotToSystemAlbum(album, true).empty()) return false;
  showSaved();
  return true;
}

void ZFSnapshotLayer::showSaved() {
  if (!saved_) {
    saved_ = engine::Sprite::create(kSavedFile);
    if (!saved_) return;
    addChild(saved_, kSavedZOrder);
  }
  engine::Rect p = photo_->boundingBox();
  saved_->setPosition({p.midX(), p.midY()});
  saved_->stopAllActions();
  saved_->setVisible(true);
  saved_->setOpacity(255);
  saved_->setScale(0.2f);
  saved_->runAction(engine::Sequence::create(
      engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1)), engine::DelayTime::create(1),
      engine::FadeOut::create(0.3f), engine::Hide::create()));
}

void ZFSnapshotLayer::onCameraEffectEnded() { setControlVisibleEnabled(true); }

void ZFSnapshotLayer::setControlVisibleEnabled(bool on) {
  setEnabled(on, true);
  if (closeButton_) {
    closeButton_->setEnabled(on, true);
    closeButton_->setVisible(on);
  }
  for (QVSprite* button : buttons_) {
    button->setEnabled(on, true);
    // A button marked hidden stays invisible even when the others are revealed.
    button->setVisible(on && !markedHidden(button));
  }
  frame_->setVisible(on);
  photo_->setVisible(on);
}

void ZFSnapshotLayer::hide(bool notify) {
  setVisible(false);
  if (flash_) {
    flash_->stopAllActions();  // its end would show the controls again
    flash_->setVisible(false);
  }
  if (saved_) {
    saved_->stopAllActions();
    saved_->setVisible(false);
  }
  setControlVisibleEnabled(false);
  letPhotoGo();
  Callback callback = callback_;  // the owner may drop this layer from inside the callback
  if (notify && closeButton_ && callback) callback(closeButton_);
}

// A closed photo is not shown or shared again: its pixels and its texture are let go.
void ZFSnapshotLayer::letPhotoGo() {
  photo_->setTexture(nullptr);
  QVUtils::releaseLastScreenShot();
}

void ZFSnapshotLayer::onButtonClick(engine::Node* node, void*) {
  // Hides without notifying, because the callback below already reports this click; with true it
  // would run twice.
  if (node->getTag() == kCloseButtonTag) hide(false);
  Callback callback = callback_;
  if (callback) callback(node);
}

}  // namespace zf
