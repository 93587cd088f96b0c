/*
 * Plays the dressing room through simulated taps and drags and checks the doctor, the item panel,
 * the saved outfit and the photo card. A category key opens the panel and moves the doctor aside;
 * tapping an icon or dragging it onto the doctor changes what is worn and which check mark shows,
 * and a tapped choice is saved so that a room opened later wears it. The virtual clock has to be
 * advanced after a gesture, because panels glide and fast taps are throttled.
 */
#include "scenes/Cloth/Cloth.h"

#include <string>

#include "app/SettingKeys.h"
#include "characters/Mibbo.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "kit/ZFSnapshotLayer.h"
#include "platform/ShellAction.h"
#include "scenes/SceneStage.h"
#include "support/platform/RecordingShell.h"

namespace {

using engine::Vec2;

class ClothTest : public mibbo::testing::SceneStage {
 protected:
  // Gives null when the scene cannot be created or the running one is not a Cloth, so callers
  // check before use. A second call builds a new room, which stands for the next visit.
  Cloth* open() {
    engine::Scene* scene = SceneRegistry::createScene("cloth");
    if (!scene) return nullptr;
    stage.run(scene);
    stage.advance(2);  // the curtain opens
    return runningAs<Cloth>();
  }
  // Gives the node's position, which is its anchor point and not necessarily its centre; a button
  // anchored at a corner needs an offset to be hit inside.
  static Vec2 worldOf(engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
  }
  // A failed ASSERT leaves this helper but not the test, which then goes on without the tap.
  void tapKey(Cloth* room, const std::string& key) {
    engine::Node* node = room->getLayout()->getSubNodeByKey(key);
    ASSERT_NE(node, nullptr) << key;
    stage.tap(worldOf(node));
    stage.advance(0.7);  // the panel glides; taps are throttled
  }
  // A missing mark counts as not shown, so it takes a check that expects true to prove that the
  // mark exists.
  bool markShown(Cloth* room, int i) {
    engine::Node* mark = room->getLayout()->getSubNodeByKey(QVUtils::stringAddInt("correct", i, 2));
    return mark && mark->isVisible();
  }
  static std::string outfit(int n, const std::string& slot) {
    return "game/cloth/cloth/image/" + QVUtils::stringAddInt("cloth", n, 2) + "_" + slot + ".png";
  }
};

TEST_F(ClothTest, CategoryButtonOpensThePanelAndClosesItAgain) {
  Cloth* room = open();
  ASSERT_NE(room, nullptr);
  Vec2 home = room->getDoctorLayer()->getPosition();
  tapKey(room, "hat");
  EXPECT_EQ(room->getCategory(), 1);
  ASSERT_NE(room->getIcon(1), nullptr);
  EXPECT_EQ(room->getIcon(1)->getSpriteFileName(), "game/cloth/hat/icon/hat01.png");
  EXPECT_NE(room->getDoctorLayer()->getPositionX(), home.x) << "the doctor makes room for the panel";
  Vec2 aside = room->getDoctorLayer()->getPosition();

  tapKey(room, "item");
  EXPECT_EQ(room->getCategory(), 4);
  EXPECT_EQ(room->getIcon(9)->getSpriteFileName(), "game/cloth/item/icon/item09.png");
  EXPECT_EQ(room->getDoctorLayer()->getPositionX(), aside.x) << "switching keeps the doctor aside";
  stage.advance(1);
  engine::Node* close = room->getLayout()->getSubNodeByKey("close2");
  EXPECT_TRUE(close->isVisible()) << "the panel keeps its close button after switching";

  // Tapping the key of the category that is already open closes the panel and brings the doctor
  // back to the starting place.
  tapKey(room, "item");
  EXPECT_EQ(room->getCategory(), Cloth::kNoCategory);
  EXPECT_FLOAT_EQ(room->getDoctorLayer()->getPositionX(), home.x);
}

TEST_F(ClothTest, TappedItemIsWornSavedAndCheckedThenTakenOff) {
  Cloth* room = open();
  ASSERT_NE(room, nullptr);
  tapKey(room, "cloth");
  stage.tap(worldOf(room->getIcon(3)));
  stage.advance(0.2);
  // One outfit dresses several slots with the same number: body and arml are read from the doctor,
  // legl from the saved settings.
  EXPECT_EQ(room->getDoctor()->getWornPicture("body"), outfit(3, "body"));
  EXPECT_EQ(SettingKeys::kDressSlot.readKey(SettingKeys::kDressSlot.keyFor("legl")), outfit(3, "legl"));
  EXPECT_TRUE(markShown(room, 3));
  EXPECT_FALSE(markShown(room, 2));

  Cloth* again = open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getDoctor()->getWornPicture("arml"), outfit(3, "arml")) << "worn in the next visit";
  tapKey(again, "cloth");
  EXPECT_TRUE(markShown(again, 3));
  // Tapping the item that is worn takes it off: the slot falls back to outfit 0 and the mark goes.
  stage.tap(worldOf(again->getIcon(3)));
  stage.advance(0.2);
  EXPECT_EQ(again->getDoctor()->getWornPicture("arml"), outfit(0, "arml"));
  EXPECT_FALSE(markShown(again, 3));
}

TEST_F(ClothTest, OnlyALongDragOntoTheDoctorPutsTheItemOn) {
  Cloth* room = open();
  ASSERT_NE(room, nullptr);
  tapKey(room, "hat");
  Vec2 from = worldOf(room->getIcon(5));
  // The move of 6 and 8 is 10 units long (36 + 64 = 100), short enough to count as a tap on icon
  // 5.
  stage.drag(from, from + Vec2{6, 8}, 0.2, 4);
  stage.advance(0.5);
  EXPECT_EQ(room->getChildByTag(Cloth::kDragCopyTag), nullptr);
  EXPECT_EQ(room->getDoctor()->getItemSelect("hat"), 5) << "a short drag is a tap";

  engine::Node* doctor = room->getLayout()->getSubNodeByKey("mibbo");
  ASSERT_NE(doctor, nullptr);
  Vec2 aside = worldOf(room->getIcon(7));
  // Ends 200 units below the icon, off the doctor, so hat 5 stays; the drag after it ends on the
  // doctor and selects 7.
  stage.drag(aside, aside + Vec2{0, -200}, 0.5, 10);
  stage.advance(0.5);
  EXPECT_EQ(room->getDoctor()->getItemSelect("hat"), 5) << "dropped away from the doctor";
  stage.drag(aside, worldOf(doctor), 0.5, 10);
  stage.advance(0.5);
  EXPECT_EQ(room->getDoctor()->getWornPicture("hat"), "game/cloth/hat/image/hat07.png");
  EXPECT_EQ(room->getDoctor()->getItemSelect("hat"), 7);
  EXPECT_TRUE(markShown(room, 7));
  EXPECT_EQ(room->getChildByTag(Cloth::kDragCopyTag), nullptr) << "the copy goes away";
}

TEST_F(ClothTest, RandomDressChangesEveryCategory) {
  Cloth* room = open();
  ASSERT_NE(room, nullptr);
  tapKey(room, "random");
  for (const char* category : {"hat", "head", "cloth", "item"})
    EXPECT_GT(room->getDoctor()->getItemSelect(category), 0) << category;
}

TEST_F(ClothTest, BackGoesToTheHall) {
  standIn({"hall"});
  Cloth* room = open();
  ASSERT_NE(room, nullptr);
  ASSERT_NE(room->getBackButton(), nullptr);
  EXPECT_EQ(room->getBackButton()->getParent(), room);
  stage.tap(worldOf(room->getBackButton()) + Vec2{20, -20});  // anchored at its top left
  stage.advance(3);
  EXPECT_EQ(runningName(), "hall");
}

TEST_F(ClothTest, PhotoHidesTheControlsAndMailsTheSnapshot) {
  mibbo::testing::RecordingShell shell;
  // The folder is scripted before the photo is taken. It ends in a slash, so the file name can
  // follow directly to give the attachment path checked below.
  shell.answer(ShellAction::kTemporaryFolder, settings.folder().path() + "/");
  Cloth* room = open();
  ASSERT_NE(room, nullptr);
  ASSERT_NE(room->getCameraButton(), nullptr);
  stage.advance(1.5);  // the tap throttle remembers the clicks of earlier tests on the same clock
  stage.tap(worldOf(room->getCameraButton()) + Vec2{20, -20});
  stage.advance(1);
  ASSERT_TRUE(room->getSnapshotLayer()->isVisible());
  EXPECT_FALSE(room->getBackButton()->isVisible());
  EXPECT_FALSE(room->getLayout()->getSubNodeByKey("random")->isVisible());

  QVSprite* email = nullptr;
  for (QVSprite* button : room->getSnapshotLayer()->getButtons())
    if (button->getTag() == Cloth::kEmailTag) email = button;
  ASSERT_NE(email, nullptr);
  stage.tap(worldOf(email));
  stage.advance(0.5);
  const mibbo::testing::RecordingShell::Sent* mail = nullptr;
  for (const auto& sent : shell.sent())
    if (sent.action == ShellAction::kSendMail) mail = &sent;
  ASSERT_NE(mail, nullptr);
  // The mail text is split by bars: an empty first field, the title, the message and, at the very
  // end, the path of the picture.
  EXPECT_TRUE(QVUtils::startWith(mail->text, "|Mibbo Hospital!|Look at the best app for you!\n\n"));
  std::string attachment = settings.folder().path() + "/screenshot.jpg";
  EXPECT_TRUE(QVUtils::endWith(mail->text, "|" + attachment)) << mail->text;
  EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(attachment));

  stage.tap(worldOf(room->getSnapshotLayer()->getCloseButton()));
  stage.advance(0.5);
  EXPECT_TRUE(room->getBackButton()->isVisible());
  EXPECT_TRUE(room->getCameraButton()->isVisible());
}

}  // namespace
