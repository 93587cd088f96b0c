#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/base/Geometry.h"
#include "framework/QVLayer.h"
#include "tools/base/ToolLayout.h"
#include "tools/base/ToolTouch.h"
#include "tools/parts/FadingMarks.h"

namespace engine {
class Action;
class Node;
class ParticleSystem;
class ProgressTimer;
class Touch;
namespace skeleton {
class Bone;
}
}  // namespace engine
class DiseaseSprite;
class PeopleModel;
class QVLayerJson;
class QVSprite;
class ToolRoom;

// The base of every treatment tool. The tool object itself never enters the scene: its icon (the
// "icon" layer of its layout "game/json/pNN.json") is moved into the treatment room's layout and
// rests on the tool's plate; the room forwards the plate's touches to the tool, which moves the
// icon itself and plays its touch game on the patient. When the cure is done the tool reports it
// once (playFinishAllTreatAni) and the room counts the completed plates.
//
// The plate's touches run one life cycle: pick up (the icon lifts, takes its held pose under the
// finger + heldOffset, the patient holds still, the scene zooms in for zoomsWhileHeld, the tip
// arrow points at tipTarget; onPickedUp), each move while held (onHeldMove), the finger lifted
// (onDrop) and the glide home (onToolRestored once the icon rests). By default a move reaches the
// target the hot spot meets (findTarget: the plates shut, the icon stops, onTargetReached), or
// else the icon follows the finger and the mark under the hot spot is rubbed (markUnder, rub);
// the finger lifted reaches dropTarget or lets the tool go home. A tool's touch game is the hooks
// it fills in; the marks it cures by strokes are its getMarks().
class PBase : public QVLayer, public ToolLayout {
 public:
  using MoveStatus = int;  // 0 resting; no tool sets another value

  static constexpr int kIconZOrder = 6;
  static constexpr int kHeldZOrder = 100;  // the icon (or a part) in the finger, over the room
  static constexpr float kGlideSeconds = 0.3f;
  static constexpr float kPickUpSeconds = 0.1f;
  static constexpr const char* kTipFile = "game/ui/arrowBig.png";
  static constexpr int kTipZOrder = 1000;
  static constexpr int kCureParticlesZOrder = 300;  // the particles of a cure over the patient
  static constexpr int kPatientMarkZOrder = 130;    // a mark on the patient, over its pictures
  // How far around a target a hot spot still reaches it, so a rough drop lands.
  static constexpr float kRoughDrop = 20;

  static constexpr engine::Vec2 kTipOffset{40, 40};  // the tip arrow's point: up and right of its target

  bool init() override;  // resting, not completed, the tool's sounds preloaded
  ~PBase() override;

  virtual MoveStatus getMoveStatus() const { return moveStatus_; }
  virtual void setMoveStatus(MoveStatus status) { moveStatus_ = status; }
  virtual bool getIsCompleted() const { return isCompleted_; }
  virtual void setIsCompleted(bool completed) { isCompleted_ = completed; }
  virtual engine::Vec2 getStartPoint() const { return startPoint_; }
  virtual void setStartPoint(engine::Vec2 point) { startPoint_ = point; }
  virtual int getPlateNumber() const { return plateNumber_; }
  virtual void setPlateNumber(int plate) { plateNumber_ = plate; }
  virtual void onToolRestored(engine::Node*) {}
  virtual int getToolNo() const = 0;
  // Builds the icon on the plate and the tip arrow; false when the tool's layout has no icon.
  virtual bool initTool(ToolRoom* room);
  virtual void initDisease() {}
  // node is the plate; the room calls these only while the tool's icon is enabled.
  virtual void onToolTouchAble(engine::Node* node, const ToolTouch& touch);  // pickUp, or the tap
  virtual bool onToolWillMoveTo(engine::Node* node, const ToolTouch& touch);  // onHeldMove
  virtual void onToolTouchEnded(engine::Node* node, const ToolTouch& touch);  // onDrop
  bool isHeld() const { return held_; }
  // The marks the tool cures by strokes; the last one cured reports the cure and lets go.
  FadingMarks& getMarks() { return marks_; }
  const FadingMarks& getMarks() const { return marks_; }

  // --- For the tools ---
  void restoreToolStatus(engine::Node* node, float duration);
  void restoreToolStatus(engine::Node* node) { restoreToolStatus(node, kGlideSeconds); }
  // part (the icon, or a part a tool lets the finger move) stops and glides back to its saved
  // place, turn and scale in seconds, disabled on the way; then it takes its saved z-order again,
  // is enabled and `then` runs.
  static void glideBack(QVBase* part, float seconds, std::function<void()> then = {});
  void showTip(engine::Vec2 point);            // patient space
  void showTipInScene(engine::Vec2 point);     // room layout space
  void showTip(engine::Vec2 point, engine::Node* parent);
  void hideTip();
  // A tip arrow of the tool's look, turned and hidden, for a part that points on its own; null
  // without the picture.
  static QVSprite* makeTipArrow();
  void playFinishOneTreatAni(engine::Vec2 point);  // patient space
  void playFinishOneTreatAni(engine::Node* node);
  void playFinishAllTreatAni(engine::Vec2 point);  // patient space; the cure report
  void playPlateCorrectAni();
  static void layerChange(engine::Node* node, engine::Node* newParent);
  std::vector<engine::skeleton::Bone*> findBones(const std::string& prefix) const;
  static std::string getFrameNameBySpriteName(const std::string& name);
  void loadEffect();

  QVLayer* getIcon() const { return icon_; }
  // The tool's working point, the node that must reach its target: hotSpotOf the icon.
  virtual engine::Node* getHotSpot() const { return hotSpotOf(icon_); }
  // holder's child tagged kHotSpotTag, else holder itself (null for null).
  static engine::Node* hotSpotOf(engine::Node* holder);
  engine::Node* getRestMark() const { return restMark_; }
  QVSprite* getTipArrow() const { return tipArrow_; }
  QVLayerJson* getToolLayout() const { return toolLayout_; }
  ToolRoom* getRoom() const { return room_; }
  PeopleModel* getModel() const;
  // A touch's location in the space of node's parent.
  static engine::Vec2 touchInParent(engine::Node* node, const engine::Touch* touch);
  // The platform touch of the framework's drag callbacks on a tool's own nodes (a QVTouchEvent).
  static engine::Touch* touchOfEvent(void* event);
  // The world rectangle of a node's content (framework nodes) or bounding box (other nodes).
  static engine::Rect worldRect(engine::Node* node);
  // Where a hot spot reaches a target of the given world rectangle: the rectangle grown about its
  // middle to at least a fingertip (kFingertip) each way, then by kRoughDrop on every side.
  static engine::Rect reachArea(const engine::Rect& target);
  static bool reaches(const engine::Rect& spot, const engine::Rect& target) {
    return spot.intersectsRect(reachArea(target));
  }
  // a (a hot spot, a held part) reaches b (its target); false for null.
  static bool touching(engine::Node* a, engine::Node* b);
  static engine::Vec2 worldPosition(engine::Node* node);  // its position in world space
  engine::Vec2 positionInRoom(engine::Node* node) const;  // in the room's layout space
  // A left-to-right bar, full, in place of parent's child sprite of the tag (same place, anchor,
  // scale, rotation and z-order; the sprite is removed). Null without such a sprite.
  static engine::ProgressTimer* replaceByBar(engine::Node* parent, int tag);
  // A particle system at point in parent's space that stops emitting after seconds (for ever when
  // 0) and removes itself once its last particle is gone; null when it cannot be made.
  static engine::ParticleSystem* addParticles(const char* file, engine::Node* parent, engine::Vec2 point,
                                              int zOrder, float seconds = 0);

 protected:
  PBase() : PBase(0) {}
  // markFloor: the marks (getMarks) are cured at this strength or below.
  explicit PBase(float markFloor);

  // --- Hooks of the life cycle ---
  virtual engine::Vec2 heldOffset() const { return {}; }  // icon position minus finger
  // Where the held icon follows a finger at `finger` (the icon's parent space): + heldOffset.
  virtual engine::Vec2 heldPosition(engine::Vec2 finger) const { return finger + heldOffset(); }
  virtual int heldZOrder() const { return kHeldZOrder; }
  virtual const char* heldPoseKey() const { return kPoseKey; }
  virtual bool zoomsWhileHeld() const { return false; }
  virtual bool holdsPatientStill() const { return true; }  // no special gestures while held
  // A tool tapped on its plate, never held: the plate's touch lifts it (liftFromPlate) and calls
  // onTapped in place of the pick-up; moves and the lifted finger do nothing.
  virtual bool isTappedNotHeld() const { return false; }
  virtual void onTapped() {}
  // Where the tip arrow points once the tool is picked up (kTipOffset off it, in its parent), or
  // null; the first listed mark by default.
  virtual engine::Node* tipTarget();
  virtual void showPickUpTip();  // the tip at tipTarget
  virtual void onPickedUp() {}
  // A move while held: findTarget reached, or followFinger and rubUnderHotSpot.
  virtual void onHeldMove(const ToolTouch& touch);
  // The finger lifted: dropTarget reached, or letGo (letGoWithPlatesShut for platesShutOnTheWayHome).
  virtual void onDrop();
  virtual void onLetGo() {}
  // The target the hot spot reaches while held (checked before the icon follows the finger), or null.
  virtual engine::Node* findTarget() { return nullptr; }
  // The target under the hot spot when the finger lifts, or null.
  virtual engine::Node* dropTarget() { return nullptr; }
  // The icon is disabled and the plates shut (reach); the tool treats the target.
  virtual void onTargetReached(engine::Node*) {}
  // The listed mark that the hot spot's world rectangle meets; null for none.
  virtual engine::Node* markUnder(const engine::Rect& hotSpot) { return marks_.markAt(hotSpot); }
  virtual void rub(engine::Node*) {}  // the hot spot is over this mark (on every move while held)
  virtual void rubNothing() {}        // the hot spot is over no mark
  // Let go without a target, the plates stay shut until the icon rests on its plate.
  virtual bool platesShutOnTheWayHome() const { return false; }
  // Whether the plates open when the icon rests on its plate (before onToolRestored).
  virtual bool opensPlatesWhenRestored() const { return platesShutOnTheWayHome(); }

  // --- Steps ---
  void pickUp(const ToolTouch& touch);
  // No longer held: onLetGo, the tip pulsing once more where the tool works (none once cured), the
  // zoom out, the patient free and reacting where the tool was let go on it, the glide home.
  void letGo();
  void letGoWithPlatesShut();  // the plates stay shut until the icon rests (onToolRestored)
  // No longer held: the plates shut, the icon disabled and stopped, the tip hidden; onTargetReached.
  void reach(engine::Node* target);
  void glideHome() { restoreToolStatus(icon_); }
  // The mark under the hot spot is rubbed (rub), or rubNothing.
  void rubUnderHotSpot();
  // The cure report at the mark, then letGo.
  void reportCure(engine::Node* lastMark);
  // A mark on the patient following bone at z-order z; null when the picture cannot be loaded.
  DiseaseSprite* addMark(const std::string& picture, const std::string& bone, int z);
  engine::Vec2 inPatient(engine::Node* node) const;  // the node's position in the patient's space
  // The icon moves to a point of the room's layout in the given seconds.
  void moveIconTo(engine::Vec2 roomPoint, float seconds);
  void setHeld(bool held) { held_ = held; }
  // The patient may play its special gestures again.
  void releasePatient();
  // The patient reacts (a blink, a giggle, a wince) when the hot spot is let go on its body.
  void reactToDrop();
  // The rest mark hides and the pick-up sound plays.
  void liftFromPlate();
  void initTip();
  // The usual pick-up: liftFromPlate, then the icon in front at zOrder, turning to the scale and
  // rotation of the tool layout's node poseKey (unchanged without it) in 0.1 s while it moves to
  // the touch + offset.
  void pickUpIcon(const ToolTouch& touch, const char* poseKey, engine::Vec2 offset, int zOrder);
  // The icon to its heldPosition for the touch.
  void followFinger(const ToolTouch& touch);
  // node turns to the scale and rotation of the tool layout's node poseKey in seconds (keeping its
  // own without that node), moving to `to` meanwhile when given.
  void takePose(engine::Node* node, const char* poseKey, float seconds,
                std::optional<engine::Vec2> to = std::nullopt) const;
  // Runs an action on the tool object itself: it is never in the running scene, so its actions
  // start paused unless resumed.
  void runOnTool(engine::Action* action);
  // Calls step after seconds, on the tool object.
  void callLater(float seconds, std::function<void()> step);

 private:
  MoveStatus moveStatus_ = 0;
  bool isCompleted_ = false;
  bool held_ = false;
  engine::Vec2 startPoint_;
  int plateNumber_ = 0;
  engine::Node* restMark_ = nullptr;  // a child of the icon
  ToolRoom* room_ = nullptr;          // the room owns the tool
  QVLayer* icon_ = nullptr;           // a child of the room's layout
  QVSprite* tipArrow_ = nullptr;      // retained: it moves between parents
  QVLayerJson* toolLayout_ = nullptr; // retained
  FadingMarks marks_;
};
