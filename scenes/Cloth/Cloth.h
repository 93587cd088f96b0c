#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "framework/QVLayer.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class Mibbo;
class QVLayerJson;
class QVSprite;
namespace zf {
class ZFSnapshotLayer;
class ZFToolbar;
}  // namespace zf

// The dress-up room: the doctor in the middle, four category buttons that slide out a panel of
// nine item icons, and a random button. Tapping an icon, or dragging it onto the doctor, puts the
// item on or takes it off; the doctor keeps the choice in the saved settings. Back goes to the hall
// through the curtain. Times in seconds, positions in design units.
class Cloth : public QVLayer {
 public:
  static constexpr const char* kLayoutFile = "game/json/cloth.json";
  static constexpr int kNoCategory = -1;
  static constexpr int kCategoryCount = 4;
  static constexpr int kItemTagBase = 1000;  // an icon of slot i: 1000 + i
  static constexpr int kDragCopyTag = 999;
  static constexpr int kDragCopyZOrder = 10000;
  static constexpr float kFrameSeconds = 0.3f;
  static constexpr float kDragThreshold = 10;  // design units along x or y
  static constexpr int kBackKeyTag = 3103;
  static constexpr int kSnapshotCloseTag = 3104;
  static constexpr int kEmailTag = 102;
  static constexpr int kFacebookTag = 104;
  static constexpr int kPhotosTag = 110;

  static engine::Scene* scene();
  static Cloth* create() { return engine::createAutoreleased<Cloth>(); }
  bool init() override;
  void onEnter() override;

  // Category n = 1 ... 4: "hat", "head", "cloth", "item"; "" otherwise.
  static std::string categoryName(int category);

  // --- Handlers ---
  void onButtonClick(engine::Node* node, void* data);
  void onCloseClick(engine::Node* node, void* data);
  void onRandomClick(engine::Node* node, void* data);
  void onItemClick(engine::Node* node, void* data);
  bool onItemWillMoveTo(engine::Node* node, void* data);
  void onItemMoveEnded(engine::Node* node, void* data);
  void onBackClick(engine::Node* node, void* data);
  void onBackButtonClick(engine::Node* node);
  void onCameraClick(engine::Node* node, void* data);
  void onPhotoButtonClick(engine::Node* button);

  // --- Steps ---
  void loadFrameItems();
  void loadSelectedItems(QVSprite* icon);
  void setFrameButtonVisible(int category, bool visible);
  void onPlayOpenFrame();
  void onPlayCloseFrame();
  void screenShot();

  // --- What the room shows ---
  QVLayerJson* getLayout() const { return layout_; }
  Mibbo* getDoctor() const { return doctor_; }
  engine::Node* getDoctorLayer() const { return doctorLayer_; }
  int getCategory() const { return category_; }
  QVSprite* getBackButton() const { return back_; }
  QVSprite* getCameraButton() const { return camera_; }
  zf::ZFSnapshotLayer* getSnapshotLayer() const { return snapshot_; }
  QVSprite* getIcon(int slot) const;  // 1 ... 9 of the open panel, else null

 private:
  void initSceneJson(const std::string& path);
  void initMibboModel();
  void initFrameLayer();
  void initButtons();
  void initPhotoControls();
  QVSprite* moveToCorner(const std::string& key, float x);
  void setControlsVisible(bool visible);
  void shareByEmail();
  void moveDoctorTo(engine::Vec2 position);
  QVSprite* makeIcon(const std::string& file, QVSprite* slot, int tag);
  QVSprite* dragCopy(QVSprite* icon);
  void dropCopy(QVSprite* copy);
  bool isOnDoctor(QVSprite* copy) const;
  void randomDress(int category);

  QVLayerJson* layout_ = nullptr;
  QVLayer* itemPanel_ = nullptr;
  QVSprite* close_ = nullptr;
  QVSprite* back_ = nullptr;
  QVSprite* camera_ = nullptr;
  zf::ZFSnapshotLayer* snapshot_ = nullptr;
  engine::Node* doctorLayer_ = nullptr;
  Mibbo* doctor_ = nullptr;
  int category_ = kNoCategory;
  bool moveDoctor_ = true;
  engine::Vec2 panelOpen_;
  engine::Vec2 doctorHome_;
};
