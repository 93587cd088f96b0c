/*
 * Checks a yes/no question shown over a scene layer, from asking to the answer reaching the parent
 * that asked. A question creates or reuses the parent's one dialog, plays its sounds and pops up a
 * layout whose buttons are then tapped at their place on screen. Yes calls the parent's method
 * with the question's type and then closes the dialog, while no only closes it. The tests let time
 * pass between these steps, because the pop-up, the close and a tap throttle shared by all buttons
 * depend on it.
 */
#include "kit/ConfirmDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/scene/Director.h"
#include "framework/layout/QVLayerJson.h"
#include "kit/ZFModalDialog.h"

namespace {

using zf::ConfirmDialog;

// A scene layer that asks and records the answers, and whether the question was still open then.
class Asker : public QVLayer {
 public:
  static Asker* create() { return engine::createAutoreleased<Asker>(); }
  // Finds the dialog by tag among this layer's own children and notes its state before anything
  // else. The removal comes last, since the dialog may be gone afterwards.
  void onAnswer(engine::Node* node, int type) {
    answers.push_back(type);
    nodes.push_back(node);
    auto* dialog = static_cast<ConfirmDialog*>(getChildByTag(ConfirmDialog::kTag));
    openAtAnswer.push_back(dialog->getModalDialog()->isShowing());
    if (removeOnAnswer) dialog->removeFromParent();
  }
  std::vector<int> answers;
  std::vector<engine::Node*> nodes;
  std::vector<bool> openAtAnswer;
  bool removeOnAnswer = false;
};

class ConfirmDialogTest : public kit_testing::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Replaces real playback with a list of sound names and returns 1, 2, 3 and so on as sound
    // numbers. The player is shared by all dialogs and refers to this fixture, so TearDown has to
    // clear it.
    ConfirmDialog::setSoundPlayer([this](const std::string& id) {
      sounds_.push_back(id);
      return static_cast<unsigned>(sounds_.size());
    });
    asker_ = Asker::create();
    scene_->addChild(asker_);
  }
  void TearDown() override {
    ConfirmDialog::setSoundPlayer(nullptr);
    KitTest::TearDown();
  }

  ConfirmDialog* ask(int type) { return ConfirmDialog::show(asker_, type, &Asker::onAnswer); }
  // Taps a button of the open question once the pop-up has grown to its size.
  void answer(ConfirmDialog* dialog, const char* button) {
    stage_.advance(0.5);
    stage_.tap(centreOf(dialog->getLayout()->getSubNodeByKey(button)));
    stage_.advance(0.6);  // past the shared tap throttle
  }
  // Lists the visible texts in the fixed order of the keys, so a dialog showing two texts at once
  // would fail the comparison as well.
  std::vector<std::string> visibleTexts(ConfirmDialog* dialog) const {
    std::vector<std::string> shown;
    for (const char* key : {"text_back", "text_rest", "text_skip", "text_leave", "text_quit"}) {
      if (dialog->getLayout()->getSubNodeByKey(key)->isVisible()) shown.push_back(key);
    }
    return shown;
  }
  int dialogsOf(engine::Node* parent) const {
    int count = 0;
    for (engine::Node* child : parent->getChildren()) count += child->getTag() == ConfirmDialog::kTag;
    return count;
  }

  Asker* asker_ = nullptr;
  std::vector<std::string> sounds_;
};

TEST_F(ConfirmDialogTest, OneDialogPerParentAndASecondQuestionWaitsForTheAnswer) {
  ConfirmDialog* first = ask(ConfirmDialog::kSkip);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getParent(), asker_);
  EXPECT_EQ(first->getZOrder(), ConfirmDialog::kZOrder);
  EXPECT_EQ(ask(ConfirmDialog::kBack), first);  // ignored while open
  EXPECT_EQ(dialogsOf(asker_), 1);
  EXPECT_EQ(first->getDialogType(), ConfirmDialog::kSkip);
  // One voice and one effect in all: the ignored second question made no sound.
  EXPECT_EQ(sounds_, (std::vector<std::string>{"voice_mibbo_skip", "sfx_general_4"}));

  answer(first, "no");
  // Together with the wait in answer(), this gives the first question time to close, so the same
  // dialog can take another type.
  stage_.advance(0.2);
  EXPECT_EQ(ask(ConfirmDialog::kBack), first);  // reused
  EXPECT_EQ(dialogsOf(asker_), 1);
  EXPECT_EQ(first->getDialogType(), ConfirmDialog::kBack);

  Asker* other = Asker::create();
  scene_->addChild(other);
  ConfirmDialog* second = ConfirmDialog::show(other, ConfirmDialog::kLeave, &Asker::onAnswer);
  EXPECT_NE(second, first);
  EXPECT_EQ(dialogsOf(other), 1);
}

TEST_F(ConfirmDialogTest, YesAnswersTheParentWithTheTypeBeforeTheDialogCloses) {
  ConfirmDialog* dialog = ask(ConfirmDialog::kReset);
  answer(dialog, "yes");
  EXPECT_EQ(asker_->answers, std::vector<int>{ConfirmDialog::kReset});
  // The parent gets the type but no node.
  EXPECT_EQ(asker_->nodes, std::vector<engine::Node*>{nullptr});
  // The parent was called while the dialog was still showing; it closes only after the call
  // returns.
  EXPECT_EQ(asker_->openAtAnswer, std::vector<bool>{true});
  EXPECT_FALSE(dialog->isShowing());
  EXPECT_FALSE(dialog->getModalDialog()->isShowing());
  EXPECT_EQ(sounds_.back(), "sfx_general_5");
}

TEST_F(ConfirmDialogTest, NoClosesWithoutAnAnswer) {
  ConfirmDialog* dialog = ask(ConfirmDialog::kLeave);
  answer(dialog, "no");
  EXPECT_TRUE(asker_->answers.empty());
  EXPECT_FALSE(dialog->isShowing());
  EXPECT_EQ(sounds_.back(), "sfx_general_5");
  // The dialog stops counting as showing as soon as it is answered, but it remains visible until
  // its closing animation is over.
  stage_.advance(0.6);
  EXPECT_FALSE(dialog->getModalDialog()->isVisible());
}

TEST_F(ConfirmDialogTest, EachTypeShowsItsTextAndVoiceAndOtherTypesNeither) {
  struct Case {
    int type;
    std::vector<std::string> texts;
    std::vector<std::string> sounds;
  };
  // Types 5 and -1 lie outside the known range on either side. They show no text and play no
  // voice, only the opening effect, and their yes still passes the number on unchanged.
  const Case cases[] = {
      {0, {"text_back"}, {"voice_mibbo_return", "sfx_general_4"}},
      {1, {"text_rest"}, {"voice_mibbo_reset", "sfx_general_4"}},
      {2, {"text_skip"}, {"voice_mibbo_skip", "sfx_general_4"}},
      {3, {"text_leave"}, {"voice_mibbo_leave", "sfx_general_4"}},
      {4, {"text_quit"}, {"voice_mibbo_end01", "sfx_general_4"}},
      {5, {}, {"sfx_general_4"}},
      {-1, {}, {"sfx_general_4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    sounds_.clear();
    asker_->answers.clear();
    ConfirmDialog* dialog = ask(c.type);
    EXPECT_EQ(visibleTexts(dialog), c.texts);
    EXPECT_EQ(sounds_, c.sounds);
    answer(dialog, "yes");  // the buttons answer whatever the type
    EXPECT_EQ(asker_->answers, std::vector<int>{c.type});
    // The parent's dialog is reused, so it must have closed before the next type is asked.
    stage_.advance(0.6);
  }
}

TEST_F(ConfirmDialogTest, AQuestionAskedDuringTheLastAnswersCloseStillAppears) {
  ConfirmDialog* dialog = ask(ConfirmDialog::kBack);
  answer(dialog, "no");  // half a second of the close has passed
  // The old close is still running here. When it ends it must not hide the new question, which is
  // why visibility is checked a full second later.
  ask(ConfirmDialog::kBack);
  stage_.advance(1);
  EXPECT_TRUE(dialog->getModalDialog()->isVisible());
  EXPECT_TRUE(dialog->getModalDialog()->isShowing());
  answer(dialog, "yes");
  EXPECT_EQ(asker_->answers, std::vector<int>{ConfirmDialog::kBack});
}

TEST_F(ConfirmDialogTest, AnswersWithinTheTapThrottleAreIgnored) {
  ConfirmDialog* dialog = ask(ConfirmDialog::kSkip);
  stage_.advance(0.5);
  // Uses up the shared throttle for 500 ms, so the tap right after it is dropped and the dialog
  // stays open. The 0.6 seconds waited below outlast it.
  ASSERT_TRUE(QVUtils::canClick(500));  // another button was just accepted
  stage_.tap(centreOf(dialog->getLayout()->getSubNodeByKey("yes")));
  EXPECT_TRUE(asker_->answers.empty());
  EXPECT_TRUE(dialog->isShowing());
  stage_.advance(0.6);
  stage_.tap(centreOf(dialog->getLayout()->getSubNodeByKey("yes")));
  EXPECT_EQ(asker_->answers, std::vector<int>{ConfirmDialog::kSkip});
}

TEST_F(ConfirmDialogTest, TheDialogBlocksTheSceneAndItsButtonsSitAboveTheBlocker) {
  ConfirmDialog* dialog = ask(ConfirmDialog::kBack);
  QVBase* yes = QVBase::convertToQVBase(dialog->getLayout()->getSubNodeByKey("yes"));
  EXPECT_EQ(yes->getTouchPriority(), ConfirmDialog::kButtonTouchPriority);
  EXPECT_TRUE(yes->swallowTouches);
  EXPECT_EQ(dialog->getLayout()->getSavedScale(), 1.0f);  // 1024 x 768: the whole design height
  // The layout is centred in the 1024 x 768 view.
  EXPECT_EQ(dialog->getLayout()->getPosition(), (engine::Vec2{512, 384}));
  EXPECT_EQ(dialog->getLayout()->getSavedPosition(), (engine::Vec2{512, 384}));
}

TEST_F(ConfirmDialogTest, AnAnswerMayTakeTheDialogAwayAndANullParentGetsNone) {
  EXPECT_EQ(ConfirmDialog::show<Asker>(nullptr, 0, &Asker::onAnswer), nullptr);
  asker_->removeOnAnswer = true;
  ConfirmDialog* dialog = ask(ConfirmDialog::kBack);
  answer(dialog, "yes");
  EXPECT_EQ(asker_->answers, std::vector<int>{ConfirmDialog::kBack});
  EXPECT_EQ(dialogsOf(asker_), 0);
  // The dialog was removed inside its own button's callback. Running on for a second shows that
  // nothing left over from the close still needs it, and the local pointer is not used again.
  stage_.advance(1);
}

}  // namespace

namespace {

// 1366 x 768 pixels show 1024 x 575.7 design units: the layout shrinks to the visible height.
class ConfirmDialogWideTest : public kit_testing::KitTest {
 protected:
  ConfirmDialogWideTest() : KitTest({1366, 768}) {}
};

TEST_F(ConfirmDialogWideTest, LayoutIsScaledByTheVisibleHeightAndAnsweredWhereItShows) {
  Asker* asker = Asker::create();
  scene_->addChild(asker);
  ConfirmDialog::setSoundPlayer([](const std::string&) { return QVUtils::kNoSound; });
  ConfirmDialog* dialog = ConfirmDialog::show(asker, ConfirmDialog::kSkip, &Asker::onAnswer);
  float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
  // The scale to grow to is known at once, about 575.7 / 768 = 0.75. The layout's actual scale is
  // compared only after the pop-up has finished.
  EXPECT_NEAR(dialog->getLayout()->getSavedScale(), visibleHeight / 768, 1e-5);
  stage_.advance(0.5);
  EXPECT_NEAR(dialog->getLayout()->getScale(), visibleHeight / 768, 1e-5);
  // The button's centre is taken from the scaled layout, so the tap lands only if touches follow
  // the scale.
  stage_.tap(centreOf(dialog->getLayout()->getSubNodeByKey("yes")));
  EXPECT_EQ(asker->answers, std::vector<int>{ConfirmDialog::kSkip});
  // This fixture has no TearDown of its own, so the shared player is reset here.
  ConfirmDialog::setSoundPlayer(nullptr);
}

}  // namespace
