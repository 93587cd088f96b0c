#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/QVLayer.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine
class QVSprite;

namespace zf {

// Shows a screenshot in a photo frame with a camera flash, a row of share buttons under the
// picture and a close button (tag 3104) on the frame. The owner adds the buttons and handles their
// clicks; the layer lays them out, swallows every touch in the window while visible (priority
// -127, so the buttons need -128 or less) and hides itself on close.
//
// A listed button that was hidden when the layer first entered the scene stays hidden whenever the
// controls are shown (its userData2 slot holds 1 visible or 2 hidden).
class ZFSnapshotLayer : public QVLayer {
 public:
  static constexpr int kCloseButtonTag = 3104;
  static constexpr int kTouchPriority = -127;
  static constexpr int kFlashZOrder = 10010;
  static constexpr const char* kFrameFile = "snapshotBg.png";
  static constexpr const char* kFlashFile = "snapshotEffect.png";
  static constexpr const char* kSavedFile = "snapshotSaved.png";
  static constexpr int kSavedZOrder = 10011;
  static constexpr float kSavedSeconds = 1.6f;  // pop in, stay, fade out

  using Callback = std::function<void(engine::Node* sender)>;

  // Null when the frame picture cannot be loaded.
  static ZFSnapshotLayer* create() { return engine::createAutoreleased<ZFSnapshotLayer>(); }
  bool init() override;
  void onEnter() override;

  template <class T>
  void setOnButtonClick(T* target, void (T::*callback)(engine::Node*)) {
    callback_ = {};
    if (!target || !callback) return;
    callback_ = [target, callback](engine::Node* sender) { (target->*callback)(sender); };
  }
  // Placed at (x, y) unless both are 0 (show lays the buttons out anyway). selectedSuffix and
  // selectedFile may be null; with both the pressed picture replaces the highlight.
  QVSprite* addButton(const char* file, int tag, float scale, float x, float y,
                      const char* selectedSuffix, const char* selectedFile, int priority);

  // Captures node (rect in design units; empty = the visible area) and shows the picture.
  void snapShow(engine::Node* node, const engine::Rect& rect, bool flash, bool scaleToDevice);
  void snapShow(engine::Node* node, bool flash, bool scaleToDevice);
  void snapShow(const std::string& file, bool flash);
  // Lays the picture out and shows it; nothing for a null texture.
  void show(engine::Texture2D* texture, bool flash);
  // The photo is let go (its pixels and texture); notify: the callback then sees the close
  // button, if there is one.
  void hide(bool notify);

  // Saves the last snapshot (JPEG) into the gallery's album; once it is there, a "saved" badge
  // pops over the photo for kSavedSeconds. False when it could not be saved.
  bool saveToGallery(const char* album);
  void showSaved();
  engine::Sprite* getSavedBadge() const { return saved_; }

  void onButtonClick(engine::Node* node, void* data);
  void setControlVisibleEnabled(bool on);
  void playCameraEffect();
  void onCameraEffectEnded();
  void setScaleToHeight(float scale) { scaleToHeight_ = scale; }
  void setScaleToWidth(float scale) { scaleToWidth_ = scale; }
  float getScaleToHeight() const { return scaleToHeight_; }
  float getScaleToWidth() const { return scaleToWidth_; }

  engine::Sprite* getFrame() const { return frame_; }
  engine::Sprite* getPhoto() const { return photo_; }
  engine::Sprite* getFlash() const { return flash_; }
  QVSprite* getCloseButton() const { return closeButton_; }
  const std::vector<QVSprite*>& getButtons() const { return buttons_; }

 private:
  void placeFrame(engine::Size picture, bool landscape);
  void placeCloseButton(bool landscape);
  void placePhoto(engine::Size picture, bool landscape);
  void placeButtons();
  void fitIntoVisibleArea();
  static bool markedHidden(const QVSprite* button);
  void letPhotoGo();

  engine::Sprite* frame_ = nullptr;  // children
  engine::Sprite* photo_ = nullptr;
  engine::Sprite* flash_ = nullptr;  // made on first use
  engine::Sprite* saved_ = nullptr;  // made on first use
  QVSprite* closeButton_ = nullptr;
  std::vector<QVSprite*> buttons_;   // children, in the order added
  Callback callback_;                // bound to the owner, which holds this layer
  float scaleToWidth_ = 1;           // visible width / frame width
  float scaleToHeight_ = 1;          // visible height / frame height
};

}  // namespace zf
