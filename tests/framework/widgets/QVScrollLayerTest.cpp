// Index of this file:
// - The fixture
// - Pages
// - Flinging, bouncing and limits
// - Items: loading, layout, clicks and builders
// - Pausing
// - Scroll buttons
// - Looks and fades
// - Dragging items out
// - Decoration

#include "framework/widgets/QVScrollLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVSprite.h"
#include "framework/widgets/QVHScrollLayer.h"
#include "framework/widgets/QVTrackBar.h"
#include "framework/widgets/QVVScrollLayer.h"
#include "platform/ShellAction.h"
#include "platform/ShellBridge.h"
#include "support/render/HeadlessGL.h"

namespace {

using engine::Rect;
using engine::RefPtr;
using engine::Vec2;

// Horizontal page n therefore rests at position -400 n. The height of 300 is written out, and
// vertical page n rests at +300 n.
constexpr float kWindow = 400;  // the scroll window: (0, 0) to (400, 300)

// Registered by address in list(), so one recorder serves every list a test makes. Each entry of
// changes is the new page followed by the one it replaced.
struct PageRecorder {
  void onPageChange(engine::Node*, float page, float previous) { changes.push_back({page, previous}); }
  void onScrollStopped(engine::Node*) { ++stops; }
  std::vector<std::pair<float, float>> changes;
  int stops = 0;
};

// --- The fixture ---

// Lists of ten items, each one window long, so item i is page i.
class QVScrollLayerTest : public testing::Test {
 protected:
  // The picture has to be on disk before a test builds items or a track bar from it. Each list is
  // added to the scene that is already running here, so it enters at once.
  void SetUp() override {
    ASSERT_TRUE(stage_.isReady());
    ASSERT_TRUE(mibbo::testing::solidImage(4, 4, {255, 0, 0, 255}).saveToFile(picture()));
    scene_ = engine::Scene::create();
    stage_.run(scene_);
  }
  // gtest calls this before it destroys the fixture's members, so the caches are emptied while
  // stage_ and folder_ still exist.
  void TearDown() override { engine::Runtime::releaseCaches(); }

  std::string picture() const { return folder_.file("item.png"); }

  // Makes items that need no file: each sprite gets the same extent as its item, so a touch
  // anywhere in the item's slot hits it.
  QVScrollItems boxes(int count, float width, float height) {
    QVScrollItems items;
    for (int i = 0; i < count; ++i) {
      QVSprite* box = QVSprite::create();  // empty: hit by its content size
      box->setContentSize({width, height});
      items.emplace_back(QVScrollItem::create(box, width, height));
    }
    return items;
  }
  // Sets the page mode before the items go in and registers the callbacks before the layer enters
  // the scene. The one frame drawn here lets it settle, and the stops counted so far are dropped.
  // The recorded page changes are kept, so a test that compares them relies on entering not
  // reporting any.
  template <class T>
  T* list(bool pageMode, QVScrollItems items) {
    T* layer = T::create();
    layer->setPageMode(pageMode);
    layer->initWithItems(items, Rect{{0, 0}, {kWindow, 300}}, nullptr, false, false, false, 0);
    layer->setOnPageChange(&recorder_, &PageRecorder::onPageChange);
    layer->setOnScrollStoped(&recorder_, &PageRecorder::onScrollStopped);
    scene_->addChild(layer);
    stage_.frame();
    recorder_.stops = 0;  // entering showed the first page
    return layer;
  }
  QVHScrollLayer* horizontal(bool pageMode = true) {
    return list<QVHScrollLayer>(pageMode, boxes(10, kWindow, 300));
  }
  QVVScrollLayer* vertical(bool pageMode = true) {
    return list<QVVScrollLayer>(pageMode, boxes(10, kWindow, 300));
  }

  mibbo::testing::TempFolder folder_;
  engine::RenderStage stage_;
  engine::Scene* scene_ = nullptr;
  PageRecorder recorder_;
};

// --- Pages ---

TEST_F(QVScrollLayerTest, ReleaseTurnsThePageOnlyBeyondAHundredUnits) {
  struct Case {
    float drag;  // along the axis
    bool vertical;
    float page;
  };
  // Exactly 100 units is still too little and 101 turns the page. The directions differ by axis:
  // the next page comes from dragging left (-101) in a horizontal list but from dragging up (+101)
  // in a vertical one. The last case drags down at page 0, where there is no page before, so the
  // list returns to 0.
  const Case cases[] = {{-100, false, 0}, {-101, false, 1}, {100, false, 0}, {101, true, 1},
                        {100, true, 0}, {-101, true, 0}};
  for (const Case& c : cases) {
    QVScrollLayer* layer = c.vertical ? static_cast<QVScrollLayer*>(vertical()) : horizontal();
    Vec2 from{200, 150};
    // Only the signed distance along the list's own axis varies; the start, the half second and
    // the ten steps are the same for every case.
    stage_.drag(from, from + (c.vertical ? Vec2{0, c.drag} : Vec2{c.drag, 0}), 0.5, 10);
    // The turn, or the return to the old page, is animated after the release, so the position is
    // read only once it has come to rest.
    stage_.advance(1);
    EXPECT_EQ(layer->getCurrentPage(), c.page) << c.drag << (c.vertical ? " vertical" : "");
    // Content moves up to show the next vertical page and left to show the next horizontal one:
    // page 1 is at +300 or at -400.
    const float expected = c.vertical ? c.page * 300 : -c.page * kWindow;
    EXPECT_NEAR(c.vertical ? layer->getPositionY() : layer->getPositionX(), expected, 0.01f) << c.drag;
    // The next case puts its list in the same place, so this one has to leave or it would take the
    // drag as well.
    layer->removeFromParent();
  }
}

TEST_F(QVScrollLayerTest, PageChangesReachTheCallbackAndTheIndicator) {
  QVHScrollLayer* layer = horizontal();
  QVTrackBar* bar = QVTrackBar::create();
  bar->setSpriteFile(picture(), picture(), 1, 2);
  scene_->addChild(bar);
  // Attaching the bar hands it the list's state at once: ten dots for ten pages with the first
  // selected, before any page has turned.
  layer->setPageChangedTrackbar(bar);
  EXPECT_EQ(bar->getCount(), 10);
  EXPECT_EQ(bar->getSelectedIndex(), 0);
  EXPECT_TRUE(bar->isVisible());
  // 200 units to the left is beyond the 100 needed, so this records the change {1, 0}. The direct
  // call to page 3 afterwards records {3, 1}, whose previous page is the one the drag reached.
  stage_.drag({300, 150}, {100, 150}, 0.3, 6);
  stage_.advance(1);
  layer->showPage(3, false, false);
  EXPECT_EQ(recorder_.changes, (std::vector<std::pair<float, float>>{{1, 0}, {3, 1}}));
  EXPECT_EQ(bar->getSelectedIndex(), 3);
  // Only a lower bound is checked: one stop for the dragged turn and one for the direct jump.
  EXPECT_GE(recorder_.stops, 2);
}

TEST_F(QVScrollLayerTest, PagesOutsideTheListAreClampedOrWrapped) {
  QVHScrollLayer* layer = horizontal();
  // While page scrolling is animated, requests outside the list go to the nearest end: -1 gives
  // page 0 and 12 gives page 9, at -9 x 400 = -3600.
  layer->showPage(-1, false, false);
  EXPECT_EQ(layer->getCurrentPage(), 0);
  layer->showPage(12, false, false);
  EXPECT_EQ(layer->getCurrentPage(), 9);
  EXPECT_FLOAT_EQ(layer->getPositionX(), -3600);
  // From here the same request for -1 gives page 9 instead of 0, and 10, one past the last page,
  // gives 0.
  layer->setIsPageScrollAni(false);  // wraps around
  layer->showPage(-1, false, false);
  EXPECT_EQ(layer->getCurrentPage(), 9);
  layer->showPage(10, false, false);
  EXPECT_EQ(layer->getCurrentPage(), 0);
}

TEST_F(QVScrollLayerTest, PageCountAddsAPageForMoreThanAFiftiethOfAWindow) {
  QVHScrollLayer* layer = horizontal();
  // The cases bracket the remainder that earns a page of its own. 2.04 windows leave 16 units over
  // and count as 2 pages, while 2.06 leave 24 and count as 3. Content shorter than a window still
  // makes one page, and only empty content makes none.
  const std::pair<float, float> cases[] = {
      {2.04f * kWindow, 2}, {2.06f * kWindow, 3}, {2 * kWindow, 2}, {0.5f * kWindow, 1}, {0, 0}};
  for (auto [length, pages] : cases) {
    // The length is set directly, so the count is tested without building items to match; the ten
    // items of the list stay as they are.
    layer->setScrollContentLength(length);
    EXPECT_EQ(layer->getPageCount(), pages) << length / kWindow << " windows";
  }
}

// --- Flinging, bouncing and limits ---

TEST_F(QVScrollLayerTest, FreeFlingMovesByTheDragTimesWholeStepsOf200Ms) {
  struct Case {
    double seconds;
    float end;  // from -1000, dragged 40 units left to -1040
  };
  // The number of steps is 200 ms divided by the drag's duration, rounded down, and each step adds
  // the 40 units dragged. 150 ms gives 1 step, to -1080; 100 ms gives 2, to -1120; 50 ms gives 4,
  // to -1200. 350 ms gives 0, so the list stays where the finger left it.
  const Case cases[] = {{0.15, -1080}, {0.1, -1120}, {0.05, -1200}, {0.35, -1040}};
  for (const Case& c : cases) {
    QVHScrollLayer* layer = horizontal(false);
    layer->setPositionX(-1000);
    stage_.drag({240, 150}, {200, 150}, c.seconds, 3);
    // On release the list has only followed the finger; the momentum is added over the frames that
    // follow.
    EXPECT_FLOAT_EQ(layer->getPositionX(), -1040) << c.seconds;
    stage_.advance(1);
    EXPECT_NEAR(layer->getPositionX(), c.end, 0.01f) << c.seconds;
    layer->removeFromParent();
  }
}

TEST_F(QVScrollLayerTest, FreeFlingPastTheEndBouncesBackToIt) {
  QVHScrollLayer* layer = horizontal(false);
  // Ten items of 400 less one window give the end of -3600. The drag ends at -3540, and four steps
  // of 40 would carry the list on to -3700, past that end.
  layer->setPositionX(-3500);  // the end is -3600
  stage_.drag({240, 150}, {200, 150}, 0.05, 2);
  stage_.advance(0.1);
  EXPECT_NEAR(layer->getPositionX(), -3650, 0.01f);  // 50 beyond the end, then back
  stage_.advance(1);
  EXPECT_FLOAT_EQ(layer->getPositionX(), -3600);
  // The fling and the bounce back are reported as one stop, not as two.
  EXPECT_EQ(recorder_.stops, 1);
}

TEST_F(QVScrollLayerTest, SlowReleaseOutsideBoundsBouncesBackWithoutMomentum) {
  QVHScrollLayer* layer = horizontal(false);
  layer->setPositionX(60);  // beyond the start at 0
  // 350 ms is longer than one 200 ms step, so there is no momentum and only the return to the
  // bound can move the list after the release. Even followed one to one, 60 - 40 leaves it 20
  // outside.
  stage_.drag({200, 150}, {160, 150}, 0.35, 2);
  EXPECT_GT(layer->getPositionX(), 0);
  stage_.advance(1);
  EXPECT_FLOAT_EQ(layer->getPositionX(), 0);
}

TEST_F(QVScrollLayerTest, RubberBandResistsInProportionToTheDistanceOut) {
  QVHScrollLayer* layer = horizontal(false);
  // The finger's movement is scaled by 50 / (50 + distance out), with the distance taken before
  // each move. At 100 out that is 50 / 150, so 30 units of finger move the list by 10.
  layer->setPositionX(100);  // 100 beyond the start: a third of the finger's movement
  stage_.press({200, 150});
  stage_.move({230, 150});
  EXPECT_NEAR(layer->getPositionX(), 110, 0.01f);
  // Now 110 out, the factor is 50 / 160 and the same 30 units add only 9.375, which gives 119.375.
  stage_.move({260, 150});
  EXPECT_NEAR(layer->getPositionX(), 110 + 30 * 50.0f / 160, 0.01f);
  // The factor is 50 / 169.375 here, so the list goes back by about 8.86 to 110.51. It does not
  // return to 110 although the finger is back where it was.
  stage_.move({230, 150});  // back towards the end: resisted the same way
  EXPECT_NEAR(layer->getPositionX(), 119.375f - 30 * 50.0f / 169.375f, 0.01f);
  stage_.release();
  // The bounce back must finish first, or it would still be moving the list after the position is
  // set below.
  stage_.advance(1);
  // Inside the bounds the finger is followed one to one.
  layer->setPositionX(-1000);
  stage_.press({200, 150});
  stage_.move({230, 150});
  EXPECT_FLOAT_EQ(layer->getPositionX(), -970);
  stage_.release();
}

TEST_F(QVScrollLayerTest, LimitedScrollStopsAtTheBoundsWithoutRubberBand) {
  QVHScrollLayer* layer = horizontal(false);
  // The 20 is the room left beyond the start. The finger moves 100 units from position 0, and the
  // list stops at exactly 20 in that single move.
  layer->setLimitScroll(true, 20, 0);
  stage_.press({200, 150});
  stage_.move({300, 150});
  EXPECT_FLOAT_EQ(layer->getPositionX(), 20);
  stage_.release();
}

// --- Items: loading, layout, clicks and builders ---

TEST_F(QVScrollLayerTest, LazyListLoadsThePagesAroundTheShownOneAndHidesTheRest) {
  // All ten items use the same file, so the checks below depend on the state of each sprite and
  // not on which pictures exist.
  std::vector<std::string> files(10, picture());
  QVScrollItems items = QVScrollItem::itemsSpriteWithFileVector(files, true, 0, 150, 1, kWindow, 300);
  QVHScrollLayer* layer = QVHScrollLayer::create();
  layer->initWithItems(items, Rect{{0, 0}, {kWindow, 300}}, nullptr, true, false, false, 0);
  // The layer is never added to the scene: showing a page is enough to load and hide items.
  layer->showPage(5, false, false);
  for (int i = 0; i < 10; ++i) {
    auto* sprite = dynamic_cast<QVSprite*>(layer->getItem(i)->getContentNode());
    // With one item per page, page 5 needs itself and one neighbour on each side. Items 4 to 6 are
    // loaded and visible, and the other seven are neither.
    const bool near = i >= 4 && i <= 6;
    EXPECT_EQ(sprite->isSpriteLoaded(), near) << i;
    EXPECT_EQ(sprite->isVisible(), near) << i;
  }
  // Going back hides items without unloading them. Page 0 has only a neighbour after it, so items
  // 0 and 1 are shown while item 5 is hidden but keeps its picture.
  layer->showPage(0, false, false);  // no page before the first
  EXPECT_TRUE(layer->getItem(0)->getContentNode()->isVisible());
  EXPECT_TRUE(layer->getItem(1)->getContentNode()->isVisible());
  EXPECT_FALSE(layer->getItem(2)->getContentNode()->isVisible());
  EXPECT_FALSE(layer->getItem(5)->getContentNode()->isVisible());  // hidden, still loaded
  EXPECT_TRUE(dynamic_cast<QVSprite*>(layer->getItem(5)->getContentNode())->isSpriteLoaded());
}

TEST_F(QVScrollLayerTest, ItemsAreLaidOutFromTheWindowStartWithSpacing) {
  QVHScrollLayer* h = QVHScrollLayer::create();
  // The spacing follows each item, the last one included: 3 x (100 + 10) = 330. Item 2 starts at
  // 20 + 2 x 110 = 240, where 20 is the window's own x.
  h->initWithItems(boxes(3, 100, 50), Rect{{20, 0}, {kWindow, 300}}, nullptr, false, false, false, 10);
  EXPECT_FLOAT_EQ(h->getContentWidth(), 330);
  EXPECT_EQ(h->getItem(2)->getContentNode()->getPositionX(), 240);  // anchor x 0 with spacing
  EXPECT_EQ(h->getItem(2)->getContentNode()->getAnchorPoint().x, 0);
  // Items are tagged with their index, which is what the click and drag recorders read back.
  EXPECT_EQ(h->getItem(1)->getContentNode()->getTag(), 1);
  QVVScrollLayer* v = QVVScrollLayer::create();
  // Vertical lists are laid out from the window's top downwards. Item 1 lies below one item of 50,
  // and its centre is another 25 down, at 225.
  v->initWithItems(boxes(3, 100, 50), Rect{{0, 0}, {kWindow, 300}}, nullptr, false, false, false, 0);
  EXPECT_FLOAT_EQ(v->getContentHeight(), 150);
  EXPECT_EQ(v->getItem(1)->getContentNode()->getPositionY(), 300 - 50 - 25);  // centre anchor
}

TEST_F(QVScrollLayerTest, PagesOfVariableItemsStartAtTheItemMostlyInside) {
  QVScrollItems items = boxes(6, 150, 300);  // 900 units: windows of 400 cut items 2 and 5
  QVHScrollLayer* layer = list<QVHScrollLayer>(true, items);
  int first = 0, last = 0;
  float offset = 0;
  // Fills in the three results by reference. Page 1 covers 400 to 800, and item 2 covers 300 to
  // 450, so most of item 2 belongs to page 0. The page therefore starts at item 3, at 3 x 150 =
  // 450, and a window from there reaches 850, into item 5.
  layer->getPageItems(1, first, last, offset);
  EXPECT_EQ(first, 3);  // item 2 lies 50 of 150 units inside page 1
  EXPECT_EQ(last, 5);
  EXPECT_FLOAT_EQ(offset, 450);
  // 900 units are two windows of 400 and 100 units over, enough for a third page.
  EXPECT_EQ(layer->getPageCount(), 3);
}

// Notes the tag of each clicked node, which is the item's index in its list.
struct ClickRecorder {
  void onItemClick(engine::Node* node, engine::Touch*) { tags.push_back(node->getTag()); }
  std::vector<int> tags;
};

TEST_F(QVScrollLayerTest, ClickOnAnItemInsideTheTouchAreaSelectsIt) {
  QVScrollItems items = boxes(3, 200, 300);
  QVHScrollLayer* layer = QVHScrollLayer::create();
  layer->setSelectable(true);
  // Narrower than the window on purpose. Item 1 covers 200 to 400, so x = 250 lies in both the
  // item and the area, while x = 350 lies in the item alone.
  Rect touchArea{{0, 0}, {300, 300}};
  layer->initWithItems(items, Rect{{0, 0}, {kWindow, 300}}, &touchArea, false, true, false, 0);
  ClickRecorder clicks;
  layer->setOnItemClick(&clicks, &ClickRecorder::onItemClick);
  scene_->addChild(layer);
  stage_.frame();
  stage_.tap({250, 150});
  EXPECT_EQ(clicks.tags, (std::vector<int>{1}));
  EXPECT_EQ(layer->getSelectedItem(), 1);
  // -1 means that nothing was selected before this click.
  EXPECT_EQ(layer->getPreSelectedItem(), -1);
  EXPECT_TRUE(layer->getItem(1)->getContentQVBase()->getIsSelected());
  stage_.tap({350, 150});  // item 1 again, but outside the touch area
  EXPECT_EQ(clicks.tags.size(), 1u);
  // Selecting from code behaves like a click for the items: the old one loses its selected state
  // and is remembered as the previous selection.
  layer->setSelectedItem(0);
  EXPECT_FALSE(layer->getItem(1)->getContentQVBase()->getIsSelected());
  EXPECT_EQ(layer->getPreSelectedItem(), 1);
}

// The shell's listing of the pictures' folder, in its own order.
struct ListingShell : ShellBridge {
  void actionVoid(int, const std::string&) override {}
  // Answers one request only, a folder listing whose text ends in the .png filter. The names come
  // back unsorted, each followed by a bar, and any other request gets an empty string.
  std::string actionReturnString(int action, const std::string& text) override {
    return action == ShellAction::kListFolder && text.ends_with("|.png") ? "c.png|a.png|b.png|" : "";
  }
};

// Every builder gives one item per picture, tagged by its index, at the given place and
// scale; the layer builders wrap each sprite into a layer of the item's extent.
TEST_F(QVScrollLayerTest, ItemBuildersMakeOneItemPerPictureSpriteOrLayer) {
  mibbo::testing::TempFolder pictures;
  for (const char* name : {"b.png", "a.png", "c.png"})
    ASSERT_TRUE(mibbo::testing::solidImage(4, 4, {0, 0, 255, 255}).saveToFile(pictures.file(name)));
  const std::string folder = pictures.path().string();
  ListingShell shell;
  // The folder builders run while the table below is initialised, so the shell has to be in place
  // before it.
  ShellBridge::install(&shell);
  const std::string a = pictures.file("a.png"), b = pictures.file("b.png");
  // Holds bare pointers into a and b, which must stay alive and unchanged while the array builders
  // read them.
  const char* const array[] = {a.c_str(), b.c_str()};
  const std::vector<std::string> vector = {a, b};
  struct Case {
    const char* name;
    QVScrollItems items;
    std::size_t count;
    bool layers;
  };
  const Case cases[] = {
      {"sprites of an array", QVScrollItem::itemsSpriteWithFileArray(array, 2, false, 5, 6, 2, 80, 60), 2, false},
      {"sprites of a folder", QVScrollItem::itemsSpriteWithFolder(folder, false, 5, 6, 2, 80, 60), 3, false},
      {"layers of an array", QVScrollItem::itemsLayerWithFileArray(array, 2, false, 5, 6, 2, 80, 60), 2, true},
      {"layers of a vector", QVScrollItem::itemsLayerWithFileVector(vector, true, 5, 6, 2, 80, 60), 2, true},
      {"layers of a folder", QVScrollItem::itemsLayerWithFolder(folder, false, 5, 6, 2, 80, 60), 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.items.size(), c.count);
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      const QVScrollItem& item = *c.items[i];
      EXPECT_FLOAT_EQ(item.itemWidth, 80);
      EXPECT_FLOAT_EQ(item.itemHeight, 60);
      engine::Node* node = item.getContentNode();
      auto* layer = dynamic_cast<QVLayer*>(node);
      EXPECT_EQ(layer != nullptr, c.layers);
      // A layer item is expected to have exactly one child, the sprite. Without that child the
      // node itself is taken, so that no missing child is read and the next check reports the
      // failure.
      engine::Node* sprite = c.layers && layer && layer->getChildrenCount() == 1 ? layer->getChildren()[0] : node;
      ASSERT_NE(dynamic_cast<QVSprite*>(sprite), nullptr);
      EXPECT_EQ(sprite->getPosition(), (Vec2{5, 6}));
      EXPECT_FLOAT_EQ(sprite->getScaleX(), 2);
      // The place (5, 6) and the scale belong to the sprite inside. The wrapping layer stays at
      // the origin with the item's size, so it covers the whole slot.
      if (c.layers) {
        EXPECT_EQ(node->getPosition(), (Vec2{0, 0}));
        EXPECT_EQ(node->getContentSize(), (engine::Size{80, 60}));
      }
    }
  }
  // The shell is a local object, so it is taken out before it goes out of scope.
  ShellBridge::install(nullptr);
}

// A layer item with its own touch area is touched across the whole touch rectangle, beyond its
// picture; without, only over its extent.
TEST_F(QVScrollLayerTest, LayerItemsCanBeTouchedAcrossTheWholeTouchArea) {
  const std::vector<std::string> files = {picture(), picture(), picture()};
  for (bool itemTouchRects : {false, true}) {
    SCOPED_TRACE(itemTouchRects);
    QVHScrollLayer* layer = QVHScrollLayer::create();
    // Items are 100 wide, so x = 150 is the middle of item 1. They are 50 high in a window of 300,
    // which makes y = 25 a touch on the item and y = 250 one far above it. The last argument is
    // the only difference between the two rounds.
    layer->initWithItems(QVScrollItem::itemsLayerWithFileVector(files, false, 50, 25, 1, 100, 50),
                         Rect{{0, 0}, {kWindow, 300}}, nullptr, false, true, false, 0, 255,
                         engine::Color3B::white(), itemTouchRects);
    ClickRecorder clicks;
    layer->setOnItemClick(&clicks, &ClickRecorder::onItemClick);
    scene_->addChild(layer);
    stage_.frame();
    stage_.tap({150, 25});  // on item 1's own extent
    stage_.tap({150, 250});  // above it, inside the touch rectangle
    EXPECT_EQ(clicks.tags, itemTouchRects ? (std::vector<int>{1, 1}) : (std::vector<int>{1}));
    // Takes the layer away before the recorder it reports to goes out of scope, and clears the
    // place for the next round's layer.
    layer->removeFromParent();
  }
}

// --- Pausing ---

TEST_F(QVScrollLayerTest, PausedScrollDoesNotMoveUntilResumed) {
  QVHScrollLayer* layer = horizontal();
  layer->pauseScroll();
  // The same 200-unit drag turns a page at the end of the test, so the unchanged position here is
  // due to the pause alone.
  stage_.drag({300, 150}, {100, 150}, 0.3, 6);
  stage_.advance(1);
  EXPECT_FLOAT_EQ(layer->getPositionX(), 0);
  layer->resumeScroll();
  // Resuming takes effect with a delay: the list still counts as paused right after the call and
  // accepts drags only some frames later. Without the wait below, the second drag could come too
  // early.
  EXPECT_TRUE(layer->isScrollPaused());
  stage_.advance(0.2);
  EXPECT_FALSE(layer->isScrollPaused());
  stage_.drag({300, 150}, {100, 150}, 0.3, 6);
  stage_.advance(1);
  EXPECT_EQ(layer->getCurrentPage(), 1);
}

}  // namespace

namespace {

// --- Scroll buttons ---

class QVScrollButtonTest : public QVScrollLayerTest {
 protected:
  // Buttons of 40 x 40 placed by default at the window's ends.
  QVHScrollLayer* withButtons(bool pageMode, QVScrollLayer::ButtonClick onClick = {}) {
    // This helper returns a value, and gtest allows ASSERT macros only in functions that return
    // void, hence EXPECT.
    EXPECT_TRUE(mibbo::testing::solidImage(40, 40, {0, 255, 0, 255}).saveToFile(folder_.file("b.png")));
    QVHScrollLayer* layer = horizontal(pageMode);
    layer->showScrollButton(folder_.file("b.png"), folder_.file("b.png"), 1, "", nullptr, {}, {},
                            std::move(onClick));
    return layer;
  }
};

TEST_F(QVScrollButtonTest, ButtonsSitAtTheWindowEndsAndShowOnlyWhereTheyLead) {
  QVHScrollLayer* layer = withButtons(true);
  QVSprite* left = layer->getScrollButtonLeft();
  QVSprite* right = layer->getScrollButtonRight();
  ASSERT_NE(left, nullptr);
  // Each button is centred half its 40 units inside the window's end, at 20 and 400 - 20 = 380,
  // and halfway up the height of 300.
  EXPECT_EQ(left->getPosition(), (Vec2{20, 150}));
  EXPECT_EQ(right->getPosition(), (Vec2{380, 150}));
  EXPECT_EQ(left->getTag(), QVScrollLayer::kButtonLeftTag);
  // The buttons are siblings of the list and not its children, so they stay put while it scrolls.
  // For the same reason, hiding the list must be passed on to them, as checked below.
  EXPECT_EQ(left->getParent(), scene_);
  EXPECT_FALSE(left->isVisible());  // at the first page nothing lies before
  EXPECT_TRUE(right->isVisible());
  layer->showPage(9, false, false);
  EXPECT_TRUE(left->isVisible());
  EXPECT_FALSE(right->isVisible());
  layer->setVisible(false);
  EXPECT_FALSE(left->isVisible());
  layer->setVisible(true);
  EXPECT_TRUE(left->isVisible());
}

TEST_F(QVScrollButtonTest, ClickingAButtonTurnsThePageAndCallsBack) {
  std::vector<int> clicked;
  QVHScrollLayer* layer = withButtons(true, [&](engine::Node* button, engine::Touch*) {
    clicked.push_back(button->getTag());
  });
  stage_.frame();
  stage_.tap({380, 150});
  // Lets the page turn finish before the other button is tapped.
  stage_.advance(1);
  EXPECT_EQ(layer->getCurrentPage(), 1);
  stage_.tap({20, 150});
  stage_.advance(1);
  EXPECT_EQ(layer->getCurrentPage(), 0);
  EXPECT_EQ(clicked, (std::vector<int>{QVScrollLayer::kButtonRightTag, QVScrollLayer::kButtonLeftTag}));
  // Removal clears the layer's own pointer and also takes the button out of the scene, where it
  // was a sibling.
  layer->removeScrollButton();
  EXPECT_EQ(layer->getScrollButtonLeft(), nullptr);
  EXPECT_EQ(scene_->getChildByTag(QVScrollLayer::kButtonLeftTag), nullptr);
}

}  // namespace

namespace {

TEST_F(QVScrollButtonTest, ButtonsOutlivingTheLayerNoLongerCallIt) {
  int clicks = 0;
  QVHScrollLayer* layer = withButtons(false, [&](engine::Node*, engine::Touch*) { ++clicks; });
  stage_.frame();
  stage_.tap({380, 150});
  EXPECT_EQ(clicks, 1);
  layer->removeFromParent();  // the last reference: the layer goes, its buttons stay
  stage_.frame();
  // The button must still be there, or the tap below would hit nothing and the unchanged count
  // would prove nothing.
  ASSERT_NE(scene_->getChildByTag(QVScrollLayer::kButtonRightTag), nullptr);
  stage_.tap({380, 150});
  stage_.frame();
  EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

// --- Looks and fades ---

TEST_F(QVScrollLayerTest, ItemsGetThePressedLookOnlyWhenOneIsGiven) {
  QVHScrollLayer* plain = QVHScrollLayer::create();
  // Without an opacity and colour the items are clickable but have no pressed look. The second
  // list passes 120 with plain white, so the opacity alone is enough to switch the effect on.
  plain->initWithItems(boxes(2, 100, 100), Rect{{0, 0}, {kWindow, 300}}, nullptr, false, true, false, 0);
  EXPECT_FALSE(plain->getItem(0)->getContentQVBase()->clickEffect);
  QVHScrollLayer* dimmed = QVHScrollLayer::create();
  dimmed->initWithItems(boxes(2, 100, 100), Rect{{0, 0}, {kWindow, 300}}, nullptr, false, true, false, 0,
                        120, {255, 255, 255});
  QVBase* item = dimmed->getItem(1)->getContentQVBase();
  EXPECT_TRUE(item->clickEffect);
  EXPECT_EQ(item->effectOpacity, 120);
  EXPECT_TRUE(item->clickAble);
  // The items do not swallow touches, and their priority number is one less than the list's own.
  EXPECT_FALSE(item->swallowTouches);
  EXPECT_EQ(item->touchPriority, dimmed->touchPriority - 1);
}

TEST_F(QVScrollLayerTest, FadeOutReachesTheItems) {
  QVHScrollLayer* layer = list<QVHScrollLayer>(true, boxes(3, kWindow, 300));
  // Item 2 lies two pages away from the window and is faded too, so the fade does not depend on
  // what is shown. The half second waited is longer than the 0.2 seconds of each fade.
  layer->runActionFadeOut(0.2f, 0);
  stage_.advance(0.5);
  EXPECT_EQ(layer->getItem(2)->getContentNode()->getOpacity(), 0);
  layer->runActionFadeIn(0.2f, 0, true);
  stage_.advance(0.5);
  EXPECT_EQ(layer->getItem(2)->getContentNode()->getOpacity(), 255);
}

}  // namespace

namespace {

// --- Dragging items out ---

struct DragRecorder {
  // Records the event before answering, so a refused drag leaves a "began" entry too. The return
  // value decides whether the item may be dragged.
  bool onBegan(engine::Node* node, void*) {
    events.push_back("began:" + std::to_string(node->getTag()));
    return allow;
  }
  void onMoving(engine::Node*, void*) { ++moves; }
  void onEnded(engine::Node* node, void*) { events.push_back("ended:" + std::to_string(node->getTag())); }
  std::vector<std::string> events;
  int moves = 0;
  bool allow = true;
};

class QVScrollDragOutTest : public QVScrollLayerTest {
 protected:
  // A page list whose items report moves without moving, with the drag-out handlers registered.
  QVHScrollLayer* draggable() {
    QVHScrollLayer* layer = horizontal();
    layer->setItemDragOut(true);
    // Connects each item's touch events to the list, which decides whether they become a drag.
    // With both directions switched off, the item reports the finger's moves but stays in its
    // place.
    for (const auto& item : layer->getItems()) {
      QVBase* base = item->getContentQVBase();
      base->setOnTouchAble(layer, &QVScrollLayer::onItemTouchAble);
      base->setOnMoving(layer, &QVScrollLayer::onItemMoving);
      base->setOnTouchEnded(layer, &QVScrollLayer::onItemTouchEnded);
      base->moveX = base->moveY = false;
    }
    layer->setOnDragBegan(&drags_, &DragRecorder::onBegan);
    layer->setOnDragMoving(&drags_, &DragRecorder::onMoving);
    layer->setOnDragEnded(&drags_, &DragRecorder::onEnded);
    // The scene holds the only lasting reference, so without this one the layer would be destroyed
    // when it is taken out to be added again.
    RefPtr<QVHScrollLayer> held(layer);
    layer->removeFromParent();
    scene_->addChild(layer);  // registers the items' touches now that they take them
    stage_.frame();
    return layer;
  }
  DragRecorder drags_;
};

TEST_F(QVScrollDragOutTest, HoldingAnItemDragsItAndTheListHoldsStill) {
  QVHScrollLayer* layer = draggable();
  stage_.press({200, 150});
  // Resting the finger for 0.4 seconds is long enough for the drag to start; no movement is
  // needed.
  stage_.advance(0.4);
  EXPECT_TRUE(layer->isItemDragging());
  // The finger ends 180 units to the left, more than a page turn needs, yet the list stays at 0
  // because the item owns the touch.
  stage_.move({50, 150});
  stage_.move({20, 200});
  EXPECT_FLOAT_EQ(layer->getPositionX(), 0);
  EXPECT_EQ(drags_.moves, 2);
  stage_.release();
  stage_.advance(1);
  EXPECT_EQ(drags_.events, (std::vector<std::string>{"began:0", "ended:0"}));
  EXPECT_EQ(layer->getCurrentPage(), 0);
  // The list must be able to scroll again once the item has been let go.
  EXPECT_TRUE(layer->moveX);
  EXPECT_FALSE(layer->isItemDragging());
}

TEST_F(QVScrollDragOutTest, MovingBeforeTheHoldEndsScrollsAndRefusedDragsDoNothing) {
  QVHScrollLayer* layer = draggable();
  // The finger is already moving before the hold can complete, so the touch scrolls the list and
  // no drag event is recorded.
  stage_.drag({300, 150}, {100, 150}, 0.5, 10);
  stage_.advance(1);
  EXPECT_TRUE(drags_.events.empty());
  EXPECT_EQ(layer->getCurrentPage(), 1);
  drags_.allow = false;
  // Page 1 is shown by now, so the item held is item 1. The handler is asked and refuses: there is
  // one "began" and no "ended", even after the release.
  stage_.press({200, 150});
  stage_.advance(0.4);
  EXPECT_FALSE(layer->isItemDragging());
  stage_.release();
  EXPECT_EQ(drags_.events, (std::vector<std::string>{"began:1"}));
}

}  // namespace

namespace {

// --- Decoration ---

TEST_F(QVScrollLayerTest, BackgroundGradientCoversTheContentAndAWindowEitherSide) {
  QVHScrollLayer* layer = horizontal();
  layer->setBackgroundColor({10, 20, 30, 255});
  engine::LayerGradient* gradient = layer->getBackgroundGradient();
  ASSERT_NE(gradient, nullptr);
  // Starts one window before the content and is 10 + 2 = 12 windows long, so the colour still
  // fills the view when the list is pulled past either end.
  EXPECT_EQ(gradient->getPosition(), (Vec2{-kWindow, 0}));
  EXPECT_EQ(gradient->getContentSize(), (engine::Size{kWindow * 12, 300}));
  EXPECT_EQ(gradient->getZOrder(), -999999);
  layer->setBackgroundGradientColor({0, 0, 0, 255}, {255, 255, 255, 255}, {1, 0});
  EXPECT_EQ(layer->getBackgroundGradient(), gradient);  // made once
}

}  // namespace
