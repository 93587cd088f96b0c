#pragma once

namespace engine {
class Node;
}
class PeopleModel;
class QVLayerJson;
class QVSprite;

// What a tool asks of the room it is used in: the patient, the room's layout (where the tool's
// icon rests on its plate), the plates, the zoom of the scene and the cure count. The treatment room
// is the one in the game; tests may give a tool a smaller one.
class ToolRoom {
 public:
  static constexpr int kPlateCount = 6;

  virtual ~ToolRoom() = default;
  virtual PeopleModel* getModel() const = 0;
  virtual QVLayerJson* getLayout() const = 0;
  // The room's own node, in the running scene: the parent of popups and bars that sit over the
  // layout, and the runner of timed steps.
  virtual engine::Node* getRoomNode() = 0;
  virtual QVSprite* getPlate(int plate) const = 0;  // 1 ... kPlateCount; null without one
  virtual void setAllPlateDisable() = 0;
  virtual void setAllPlateEnable() = 0;
  virtual bool arePlatesEnabled() const = 0;
  virtual void sceneZoomIn() = 0;
  virtual void sceneZoomOut() = 0;
  virtual bool isSceneZoomIn() const = 0;
  virtual void playRecordAni() = 0;  // the case record notes a cure
  // A tool reported its cure: the room counts the completed plates and finishes when all are.
  virtual void checkIsFinishAllCure() = 0;
};
