#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/PausableRoom.h"
#include "engine/base/RefPtr.h"
#include "framework/QVLayer.h"
#include "scenes/Complete/CompleteRoom.h"
#include "tools/base/ToolRoom.h"

namespace engine {
class Node;
class ProgressTimer;
class Scene;
}  // namespace engine
class Mibbo;
class PBase;
class PeopleModel;
class QVLayerJson;
class QVSkeletonAnimation;
class QVSprite;

// The treatment room: the patient of the story being treated on one of three beds, its six tools
// on six plates in two columns that fly in when the room opens, the zoom of the scene, the case
// record and, in the timed mode, a 200-second clock that takes a heart at 75 s, 150 s and 200 s.
// Plate touches go to the plate's tool while its icon is enabled; when all six tools have reported
// their cure the room cheers, the player's dressed doctor popping up from the bottom-left corner
// with its arms up, and opens the completion card.
class Treat : public QVLayer, public PausableRoom, public CompleteRoom, public ToolRoom {
 public:
  static constexpr int kTag = 100;  // scene and layer; the pause hook looks for it
  static constexpr const char* kLayoutFile = "game/json/treat.json";
  static constexpr float kClockSeconds = 200;
  static constexpr float kAlarmAfterSeconds = 190;
  static constexpr float kZoomScale = 1.3f;
  static constexpr float kFlyInOffset = 500;
  // The case record (and, in place of the completion card, a test) is another scene's card shown
  // over the room; without an opener the completion card is Complete's.
  using CardOpener = std::function<void(Treat*)>;
  static void setCompletionOpener(CardOpener opener);
  static void setCheckListOpener(CardOpener opener);

  static engine::Scene* scene();
  static Treat* create() { return engine::createAutoreleased<Treat>(); }
  bool init() override;
  ~Treat() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void cleanup() override;
  void update(float dt) override;

  // --- For the tools and the cards ---
  PeopleModel* getModel() const override { return patient_; }
  QVLayerJson* getLayout() const override { return layout_; }
  engine::Node* getRoomNode() override { return this; }
  int getStory() const { return story_; }
  void setAllPlateDisable() override;
  void setAllPlateEnable() override;
  bool arePlatesEnabled() const override { return platesEnabled_; }
  void sceneZoomIn() override;
  void sceneZoomOut() override;
  bool isSceneZoomIn() const override;
  void playRecordAni() override;
  void resetRecord();
  void checkIsFinishAllCure() override;
  static void layerChange(engine::Node* node, engine::Node* newParent);
  // A new tool of the number, built; null for a number without a tool class.
  static PBase* createToolByNo(int toolNo);
  void showComplete();
  // Milliseconds the clock has run: since its start while it runs, frozen once it stopped.
  std::int64_t getClockElapsed() const;
  bool isClockRunning() const { return clockRunning_; }
  const std::vector<engine::RefPtr<PBase>>& getTools() const { return tools_; }
  PBase* getToolOnPlate(int plate) const;  // 1 ... 6; null for an empty plate
  QVSprite* getPlate(int plate) const override;
  void setPauseMoment(std::int64_t milliseconds) override { pauseMoment_ = milliseconds; }
  std::int64_t getCureElapsedTime() const override { return getClockElapsed(); }
  float getClockPercentage() const override;  // 100 without a clock
  Mibbo* getCheeringDoctor() const { return doctor_; }  // null before the finish

  // --- Callbacks ---
  void onPlateTouchAble(engine::Node* node, void* data);
  bool onPlateWillMoveTo(engine::Node* node, void* data);
  void onPlateTouchEnded(engine::Node* node, void* data);
  void onBackClick(engine::Node* node, void* data);
  void onToolbarClick(engine::Node* sender);
  void onBackAnswer(engine::Node* node, int type);
  void onRecordClick(engine::Node* node, void* data);
  void onRecordTouchAble(engine::Node* node, void* data);
  void onRecordTouchEnded(engine::Node* node, void* data);
  bool onRecordWillMoveTo(engine::Node* node, void* data);

 private:
  void initLayout();
  void applyLevelLook();
  void initBackButton();
  void initToolbar();
  void initRecord();
  void placePlates();
  void setUpStory();
  void placePatient(const std::string& modelName);
  void setUpPlate(int plate, int toolNo);
  void dressBed(const std::string& modelName, const std::string& storyText);
  void startClock();
  void stopClock();
  void loseHeart(const char* key);
  void startAlarm();
  void prepareFlyIn();
  void flyIn();
  void glideHome(engine::Node* node, float delay, bool withSound);
  void playFinishSequence();
  void playCheer(int cheer);
  void popUpDoctor();
  void askBackQuestion();
  void playRoomMusic();
  engine::Node* iconOnPlate(int plate) const;

  int story_ = 0;
  QVLayerJson* layout_ = nullptr;          // a child
  PeopleModel* patient_ = nullptr;         // in the layout
  std::vector<engine::RefPtr<PBase>> tools_;
  QVSkeletonAnimation* record_ = nullptr;  // in the layout
  engine::Node* clockLayer_ = nullptr;
  engine::ProgressTimer* clockBar_ = nullptr;
  std::int64_t clockStart_ = 0;  // ms; the elapsed time once the clock stopped
  bool clockRunning_ = false;
  std::int64_t pauseMoment_ = 0;
  unsigned alarmSound_ = 0;
  bool alarmPlaying_ = false;
  bool platesEnabled_ = true;
  bool finishing_ = false;  // the finishing sequence is on its way
  Mibbo* doctor_ = nullptr;  // in the layout from the finish on
};
