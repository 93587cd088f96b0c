/*
 * Drives a modal dialog through show, taps, animation and close on a simulated stage, and checks
 * what the player could see or click at chosen moments. Nodes report their clicks by name into one
 * shared log, so comparing the whole log proves both that the expected click came and that nothing
 * else did. Time moves when a test advances the stage, which lets the fades be checked at exact
 * points. The usual order is to build the dialog, show it, advance half a second until the opening
 * is over, and then tap or close.
 */
#include "kit/ZFModalDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "framework/QVSprite.h"

namespace {

using engine::Vec2;
using zf::ZFModalDialog;

// Clicks of the nodes of a test, by name.
struct Clicks {
  void behind(engine::Node*, void*) { log.push_back("behind"); }
  void outside(engine::Node*, void*) { log.push_back("outside"); }
  void button(engine::Node*, void*) { log.push_back("button"); }
  int count(const std::string& name) const {
    return static_cast<int>(std::count(log.begin(), log.end(), name));
  }
  std::vector<std::string> log;
};

// A scene with a clickable node behind everything and a dialog whose content is a 300 x 200 panel
// at the centre of the window (362..662, 284..484) holding one 60 x 60 button at (600, 450).
class ZFModalDialogTest : public testing::Test {
 protected:
  // The three points tell the layers apart: (100, 100) misses the panel, (420, 320) is on the
  // panel but left of the button, and (600, 450) is the centre of the button, which spans 570..630
  // by 420..480.
  static constexpr Vec2 kOutside{100, 100};
  static constexpr Vec2 kOnPanel{420, 320};
  static constexpr Vec2 kOnButton{600, 450};

  // The node behind fills the 1024 x 768 window, so a touch that the dialog lets through shows up
  // as "behind" wherever it lands.
  void SetUp() override {
    scene_ = engine::Scene::create();
    stage_.run(scene_);
    QVSprite* back = box({512, 384}, {1024, 768});
    back->setOnClick(&clicks_, &Clicks::behind);
    scene_->addChild(back);
  }

  static QVSprite* box(Vec2 centre, engine::Size size) {
    QVSprite* sprite = QVSprite::create();
    sprite->setContentSize(size);
    sprite->setPosition(centre);
    return sprite;
  }

  // The dialog, added to the scene; the button gets the given priority.
  ZFModalDialog* makeDialog(int buttonPriority = -300) {
    // Each call makes new content and a new button, and the two members then point at the latest
    // ones. A test that calls this in a loop must remove the former dialog first, or it stays in
    // the scene and can take the next taps.
    content_ = QVLayer::create();
    content_->addChild(box({512, 384}, {300, 200}));
    button_ = box(kOnButton, {60, 60});
    button_->setOnClick(&clicks_, &Clicks::button);
    button_->swallowTouches = true;
    button_->touchPriority = buttonPriority;
    content_->addChild(button_);
    ZFModalDialog* dialog = ZFModalDialog::create(content_);
    dialog->setOnClickOutside(&clicks_, &Clicks::outside);
    scene_->addChild(dialog, 20);
    return dialog;
  }

  int maskOpacity(ZFModalDialog* dialog) const { return dialog->getMask()->getOpacity(); }

  engine::Stage stage_;
  engine::Scene* scene_ = nullptr;
  QVLayer* content_ = nullptr;
  QVSprite* button_ = nullptr;
  Clicks clicks_;
};

TEST_F(ZFModalDialogTest, CreationNeedsContentAndLeavesTheDialogHiddenWithItsContentDisabled) {
  EXPECT_EQ(ZFModalDialog::create(nullptr), nullptr);
  ZFModalDialog* dialog = makeDialog();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(dialog->isShowing());
  // The button was never disabled by the fixture, so this state comes from creating the dialog
  // around its content.
  EXPECT_FALSE(button_->isEnabled());
  EXPECT_EQ(dialog->getChildren().front(), dialog->getMask());  // the mask lies under the content
  EXPECT_EQ(maskOpacity(dialog), 0);
  stage_.tap(kOutside);  // a hidden dialog blocks nothing
  EXPECT_EQ(clicks_.log, std::vector<std::string>{"behind"});
}

TEST_F(ZFModalDialogTest, TapsOutsideTheContentEndAsTheOutsideClickAndReachNothingBehind) {
  ZFModalDialog* dialog = makeDialog();
  dialog->show(zf::kZFModalDialogAnimationPop);
  stage_.advance(0.5);
  stage_.tap(kOutside);
  stage_.tap(kOnPanel);  // the content takes it: no outside click either
  // The drag begins and ends off the panel, so it is the movement that keeps it from counting as a
  // click.
  stage_.drag(kOutside, {400, 100}, 0.1, 3);  // a drag is no click
  EXPECT_EQ(clicks_.log, std::vector<std::string>{"outside"});
}

TEST_F(ZFModalDialogTest, OnlyButtonsBelowTheContentsPriorityAreReached) {
  struct Case {
    int priority;
    bool reached;
  };
  // A lower number is served first. The edge lies between -128, which still gets the tap, and
  // -127, where the content takes it before the button does.
  const Case cases[] = {{-300, true}, {-128, true}, {-127, false}, {-10, false}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.priority);
    clicks_.log.clear();
    ZFModalDialog* dialog = makeDialog(c.priority);
    dialog->show(zf::kZFModalDialogAnimationPop);
    stage_.advance(0.5);
    stage_.tap(kOnButton);
    EXPECT_EQ(clicks_.count("button"), c.reached ? 1 : 0);
    EXPECT_EQ(clicks_.count("behind"), 0);
    EXPECT_EQ(clicks_.count("outside"), 0);
    dialog->removeFromParent();
  }
}

TEST_F(ZFModalDialogTest, MaskFadesToOneHundredFiftyInHalfASecondAndBackToZeroOnClose) {
  ZFModalDialog* dialog = makeDialog();
  dialog->show(zf::kZFModalDialogAnimationPop);
  EXPECT_EQ(dialog->getMask()->getContentSize(), engine::Size(1024, 768));
  stage_.advance(0.25);
  // The fade is linear: 0.25 of 0.5 seconds gives 150 * 0.5 = 75.
  EXPECT_EQ(maskOpacity(dialog), 75);
  stage_.advance(0.25);
  EXPECT_EQ(maskOpacity(dialog), 150);
  stage_.advance(1);
  EXPECT_EQ(maskOpacity(dialog), 150);
  dialog->close(false);
  stage_.advance(0.25);
  EXPECT_EQ(maskOpacity(dialog), 75);
  stage_.advance(0.25);
  EXPECT_EQ(maskOpacity(dialog), 0);
}

TEST_F(ZFModalDialogTest, CloseDuringTheFadeInFadesOutFromTheCurrentOpacity) {
  ZFModalDialog* dialog = makeDialog();
  dialog->show(zf::kZFModalDialogAnimationPop);
  stage_.advance(0.2);
  // 0.2 of 0.5 seconds gives 150 * 0.4 = 60. The steps below start from this value, so the test
  // stops here if it is wrong.
  ASSERT_EQ(maskOpacity(dialog), 60);
  dialog->close(false);
  stage_.advance(0.1);
  // The fade-out keeps the rate of 300 per second: 60 falls to 30 after 0.1 seconds and to 0 after
  // 0.2, instead of jumping to 150 or taking the full half second.
  EXPECT_EQ(maskOpacity(dialog), 30);
  stage_.advance(0.1);
  EXPECT_EQ(maskOpacity(dialog), 0);
  stage_.advance(1);
  EXPECT_EQ(maskOpacity(dialog), 0);
}

TEST_F(ZFModalDialogTest, MaskCoversTheWindowWhereverTheDialogSits) {
  engine::Node* room = engine::Node::create();
  // A world point is the room's position plus twice the local one, so in the room's units the
  // window starts at (-100, 50) and measures 512 x 384. The mask has to undo both the shift and
  // the scale to cover it.
  room->setPosition({200, -100});
  room->setScale(2);
  scene_->addChild(room);
  ZFModalDialog* dialog = ZFModalDialog::create(QVLayer::create());
  room->addChild(dialog);
  dialog->show(2);
  // Going through the world transform leaves open whether the mask makes up for its parents by
  // size, position or scale.
  engine::Rect covered = dialog->getMask()->nodeToWorldTransform().apply(
      engine::Rect({}, dialog->getMask()->getContentSize()));
  EXPECT_NEAR(covered.minX(), 0, 1e-3);
  EXPECT_NEAR(covered.minY(), 0, 1e-3);
  EXPECT_NEAR(covered.size.width, 1024, 1e-3);
  EXPECT_NEAR(covered.size.height, 768, 1e-3);
}

TEST_F(ZFModalDialogTest, AfterCloseButtonsAreDeadAtOnceAndTheDialogBlocksUntilItHides) {
  ZFModalDialog* dialog = makeDialog();
  dialog->show(zf::kZFModalDialogAnimationPop);
  stage_.advance(0.5);
  dialog->close(false);
  EXPECT_FALSE(dialog->isShowing());
  stage_.tap(kOnButton);
  stage_.tap(kOnPanel);  // the closing content does not let the tap through
  stage_.tap(kOutside);
  EXPECT_EQ(clicks_.log, std::vector<std::string>{"outside"});
  // The dialog outlasts the half-second fade of its mask: it is still visible 0.55 seconds after
  // these taps and hidden 0.05 seconds later. Until then it must go on taking touches.
  stage_.advance(0.55);
  EXPECT_TRUE(dialog->isVisible());
  stage_.advance(0.05);
  EXPECT_FALSE(dialog->isVisible());
  stage_.tap(kOutside);
  EXPECT_EQ(clicks_.count("behind"), 1);
}

TEST_F(ZFModalDialogTest, ShowWhileVisibleAndCloseWhileClosedAreIgnored) {
  ZFModalDialog* dialog = makeDialog();
  dialog->close(false);  // never shown
  EXPECT_FALSE(dialog->isVisible());
  dialog->show(zf::kZFModalDialogAnimationBounce);
  stage_.advance(0.3);
  dialog->show(zf::kZFModalDialogAnimationPop);  // does not restart
  EXPECT_EQ(dialog->getAnimationType(), zf::kZFModalDialogAnimationBounce);
  // 0.3 of 0.5 seconds gives 90. A second show that restarted the fade would have put the mask
  // back to 0.
  EXPECT_EQ(maskOpacity(dialog), 90);
  dialog->close(false);
  stage_.advance(0.2);
  // The first close asked for no removal and stays in force, which is why the dialog still has its
  // parent a second later.
  dialog->close(true);  // already closing: no removal
  stage_.advance(1);
  EXPECT_EQ(dialog->getParent(), scene_);
  // Shown again after it hid: the same dialog works as the first time.
  dialog->show(zf::kZFModalDialogAnimationPop);
  stage_.advance(0.5);
  EXPECT_EQ(maskOpacity(dialog), 150);
  stage_.tap(kOnButton);
  EXPECT_EQ(clicks_.count("button"), 1);
}

TEST_F(ZFModalDialogTest, CloseWithRemoveLeavesTheParentAfterSevenTenths) {
  // The reference keeps the dialog alive after the scene lets go of it, so that its parent can
  // still be read at the end.
  engine::RefPtr<ZFModalDialog> dialog(makeDialog());
  dialog->show(zf::kZFModalDialogAnimationPop);
  stage_.advance(0.5);
  dialog->close(true);
  stage_.advance(0.65);
  EXPECT_EQ(dialog->getParent(), scene_);
  stage_.advance(0.05);
  EXPECT_EQ(dialog->getParent(), nullptr);
  stage_.tap(kOutside);
  EXPECT_EQ(clicks_.log, std::vector<std::string>{"behind"});
}

// The test passes by getting through the long advance. At the removal the mask has 0.4 seconds of
// its fade left, so a tick that was still scheduled would come due.
TEST_F(ZFModalDialogTest, ADialogRemovedDuringItsFadesStopsTicking) {
  ZFModalDialog* dialog = makeDialog();
  dialog->show(zf::kZFModalDialogAnimationPop);
  stage_.advance(0.1);
  dialog->removeFromParent();  // the last reference goes with the next drained pool
  stage_.advance(1);           // no tick may reach the destroyed dialog
  SUCCEED();
}

TEST_F(ZFModalDialogTest, ContentStillInItsLayoutMovesIntoTheDialog) {
  QVLayer* layout = QVLayer::create();
  QVSprite* pop = box({512, 384}, {300, 200});
  layout->addChild(pop);
  scene_->addChild(layout);
  ZFModalDialog* dialog = ZFModalDialog::create(pop);
  scene_->addChild(dialog);
  // Creating the dialog takes the content out of its old parent, so the caller need not detach it
  // first.
  EXPECT_EQ(pop->getParent(), dialog);
  dialog->show(zf::kZFModalDialogAnimationPop);
  stage_.advance(0.5);
  EXPECT_TRUE(pop->isVisible());
  EXPECT_TRUE(pop->isEnabled());
}

TEST_F(ZFModalDialogTest, ContentTakenOffTheDialogStaysUsable) {
  ZFModalDialog* dialog = makeDialog();
  dialog->show(zf::kZFModalDialogAnimationPop);
  stage_.advance(0.5);
  content_->removeFromParent();  // the dialog holds the last reference
  stage_.advance(0.1);
  stage_.tap(kOnPanel);  // no content on screen any more: an outside click
  // Closing has to work without content on the dialog too, and the second that follows runs past
  // the moment of hiding.
  dialog->close(false);
  stage_.advance(1);
  EXPECT_EQ(clicks_.log, std::vector<std::string>{"outside"});
}

TEST_F(ZFModalDialogTest, ContentScalesFromHalfToItsSavedScale) {
  struct Case {
    int type;
    double at;
    float scale;  // times the saved scale
  };
  // With the saved scale of 0.8 these factors mean 0.4 at the start of a pop and 0.8 at its end,
  // while a bounce passes 0.96 and 0.64 before it settles at 0.8.
  const Case cases[] = {{zf::kZFModalDialogAnimationPop, 0, 0.5f},
                        {zf::kZFModalDialogAnimationPop, 0.5, 1},
                        {zf::kZFModalDialogAnimationBounce, 0.2, 1.2f},
                        {zf::kZFModalDialogAnimationBounce, 0.3, 0.8f},
                        {zf::kZFModalDialogAnimationBounce, 0.4, 1},
                        {7, 0, 1}};  // an unknown type shows the content as it is
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " at " << c.at);
    ZFModalDialog* dialog = makeDialog();
    content_->setScale(0.8f);
    // The scale must be saved before the show, since the animation is measured against the saved
    // value.
    content_->saveCurrentScale();
    dialog->show(c.type);
    stage_.advance(c.at);
    EXPECT_NEAR(content_->getScaleX(), 0.8f * c.scale, 1e-4);
    // At the very start of a pop the visibility is left unchecked, and just the starting scale
    // counts.
    if (c.at > 0 || c.type == 7) {
      EXPECT_TRUE(content_->isVisible());
    }
    dialog->removeFromParent();
  }
}

TEST_F(ZFModalDialogTest, PopCloseFadesTheContentOutAndTheNextShowBringsItBack) {
  ZFModalDialog* dialog = makeDialog();
  dialog->show(zf::kZFModalDialogAnimationPop);
  stage_.advance(0.5);
  dialog->close(false);
  stage_.advance(0.5);
  EXPECT_EQ(content_->getOpacity(), 0);
  EXPECT_FALSE(content_->isVisible());
  // The content is gone after half a second, but the dialog hides a little later. Without this
  // wait the next show would come while it is still visible and be ignored.
  stage_.advance(0.2);
  dialog->show(zf::kZFModalDialogAnimationPop);
  // The opacity is back as soon as show returns, before time moves on. Otherwise the content would
  // open transparent after an earlier pop close.
  EXPECT_EQ(content_->getOpacity(), 255);
  stage_.advance(0.5);
  EXPECT_TRUE(content_->isVisible());
  EXPECT_NEAR(content_->getScaleX(), 1, 1e-4);
}

TEST_F(ZFModalDialogTest, ASecondFingerOutsideIsSwallowedWhileTheFirstIsDown) {
  ZFModalDialog* dialog = makeDialog();
  dialog->show(zf::kZFModalDialogAnimationPop);
  stage_.advance(0.5);
  stage_.press(kOutside, 0);
  // The point (900, 700) is off the panel as well. The second finger must neither reach the node
  // behind nor add an outside click, so the log ends with the first finger's click alone.
  stage_.tap({900, 700}, 0, 1);
  stage_.release(kOutside, 0);
  EXPECT_EQ(clicks_.log, std::vector<std::string>{"outside"});
}

}  // namespace
