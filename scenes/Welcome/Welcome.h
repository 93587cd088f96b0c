#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class QVLayer;
class QVLayerJson;
class QVSkeletonAnimation;
class QVSprite;
class QVSpritePList;
namespace zf {
class ZFModalDialog;
class ZFToolbar;
}  // namespace zf

// The title screen. On its first showing a short story plays: the car drives through the town,
// trees grow and houses fade in as it passes, the hospital builds itself, the logo flies in,
// Mibbo comes out and the play button spins in (final state at 10.5 s); a tap skips to the end
// once. Coming home from the hall it opens in the final state. Play fades to the hall; the
// standing car can be sent for another drive; the toolbar holds the info panel, the music switch
// and the back key. Times in seconds, positions in the layout's design units.
class Welcome : public engine::Layer {
 public:
  static constexpr int kTreeCount = 6;
  static constexpr int kInfoTag = 126;
  static constexpr int kMusicTag = 3102;
  static constexpr int kBackKeyTag = 3103;
  static constexpr int kToolbarPriority = -128;
  static constexpr float kIntroSeconds = 10.5f;  // until the car stops in front of the hospital

  static engine::Scene* scene();
  // The skeletons the title shows (data file, atlas file), read ahead by the splash.
  static std::vector<std::pair<std::string, std::string>> skeletonFiles();
  static Welcome* create() { return engine::createAutoreleased<Welcome>(); }
  bool init() override;
  void onExit() override;
  void onEnterTransitionDidFinish() override;
  void update(float dt) override;

  // --- Handlers ---
  void onSceneClick(engine::Node* node, void* data);
  void onCarLayerClick(engine::Node* node, void* data);
  void onClickPlayButton(engine::Node* node, void* data);
  void onClickParentsButton(engine::Node* node, void* data);
  void onButtonClick(engine::Node* sender);
  void onInfoDialogClick(engine::Node* node, void* data);
  void onLogoSkeletonComplete(QVSkeletonAnimation* node, int track);

  // --- Animation steps ---
  void playAnimation();
  void directToEnd();
  void playCloudAni();
  void playLogoAni();
  void playLogoIdleAni();
  void playMibboAni();
  void playHospitalAni();
  void playStartButtonAni();
  void playStartButtonIdleAni();
  void playBottomAni();
  void carAniStop();
  void playBGMusic();
  void restoreToolBarPosition();
  void playCarEffect();
  void playLogoFlyEffect();

  // --- What the scene shows ---
  QVLayerJson* getLayout() const { return layout_; }
  QVLayer* getCarLayer() const { return carLayer_; }
  QVSprite* getPlayButton() const { return play_; }
  QVSkeletonAnimation* getTree(int i) const { return trees_[i - 1]; }  // 1 ... 6
  QVSkeletonAnimation* getHospital() const { return hospital_; }
  QVSkeletonAnimation* getLogo() const { return logo_; }
  QVSkeletonAnimation* getDoctor() const { return doctor_; }
  QVSprite* getToolbarItem(int tag) const;
  zf::ZFModalDialog* getInfoDialog() const { return infoDialog_; }
  bool isMusicStarted() const { return musicStarted_; }
  bool isIntroRunning() const;  // until playBottomAni

 private:
  void initLayout();
  QVSkeletonAnimation* placeSkeleton(const std::string& name, const std::string& key);
  void initSkeletons();
  void dressDoctor();
  void initTrees();
  void initButtons();
  void initToolBar();
  QVSprite* addToolbarItem(const char* file, int tag, engine::Vec2 position, float scale,
                           engine::Vec2 anchor);
  void initInfoDialog();
  void hideBirds();
  void growTree(int i);
  void fadeInBuilding(int i, float delay);
  void driveCarAgain();
  engine::Vec2 carTarget(float dx) const;

  QVLayerJson* layout_ = nullptr;  // children of the scene layer, not retained
  QVSprite* play_ = nullptr;
  QVLayer* carLayer_ = nullptr;
  QVSkeletonAnimation* car_ = nullptr;
  QVSkeletonAnimation* doctor_ = nullptr;
  QVSkeletonAnimation* hospital_ = nullptr;
  QVSkeletonAnimation* stair_ = nullptr;
  QVSkeletonAnimation* logo_ = nullptr;
  std::array<QVSkeletonAnimation*, kTreeCount> trees_{};
  zf::ZFToolbar* toolbar_ = nullptr;
  zf::ZFModalDialog* infoDialog_ = nullptr;  // around the info panel
  QVSpritePList* infoPanel_ = nullptr;
  bool musicStarted_ = false;
};
