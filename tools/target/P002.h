#pragma once

#include "tools/base/PBase.h"

namespace engine {
class ParticleSystem;
class ProgressTimer;
}  // namespace engine
class DiseaseSprite;
class QVSprite;
class ToolItemPopup;

// The ice bag for a fever. The tool dragged onto the fever on the forehead offers a list of ice
// bags; the chosen bag lies on the forehead while a bar fills in 3 seconds, the fever's glow fading
// and its particles shrinking with it. Then a tray rises, and the bag, pulsing, dragged into the
// tray slides away with it: the cure. Plates stay shut from the choice until the tray has the bag.
class P002 : public PBase {
 public:
  enum Stage { kFever = 0, kCooling = 1, kBagOut = 2, kCured = 3 };
  static constexpr const char* kBone = "fever";
  static constexpr float kCoolSeconds = 3;
  static constexpr int kProgressBarTag = 1;     // in the layout's "progress" panel
  static constexpr float kListCloseSeconds = 0.6f;

  static P002* create() { return engine::createAutoreleased<P002>(); }

  int getToolNo() const override { return 2; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;

  void onBagTouchAble(engine::Node* node, void* data);
  bool onBagWillMoveTo(engine::Node* node, void* data);
  void onBagTouchEnded(engine::Node* node, void* data);

  int getStage() const { return stage_; }
  DiseaseSprite* getFeverMark() const { return anchor_; }
  QVSprite* getFeverPicture() const { return feverPicture_; }
  engine::ParticleSystem* getFeverParticles() const { return feverParticles_; }
  ToolItemPopup* getBagList() const { return bagList_; }
  QVSprite* getBag() const { return bag_; }
  QVSprite* getTray() const { return tray_; }
  engine::ProgressTimer* getProgressBar() const { return progressBar_; }

 protected:
  bool platesShutOnTheWayHome() const override { return true; }
  engine::Node* findTarget() override;
  void onTargetReached(engine::Node* target) override;
  engine::Node* tipTarget() override;
  engine::Vec2 heldOffset() const override { return {-20, 20}; }
  bool opensPlatesWhenRestored() const override { return stage_ == kFever || stage_ == kCured; }

 private:
  void initTray();
  void initProgress();
  void onBagChosen(QVSprite* item);
  void onListClosed();
  void placeBag(const std::string& file);
  void startCooling();
  void cool(float dt);
  void showCooling(float done);  // 0 ... 1
  void finishCooling();
  void pulseBag();
  void intoTray();

  DiseaseSprite* anchor_ = nullptr;             // on the patient; null without the bone
  QVSprite* feverPicture_ = nullptr;            // on the anchor
  engine::ParticleSystem* feverParticles_ = nullptr;  // on the anchor
  float particleStartSize_ = 0;
  float particleEndSize_ = 0;
  ToolItemPopup* bagList_ = nullptr;            // in the room
  QVSprite* tray_ = nullptr;                    // on the room's layout
  QVLayer* progress_ = nullptr;                 // on the room's layout
  engine::ProgressTimer* progressBar_ = nullptr;
  QVSprite* bag_ = nullptr;                     // on the patient, then in the tray
  float cooledSeconds_ = 0;
  Stage stage_ = kFever;
};
