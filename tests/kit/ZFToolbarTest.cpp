/*
 * Taps toolbar items and presses the back and menu keys, then checks the saved mute switches, the
 * music picture, the sender tags and the requests sent to the shell. The toolbar is created in the
 * set-up but enters the scene later, so that a test can first add items or change the saved state.
 * The music switch is tried both as a sprite on the toolbar and as an item of the engine menu,
 * since the two change their picture in different ways.
 */
#include "kit/ZFToolbar.h"

#include <gtest/gtest.h>

#include "KitFixture.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "framework/QVSprite.h"

namespace {

using engine::Vec2;
using kit_testing::SenderLog;
using zf::ZFToolbar;

class ZFToolbarTest : public kit_testing::KitTest {
 protected:
  static constexpr Vec2 kMusicAt{100, 700};
  void SetUp() override {
    KitTest::SetUp();
    toolbar_ = ZFToolbar::toolbar(&log_, &SenderLog::onClick);
    ASSERT_NE(toolbar_, nullptr);
  }
  void enter() { scene_->addChild(toolbar_); }
  QVSprite* addMusicSprite() {
    return toolbar_->addSpriteMenuItem("button/music_def_on.png", kMusicAt.x, kMusicAt.y,
                                       ZFToolbar::kMusicItemTag, 1, nullptr, nullptr, 1, -127);
  }
  // Only requests with the menu key's action and an empty text count, so other shell messages do
  // not disturb the tests.
  int menuRequests() const {
    return static_cast<int>(std::count_if(shell_.sent.begin(), shell_.sent.end(), [](const auto& a) {
      return a.first == ZFToolbar::kMenuKeyShellAction && a.second.empty();
    }));
  }

  SenderLog log_;
  ZFToolbar* toolbar_ = nullptr;
};

TEST_F(ZFToolbarTest, MusicSwitchTogglesMusicAndEffectsTogetherAndItsPicture) {
  QVSprite* music = addMusicSprite();
  ASSERT_NE(music, nullptr);
  enter();
  struct Step {
    int muted;
    const char* picture;
  };
  const Step steps[] = {{1, ZFToolbar::kMusicOffFile}, {0, ZFToolbar::kMusicOnFile},
                        {1, ZFToolbar::kMusicOffFile}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.muted);
    stage_.tap(kMusicAt);
    // The pause keeps the next tap clear of the tap throttle, which would otherwise swallow it.
    stage_.advance(0.6);
    EXPECT_EQ(QVUtils::getIsBGMusicMute(), step.muted);
    EXPECT_EQ(QVUtils::getIsEffectMute(), step.muted);
    EXPECT_EQ(music->getSpriteFileName(), step.picture);
  }
  EXPECT_EQ(log_.tags, (std::vector<int>{3102, 3102, 3102}));  // the scene sees every click
}

TEST_F(ZFToolbarTest, MusicSwitchFollowsAMuteThatEffectsAlreadyHad) {
  QVUtils::setIsEffectMute(1);  // effects off, music on: one click turns both off
  addMusicSprite();
  enter();
  stage_.tap(kMusicAt);
  // The new state comes from the music alone and is given to both. Flipping each switch by itself
  // would have turned the effects back on.
  EXPECT_EQ(QVUtils::getIsBGMusicMute(), 1);
  EXPECT_EQ(QVUtils::getIsEffectMute(), 1);
}

// The grown-ups' page switches the music over the running scene: the corner picture follows.
TEST_F(ZFToolbarTest, MusicPictureFollowsAMuteSwitchedElsewhere) {
  QVSprite* music = addMusicSprite();
  enter();
  for (int muted : {1, 0}) {
    QVUtils::setIsBGMusicMute(muted);
    // Nothing is tapped here: the toolbar notices the changed switch by itself while the stage
    // runs.
    stage_.advance(0.1);
    EXPECT_EQ(music->getSpriteFileName(), muted ? ZFToolbar::kMusicOffFile : ZFToolbar::kMusicOnFile);
  }
}

TEST_F(ZFToolbarTest, EnteringShowsTheSavedStateWithTheChosenPictures) {
  QVUtils::setIsBGMusicMute(1);
  QVSprite* music = addMusicSprite();
  toolbar_->setMusicButtonFile("button/music_on.png", "button/music_off.png");
  enter();
  EXPECT_EQ(music->getSpriteFileName(), "button/music_off.png");
  toolbar_->setMusicButtonFile("", "");  // back to the defaults
  toolbar_->resetMusicButtonStatus();
  EXPECT_EQ(music->getSpriteFileName(), ZFToolbar::kMusicOffFile);
}

TEST_F(ZFToolbarTest, MusicSwitchAsAMenuItemGetsANewNormalPicture) {
  engine::MenuItem* item = toolbar_->addMenuItem("button/music_def_on.png", nullptr, kMusicAt.x,
                                                 kMusicAt.y, ZFToolbar::kMusicItemTag, 1, nullptr, 0);
  ASSERT_NE(item, nullptr);
  enter();
  EXPECT_EQ(toolbar_->getItemByTag(ZFToolbar::kMusicItemTag), item);
  auto* menuItem = static_cast<engine::MenuItemSprite*>(item);
  // The picture is fetched anew at each use, because the switch gives the item a new normal image
  // and a pointer kept from before the tap would be out of date.
  auto picture = [&] { return static_cast<engine::Sprite*>(menuItem->getNormalImage()); };
  EXPECT_TRUE(shows(picture(), ZFToolbar::kMusicOnFile));
  stage_.tap(kMusicAt);  // the engine menu takes it (priority -128)
  EXPECT_EQ(QVUtils::getIsBGMusicMute(), 1);
  EXPECT_TRUE(shows(picture(), ZFToolbar::kMusicOffFile));
  EXPECT_EQ(log_.tags, std::vector<int>{3102});
}

TEST_F(ZFToolbarTest, ItemsAreFoundInTheMenuFirstThenOnTheToolbar) {
  QVSprite* own = toolbar_->addSpriteMenuItem("button/home.png", 0, 0, 5, 1, nullptr, nullptr, 0, -127);
  engine::MenuItem* inMenu = toolbar_->addMenuItem("button/rate.png", nullptr, 0, 0, 6, 1, nullptr, 0);
  // Sprites hang on the toolbar itself and engine items in its menu, yet one lookup finds both,
  // and the menu too by its own tag. An unknown tag gives null.
  EXPECT_EQ(toolbar_->getItemByTag(5), own);
  EXPECT_EQ(toolbar_->getItemByTag(6), inMenu);
  EXPECT_EQ(toolbar_->getItemByTag(ZFToolbar::kMenuTag), toolbar_->getMenu());
  EXPECT_EQ(toolbar_->getItemByTag(7), nullptr);
  EXPECT_EQ(toolbar_->getMenu()->getPosition(), (Vec2{0, 0}));
}

TEST_F(ZFToolbarTest, BackKeyClicksItem3103WhenThereIsOne) {
  enter();
  stage_.back();
  EXPECT_TRUE(log_.tags.empty());
  QVSprite* back = toolbar_->addSpriteMenuItem("base/none.png", 0, 0, ZFToolbar::kBackKeyItemTag, 1,
                                               nullptr, nullptr, 0, -128);
  // The key works on an invisible item as well, so a scene can handle back without showing a
  // button.
  back->setVisible(false);
  stage_.back();
  EXPECT_EQ(log_.tags, std::vector<int>{3103});
}

TEST_F(ZFToolbarTest, MenuKeySendsOneShellRequestPerSecond) {
  enter();
  struct Case {
    double gapSeconds;
    int requests;
  };
  // The second press counts once a full second has passed: a gap of 1.0 gives two requests, 0.5
  // and 0.2 give one.
  const Case cases[] = {{0.5, 1}, {1.0, 2}, {0.2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gapSeconds);
    stage_.advance(1.1);  // past the last case's request
    shell_.sent.clear();
    stage_.menu();
    stage_.advance(c.gapSeconds);
    stage_.menu();
    EXPECT_EQ(menuRequests(), c.requests);
  }
}

TEST_F(ZFToolbarTest, TwoToolbarsInOneSceneShareTheMenuKeyThrottle) {
  ZFToolbar* other = ZFToolbar::create(&log_, &SenderLog::onClick);
  enter();
  scene_->addChild(other);
  stage_.menu();
  // Both toolbars are in the scene when the key is pressed. The throttle belongs to the class, so
  // the first request holds back the second.
  EXPECT_EQ(menuRequests(), 1);
}

}  // namespace
