#pragma once

#include <fstream>
#include <string>

#include "characters/PeopleModel.h"
#include "framework/QVLayer.h"
#include "framework/layout/QVLayerJson.h"
#include "tools/base/ToolRoom.h"

namespace mibbo::testing {

// A room of the least a tool needs: an empty layout of the design size with the patient in its
// middle, no plates, and counts of what the tools asked of it.
class FakeToolRoom : public QVLayer, public ToolRoom {
 public:
  // An empty layout file for the room, written into folder.
  static std::string writeLayout(const std::string& folder) {
    std::string path = folder + "/fake_room.json";
    std::ofstream(path) << R"({"widgetTree":{"classname":"Panel","children":[],"options":{)"
                           R"("classname":"Panel","name":"root","width":1024,"height":768,)"
                           R"("anchorPointX":0.5,"anchorPointY":0.5,"x":512,"y":384}}})";
    return path;
  }
  static FakeToolRoom* create(const std::string& layoutPath, const std::string& model) {
    return engine::createAutoreleased<FakeToolRoom>(layoutPath, model);
  }
  bool init(const std::string& layoutPath, const std::string& model) {
    if (!QVLayer::init()) return false;
    layout_ = QVLayerJson::create(layoutPath);
    patient_ = PeopleModel::create(model);
    if (!layout_ || !patient_) return false;
    addChild(layout_);
    patient_->setPosition({512, 384});
    layout_->addChild(patient_);
    return true;
  }

  PeopleModel* getModel() const override { return patient_; }
  QVLayerJson* getLayout() const override { return layout_; }
  engine::Node* getRoomNode() override { return this; }
  QVSprite* getPlate(int) const override { return nullptr; }
  void setAllPlateDisable() override {
    platesEnabled = false;
    ++platesShut;
  }
  void setAllPlateEnable() override { platesEnabled = true; }
  bool arePlatesEnabled() const override { return platesEnabled; }
  void sceneZoomIn() override { zoomedIn = true; }
  void sceneZoomOut() override { zoomedIn = false; }
  bool isSceneZoomIn() const override { return zoomedIn; }
  void playRecordAni() override { ++records; }
  void checkIsFinishAllCure() override { ++cureReports; }

  bool platesEnabled = true;
  int platesShut = 0;
  bool zoomedIn = false;
  int records = 0;
  int cureReports = 0;

 private:
  QVLayerJson* layout_ = nullptr;
  PeopleModel* patient_ = nullptr;
};

}  // namespace mibbo::testing
