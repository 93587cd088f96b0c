// Scenes put skeletons in the places of layout nodes; a layout without such a place (or no layout
// at all) must leave them with nothing they keep pointing at freed memory. Under the address
// sanitizer these runs fail on any such pointer.

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "engine/base/FileUtils.h"
#include "framework/layout/QVLayerJson.h"
#include "scenes/Hall/Hall.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/Roster.h"
#include "scenes/Treat/TreatStage.h"
#include "scenes/Welcome/Welcome.h"
#include "support/TemporaryFolder.h"

namespace {

using mibbo::testing::Seated;
using mibbo::testing::writeRoster;

class PlacedNodesTest : public mibbo::testing::TreatStage {
 protected:
  void SetUp() override {
    TreatStage::SetUp();
    standIn({"task", "title", "cloth", "upgrade", "treat", "hall", "middle"});
    QVUtils::canClick(0);
  }

  // The generated layout with the nodes of the keys renamed, found before the generated one.
  void layoutWithout(const std::string& layout, const std::vector<std::string>& keys) {
    // A layout that cannot be read becomes an empty text, so the first key fails the assertion
    // below.
    std::string text = engine::FileUtils::getInstance()->getFileData(layout).value_or("");
    for (const std::string& key : keys) {
      // The closing quote is part of the search, so "record" does not match "record_layer". Only
      // the first match is renamed.
      const std::string name = "\"name\": \"" + key + "\"";
      const std::size_t at = text.find(name);
      // An assertion in a helper leaves the helper only; the test that called it goes on.
      ASSERT_NE(at, std::string::npos) << key;
      // Renaming keeps the JSON valid and the node in its place, for example "ex" becomes
      // "ex-gone", so only the lookup by key fails.
      text.replace(at, name.size(), "\"name\": \"" + key + "-gone\"");
    }
    writeLayout(layout, text);
  }
  // Must run before the scene is created, since the scene reads its layout while it is being
  // built.
  void writeLayout(const std::string& layout, const std::string& text) {
    overlay_.write(layout, text);
    engine::FileUtils::getInstance()->addSearchPath(overlay_.path());
  }
  // Nine taps on a 3 × 3 grid, each followed by 0.6 s to pass the throttle, then 3 s for delayed
  // actions to run and touch whatever pointers they kept.
  void tapEverywhere() {
    for (float x : {200.0f, 512.0f, 800.0f})
      for (float y : {150.0f, 384.0f, 600.0f}) {
        stage.tap({x, y});
        stage.advance(0.6);
      }
    stage.advance(3);
  }
  void openTitle() {
    game()->setJumpType(kJumpNone);
    stage.run(Welcome::scene());
    stage.advance(0.5);
    ASSERT_NE(runningAs<Welcome>(), nullptr);
  }
  // The roster, the marker flag and the jump type are set before the hall is built, so that it
  // starts with them.
  void openHallWithMarker() {
    writeRoster({Seated{"monster", 0, 2, 3}, Seated{"boy", 1, 1, 13}});
    game()->setShowEx(true);
    game()->setJumpType(kJumpTitleToHall);
    stage.run(Hall::scene());
    stage.advance(0.5);
    ASSERT_NE(runningAs<Hall>(), nullptr);
  }

 private:
  // Lives as long as the fixture, so the replaced layouts stay on disk for the whole test.
  mibbo::testing::TemporaryFolder overlay_;
};

TEST_F(PlacedNodesTest, TheTitleWithoutItsSkeletonPlacesSkipsItsIntroOnATap) {
  layoutWithout("game/json/title.json",
                {"car", "mibbo", "hospital", "stair", "logo", "tree01", "tree02", "tree03", "tree04",
                 "tree05", "tree06"});
  openTitle();
  Welcome* title = runningAs<Welcome>();
  EXPECT_EQ(title->getLogo(), nullptr);
  EXPECT_EQ(title->getHospital(), nullptr);
  EXPECT_EQ(title->getTree(1), nullptr);
  tapEverywhere();
}

TEST_F(PlacedNodesTest, TheTitleWithAnUnreadableLayoutSkipsItsIntroOnATap) {
  // The first text is cut off and cannot be parsed; the second is valid JSON without a widget
  // tree.
  for (const std::string& text : {std::string("{\"widgetTree\": [1, 2"), std::string("{}")}) {
    SCOPED_TRACE(text);
    writeLayout("game/json/title.json", text);
    openTitle();
    EXPECT_EQ(runningAs<Welcome>()->getLogo(), nullptr);
    tapEverywhere();
  }
}

TEST_F(PlacedNodesTest, TheHallWithoutItsMarkerPlaceShowsNoMarkerAndTakesTaps) {
  layoutWithout("game/json/hall.json", {"ex"});
  openHallWithMarker();
  // The marker was switched on in openHallWithMarker, so its absence comes from the renamed place.
  EXPECT_EQ(runningAs<Hall>()->getMarker(), nullptr);
  tapEverywhere();
}

TEST_F(PlacedNodesTest, TheTreatmentRoomWithoutItsRecordPlaceTakesTapsOnTheRecordArea) {
  layoutWithout("game/json/treat.json", {"record"});
  writeStory({1, 1, 1, 1, 1, 1});
  Treat* room = open();
  ASSERT_NE(room, nullptr);
  // The touch area keeps its name when "record" is renamed, so there is still something to press
  // without a record behind it.
  engine::Node* area = room->getLayout()->getSubNodeByKey("record_layer");
  ASSERT_NE(area, nullptr);
  const engine::Vec2 at = world(area) + engine::Vec2{5, 5};
  // Holds the touch for a frame before letting go, so press and release are handled apart; a plain
  // tap follows a second later.
  stage.press(at);
  stage.frame();
  stage.release();
  stage.advance(1);
  stage.tap(at);
  tapEverywhere();
}

}  // namespace
