/*
 * Drives a button through taps and stepped time, then reads the click count, its running actions,
 * scale and title. Most tests get their button from the fixture's helper, tap at its centre and
 * move time on with stage_.advance. Class-wide defaults are static state shared by all tests, so
 * the test that changes them also sets them back.
 */
#include "framework/QVButton.h"

#include <gtest/gtest.h>

#include "engine/scene/LabelTTF.h"
#include "framework/TouchFixture.h"

namespace {

using engine::Vec2;
constexpr Vec2 kCentre{400, 300};

class QVButtonTest : public TouchFixture {
 protected:
  // The effect is set on the instance, so a test does not depend on the class default in force
  // when create() ran.
  QVButton* button(clickEffectType effect) {
    QVButton* b = QVButton::create();
    b->setContentSize({100, 60});
    b->setPosition(kCentre);
    b->buttonClickEffect = effect;
    b->setOnClick(&recorder_, &EventRecorder::onClick);
    return enter(b);
  }
};

TEST_F(QVButtonTest, BounceDropsClicksForSixTenthsOfASecond) {
  QVButton* b = button(1);
  stage_.tap(kCentre);
  EXPECT_NE(b->getActionByTag(QVButton::kBounceTag), nullptr);
  stage_.advance(0.3);
  stage_.tap(kCentre);  // during the bounce: dropped
  EXPECT_EQ(recorder_.count("click"), 1);
  stage_.advance(0.3);  // 0.6 s after the first tap: the bounce is over
  EXPECT_EQ(b->getActionByTag(QVButton::kBounceTag), nullptr);
  EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
  stage_.tap(kCentre);
  EXPECT_EQ(recorder_.count("click"), 2);
}

TEST_F(QVButtonTest, WithoutClickEffectEveryClickGoesThroughAtOnce) {
  QVButton* b = button(0);
  // Taps fall at 0, 0.3 and 0.6 s. With a bounce the one at 0.3 s would be lost and the count
  // would be 2.
  for (int i = 0; i < 3; ++i) {
    stage_.tap(kCentre);
    stage_.advance(0.3);
  }
  EXPECT_EQ(recorder_.count("click"), 3);
  EXPECT_EQ(b->getActionByTag(QVButton::kBounceTag), nullptr);
}

TEST_F(QVButtonTest, SoundOnlyEffectDoesNotBounce) {
  QVButton* b = button(2);
  stage_.tap(kCentre);
  // 0.1 s lies well inside the 0.6 s a bounce would block, so a second click proves that none is
  // running.
  stage_.advance(0.1);
  stage_.tap(kCentre);
  EXPECT_EQ(recorder_.count("click"), 2);
  EXPECT_EQ(b->getActionByTag(QVButton::kBounceTag), nullptr);
}

TEST_F(QVButtonTest, BounceEndsAtScaleOneWhateverTheScaleBefore) {
  QVButton* b = button(1);
  b->setScale(0.5f);
  // Started directly, without a tap. The scale goes from 0.5 to 1.2 at 0.1 s and 1.0 at 0.2 s:
  // fixed targets, not multiples of the 0.5 before.
  b->playEffectScale();
  stage_.advance(0.1);
  EXPECT_NEAR(b->getScale(), 1.2f, 1e-4);
  stage_.advance(0.1);
  EXPECT_NEAR(b->getScale(), 1.0f, 1e-4);
  stage_.advance(0.4);
  EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
}

TEST_F(QVButtonTest, TitleIsCreatedCentredAndHiddenByNull) {
  QVButton* b = button(0);
  EXPECT_EQ(b->getTitleControl(), nullptr);
  b->setTitle("Go");
  engine::LabelTTF* title = b->getTitleControl();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "Go");
  EXPECT_TRUE(title->isVisible());
  // Half of the 100 x 60 button.
  EXPECT_EQ(title->getPosition(), (Vec2{50, 30}));
  EXPECT_EQ(title->getFontName(), "Arial");
  EXPECT_EQ(title->getFontSize(), 20);
  // Null hides the label but keeps the object, so the pointer stays usable and the later font size
  // still reaches it.
  b->setTitle(nullptr);
  EXPECT_FALSE(title->isVisible());
  b->setTitleFontSize(32);
  EXPECT_EQ(title->getFontSize(), 32);
}

TEST_F(QVButtonTest, ClassDefaultsApplyToLaterButtons) {
  QVButton* before = QVButton::create();
  QVButton::setClickEffectDefault(1);
  QVButton::setClickButtonSoundName("sfx_general_1");
  QVButton* after = QVButton::create();
  // Putting the defaults back before the checks also shows that a button takes its values in
  // create() and keeps them.
  QVButton::setClickEffectDefault(0);
  QVButton::setClickButtonSoundName("button");
  EXPECT_EQ(before->buttonClickEffect, 0);
  EXPECT_EQ(before->clickSoundName, "button");
  EXPECT_EQ(after->buttonClickEffect, 1);
  EXPECT_EQ(after->clickSoundName, "sfx_general_1");
}

TEST_F(QVButtonTest, IdleAnimations) {
  QVButton* breathing = QVButton::create();
  breathing->idleEffect = 2;
  enter(breathing);
  stage_.advance(1);
  EXPECT_NEAR(breathing->getScale(), 0.8f, 1e-4);
  stage_.advance(1);
  EXPECT_NEAR(breathing->getScale(), 1.0f, 1e-4);

  QVButton* bouncing = QVButton::create();
  bouncing->idleEffect = 1;
  enter(bouncing);
  // The peak of 1.2 is expected 5.1 s after entering, and rest at 1.0 by 5.6 s.
  stage_.advance(5.1);
  EXPECT_NEAR(bouncing->getScale(), 1.2f, 1e-4);
  stage_.advance(0.5);
  EXPECT_NEAR(bouncing->getScale(), 1.0f, 1e-4);
}

}  // namespace
