#pragma once

#include <array>
#include <string>

#include "framework/QVLayer.h"

namespace engine {
class Node;
class ParticleSystem;
class ProgressTimer;
class Scene;
}  // namespace engine
class QVLayerJson;
class QVSkeletonAnimation;
class QVSprite;
namespace zf {
class ZFToolbar;
}  // namespace zf

// The hospital's six levels as a path: a picture per level, the line that has reached the current
// level, the hearts each level needs, the bar of all hearts towards the top level. When the hearts
// reach further levels the climb plays (the line runs on, the new levels light up, the highest one
// comes alive with a cheer). The scene records the level reached ("nextLevel" and the pending
// flag) when it is built; the hall commits it. Reset, after a question, restarts at level 1 with
// no hearts. Times in seconds, positions in the layout's design units.
class Upgrade : public QVLayer {
 public:
  static constexpr int kTopLevel = 6;
  static constexpr int kBackKeyTag = 3103;
  static constexpr const char* kLayoutFile = "game/json/upgrade.json";
  static constexpr int kNoLevel = -1;

  static engine::Scene* scene();
  static Upgrade* create() { return engine::createAutoreleased<Upgrade>(); }
  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  // --- Building ---
  void initSceneJson(const std::string& file);
  void initLineProgressBar();
  void initHeartProgressBar();
  void initWithLevel();
  float getLinePercentageWithLevel(int level) const;

  // --- The climb and the living hospital ---
  void playLevelUpAni();
  void roomVisibleChange(const std::string& levelText);
  void playRoomAni(int level);
  void playCheerAni(engine::Node* node);
  void playCheerAni(engine::ParticleSystem* particles);
  void playHosipitalIdleAni(QVSkeletonAnimation* node);
  void playIdleAni(QVSkeletonAnimation* node);
  void onSkeletonCompleted(QVSkeletonAnimation* node, int track);

  // --- Buttons ---
  void onBackButtonClick(engine::Node* node, void* data);
  void onToolbarClick(engine::Node* sender);  // the back key
  void onResetButtonClick(engine::Node* node, void* data);
  void onYesClickCallBack(engine::Node* node, int answer);
  void resetGame();

  // --- What the scene shows ---
  QVLayerJson* getLayout() const { return layout_; }
  engine::ProgressTimer* getLineBar() const { return lineBar_; }
  engine::ProgressTimer* getHeartBar() const { return heartBar_; }
  engine::ProgressTimer* getLinePiece(int level) const;  // the filling piece of a new level
  QVSkeletonAnimation* getHospital() const { return hospital_; }
  int getTargetLevel() const { return targetLevel_; }
  // The doctor's voice the hospital asked for: a sound id, or the text of a random group.
  const std::string& getLastVoice() const { return lastVoice_; }
  zf::ZFToolbar* getToolbar() const { return toolbar_; }

 private:
  static int heartNeed(int level);   // 0 for a level the catalogue lacks
  static int reachedLevel();         // the highest level above the current one the hearts reach
  void goBack();
  void showLevelNeeds();
  void showReachedLevel(int level);  // picture without "_", hearts and count hidden
  void hideNeedOf(int level);
  void runLineTo(int level, int step);
  void fillLinePiece(int level, int step);
  void lightPoint(int level, int step);
  engine::ProgressTimer* barInPlaceOf(QVSprite* sprite, engine::Vec2 rate) const;
  void addParticles(const std::string& file, engine::Node* at, int zOrder);
  QVSprite* spriteOf(const std::string& key) const;

  QVLayerJson* layout_ = nullptr;  // children of the scene layer, not retained
  engine::ProgressTimer* lineBar_ = nullptr;
  engine::ProgressTimer* heartBar_ = nullptr;
  std::array<engine::ProgressTimer*, kTopLevel + 1> pieces_{};  // by level; 0 unused
  QVSkeletonAnimation* hospital_ = nullptr;
  zf::ZFToolbar* toolbar_ = nullptr;
  int targetLevel_ = kNoLevel;
  std::string lastVoice_;
};
