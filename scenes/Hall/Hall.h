#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "framework/QVLayer.h"
#include "scenes/Hall/HallHearts.h"
#include "scenes/Prepare/PrepareHall.h"
#include "scenes/Task/TaskHall.h"

namespace engine {
class Node;
class ProgressTimer;
class Scene;
}  // namespace engine
namespace zf {
class ZFPopupMenu;
class ZFSnapshotLayer;
class ZFToolbar;
}  // namespace zf
struct HallFurniture;
class LevelUpModel;
class QVLayerJson;
class QVSkeletonAnimation;
class QVSprite;

// The hospital hall, the hub of the game: the waiting room furnished for the hospital level, the
// doctor at the counter, today's patients on their seats (waiting ones sigh when tapped and go to
// the case card; cured ones wave goodbye and pay their hearts into the heart counter), a hint
// arrow over a waiting patient, the attention marker on the task board, the doctor's thought
// bubble every third day, and the corner menu with home, music, photo and rating. The heart
// counter and the level rise live in HallHearts.
// Times in seconds, positions in the hall layout's design units.
class Hall : public QVLayer, public PrepareHall, public TaskHall {
 public:
  static constexpr int kHomeTag = 107;
  static constexpr int kBackKeyTag = 3103;
  static constexpr int kMenuTag = 3101;
  static constexpr int kMusicTag = 3102;
  static constexpr int kCameraTag = 109;
  static constexpr int kRateTag = 111;
  static constexpr int kSnapshotCloseTag = 3104;
  static constexpr int kFacebookTag = 104;
  static constexpr int kEmailTag = 102;
  static constexpr int kPhotosTag = 110;
  static constexpr int kArrowActionTag = 100;
  static constexpr int kSeatCount = 6;
  static constexpr int kStarCount = 5;
  static constexpr int kTopLevel = 6;
  static constexpr float kGiveUpFadeDelay = 0.6f;
  static constexpr float kGiveUpLeaveDelay = 1.1f;  // the group goes, the day may end
  static constexpr const char* kHallLayout = "game/json/hall.json";
  static constexpr const char* kUILayout = "game/json/ui.json";
  static constexpr const char* kStarFull = "game/hall/star_full.png";

  static engine::Scene* scene();
  static Hall* create() { return engine::createAutoreleased<Hall>(); }
  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  // --- What other scenes call ---
  void playGiveUpAni(engine::Node* patientNode) override;  // the patient's sick skeleton
  void playPatientArrowAni() override;
  void stopPatientArrowAni() override;
  void checkIsFinishTodayTreat();
  void changeExShow() override;

  // --- Heart counter ---
  void refreshHeartUI() override { hearts_.refresh(); }
  void playHeartAddEffect() override { hearts_.playAddEffect(); }
  engine::Node* getHeartNumber() const override { return hearts_.getHeartNumber(); }

  // --- What the heart counter and the level rise use ---
  // The piece of furniture in the look of the variant (0 hides it).
  void refurnish(const HallFurniture& piece, int variant);
  engine::Vec2 inHallLayout(engine::Node* node) const;
  static QVSkeletonAnimation* loadSkeleton(const std::string& folder, const std::string& file);
  static void showParticles(const char* file, engine::Node* at, engine::Vec2 offset, int zOrder);

  // --- Handlers ---
  void onHallLayoutClick(engine::Node* node, void* data);
  void onTaskClick(engine::Node* node, void* data);
  void onThoughtClick(engine::Node* node, void* data);
  void onDoctorClick(engine::Node* node, void* data);
  void onFurnitureClick(engine::Node* node, void* data);
  void onPatientClick(engine::Node* node, void* data);
  void onButtonClick(engine::Node* sender);
  void onFurnitureCompleted(QVSkeletonAnimation* node, int track);
  void onSickCompleted(QVSkeletonAnimation* node, int track);
  void onCuredCompleted(QVSkeletonAnimation* node, int track);
  void onDoctorCompleted(QVSkeletonAnimation* node, int track);
  void onMarkerCompleted(QVSkeletonAnimation* node, int track);

  // --- What the hall shows ---
  QVLayerJson* getHallLayout() const override { return hallLayout_; }
  QVLayerJson* getUILayout() const { return hearts_.getUILayout(); }
  QVSkeletonAnimation* getDoctor() const { return doctor_; }
  QVSkeletonAnimation* getMarker() const { return marker_; }
  engine::ProgressTimer* getHeartBar() const { return hearts_.getHeartBar(); }
  zf::ZFPopupMenu* getPopupMenu() const { return popupMenu_; }
  zf::ZFSnapshotLayer* getSnapshotLayer() const { return snapshotLayer_; }
  QVSprite* getCurrentArrow() const { return currentArrow_; }
  std::vector<QVSprite*> getArrows() const;
  // The patient's sick or cured skeleton on its seat; null when the patient is not in the hall.
  QVSkeletonAnimation* getPatient(const std::string& name) const;
  // The furniture skeleton shown for a skeleton piece, or null.
  QVSkeletonAnimation* getFurniture(const std::string& name) const;
  bool isGoodbyeVoicePlayed() const { return goodbyeVoicePlayed_; }

 private:
  void initHallLayout();
  void initFurniture(LevelUpModel* level);
  void applyPictureVariant(const std::string& key, int variant);
  QVSkeletonAnimation* applySkeletonVariant(const std::string& name, int variant, bool keepTapAreas,
                                            bool idle);
  void initTapAreas(const std::string& name, float tag);
  void initMenus();
  void initDoctor();
  void initPatients();
  void initMarker();
  QVSkeletonAnimation* seatPatient(const std::string& name, int seat, int story, bool cured);
  void addSickPatient(const std::string& name, QVSkeletonAnimation* skeleton);
  void forgetPatientGroup(const std::string& name);
  void playDoctorHappy();
  void playMibboThought();
  void jumpMarker();
  void takePhoto();
  void shareByEmail();
  void swapSkeleton(const std::string& name, int variant);

  QVLayerJson* hallLayout_ = nullptr;  // children of the hall (or below), not retained
  QVSkeletonAnimation* doctor_ = nullptr;
  QVSkeletonAnimation* marker_ = nullptr;
  zf::ZFSnapshotLayer* snapshotLayer_ = nullptr;
  zf::ZFPopupMenu* popupMenu_ = nullptr;
  zf::ZFToolbar* toolbar_ = nullptr;
  std::vector<engine::RefPtr<QVSprite>> arrows_;  // the hint arrows of the waiting patients
  QVSprite* currentArrow_ = nullptr;              // one of arrows_, running the hint
  engine::Vec2 currentArrowPosition_;
  int markerJumps_ = 0;
  bool goodbyeVoicePlayed_ = false;
  HallHearts hearts_{*this};
};
