/*
 * Checks the small helpers of QVUtils: editing text and paths, parsing, the click throttle, random
 * numbers, angles, node anchors and visibility, and listing a folder through the shell. Several
 * tests run a table of inputs and expected results through a static function and print the input
 * that failed. The click tests use a virtual clock that moves only when they advance it, and keys
 * of their own, because click times are remembered by key from one call to the next.
 */
#include "platform/QVUtils.h"

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "platform/ShellBridge.h"

namespace {

TEST(QVUtilsStringTest, StringAddIntPadsToWidthWithoutCutting) {
  struct Case { const char* prefix; int n; int width; const char* expected; };
  // The width is a minimum filled up with zeros: 7 becomes 07 at width 2 and stays 7 at width 1,
  // while 123 at width 2 keeps its three digits.
  const Case cases[] = {
      {"plate", 3, 2, "plate03"}, {"item", 7, 2, "item07"}, {"item", 7, 1, "item7"},
      {"item", 123, 2, "item123"}, {"", 0, 2, "00"},       {"winHeart", 14, 1, "winHeart14"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QVUtils::stringAddInt(c.prefix, c.n, c.width), c.expected) << c.prefix << c.n;
    // The pointer overload appends to the string it is given instead of returning a new one. Both
    // forms must agree.
    std::string inPlace = c.prefix;
    QVUtils::stringAddInt(&inPlace, c.n, c.width);
    EXPECT_EQ(inPlace, c.expected);
  }
}

TEST(QVUtilsStringTest, PrefixSuffixAndFirstReplace) {
  // The ending also occurs at the start of the text, so a check that looked only at the first
  // match would fail here.
  EXPECT_TRUE(QVUtils::endWith("abab", "ab"));
  // An ending longer than the text is simply not found.
  EXPECT_FALSE(QVUtils::endWith("ab", "abab"));
  EXPECT_TRUE(QVUtils::startWith("abc", ""));
  EXPECT_FALSE(QVUtils::startWith("abc", "b"));
  EXPECT_EQ(QVUtils::replace(std::string("a_a"), "a", "b"), "b_a");
  EXPECT_EQ(QVUtils::replace(std::string("xyz"), "a", "b"), "xyz");
  std::string text = "a_a";
  // This overload changes the string in place and returns whether it found anything to replace.
  // The new text may be longer than the old.
  EXPECT_TRUE(QVUtils::replace(&text, "_", "--"));
  EXPECT_EQ(text, "a--a");
  EXPECT_FALSE(QVUtils::replace(&text, "q", "r"));
}

TEST(QVUtilsPathTest, FileNameAndFolder) {
  struct Case { const char* path; const char* name; const char* folder; };
  // The folder keeps its closing slash, so folder and name put together give the path again, also
  // when one of them is empty.
  const Case cases[] = {
      {"game/json/a.json", "a.json", "game/json/"},
      {"a.png", "a.png", ""},
      {"dir/", "", "dir/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QVUtils::getFileName(c.path), c.name) << c.path;
    EXPECT_EQ(QVUtils::getFilePath(c.path), c.folder) << c.path;
  }
}

TEST(QVUtilsPathTest, RemoveAndAddNameSuffix) {
  struct Case { const char* path; const char* suffix; const char* extra; const char* removed;
                const char* added; };
  // Removing cuts from the suffix up to the last dot of the name. Adding does the same first and
  // then puts suffix and extra text before the dot: img/a_2x.png with _2 and b becomes img/a.png
  // and then img/a_2b.png. For this reason adding _s to game/a_s.png does not double it.
  const Case cases[] = {
      {"game/a_s.png", "_s", "", "game/a.png", "game/a_s.png"},
      {"game_s/a.png", "_s", "", "game_s/a.png", "game_s/a_s.png"},  // folder part untouched
      {"x/y.png", "_s", "1", "x/y.png", "x/y_s1.png"},
      {"img/a.png", "_", "3", "img/a.png", "img/a_3.png"},
      {"img/a_2.png", "_2", "b", "img/a.png", "img/a_2b.png"},
      {"img/a_2x.png", "_2", "b", "img/a.png", "img/a_2b.png"},  // text up to the dot goes too
      {"noext_s", "_s", "1", "noext_s", "noext_s"},                // no dot: unchanged
      {"a/b_s.x_y", "_s", "", "a/b.x_y", "a/b_s.x_y"},             // last dot counts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QVUtils::removeFileSuffix(c.path, c.suffix), c.removed) << c.path;
    EXPECT_EQ(QVUtils::addFileSuffix(c.path, c.suffix, c.extra), c.added) << c.path;
  }
  EXPECT_EQ(QVUtils::addFileSuffix("img/a.png", "_", 12), "img/a_12.png");
}

TEST(QVUtilsParseTest, PositionBetweenBraces) {
  float x = -1, y = -1;
  QVUtils::parsePositionString("{12.5,-3}", x, y);
  EXPECT_FLOAT_EQ(x, 12.5f);
  EXPECT_FLOAT_EQ(y, -3.0f);
  QVUtils::parsePositionCString("{7}", x, y);  // no comma: untouched
  // The 12.5 and -3 of the first call are still there, which shows that text without a comma and a
  // null pointer write nothing to x and y.
  EXPECT_FLOAT_EQ(x, 12.5f);
  QVUtils::parsePositionCString(nullptr, x, y);
  EXPECT_FLOAT_EQ(y, -3.0f);
}

TEST(QVUtilsParseTest, IntegerLists) {
  struct Case { const char* text; std::vector<int> expected; };
  const Case cases[] = {
      {"3,0,12", {3, 0, 12}}, {"5", {5}}, {"", {}}, {"-4,17", {-4, 17}},
  };
  for (const Case& c : cases) {
    // The 99 shows that parseIntString appends to the list and does not clear it. Empty text adds
    // nothing, not even a 0.
    std::vector<int> list = {99};
    QVUtils::parseIntString(c.text, list);
    std::vector<int> expected = {99};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(list, expected) << c.text;
  }
}

class QVUtilsClockTest : public testing::Test {
 protected:
  // The clock counts in microseconds, so this start reads as 1'700'000'000'000 in milliseconds.
  void SetUp() override { engine::Clock::useVirtualTime(1'700'000'000'000'000); }
  void TearDown() override { engine::Clock::useWallTime(); }
  // The long long factor makes the product 64 bits wide; as an int it would overflow beyond about
  // 2147 seconds.
  static void wait(int ms) { engine::Clock::advanceMicroseconds(ms * 1000LL); }
};

TEST_F(QVUtilsClockTest, MillisecondFollowsTheClock) {
  std::int64_t start = QVUtils::millisecond();
  EXPECT_EQ(start, 1'700'000'000'000);
  engine::Clock::advanceMicroseconds(1999);  // 1.999 ms truncates to 1
  EXPECT_EQ(QVUtils::millisecond() - start, 1);
}

TEST_F(QVUtilsClockTest, CanClickMeasuresFromTheLastAcceptedClick) {
  struct Step { int waitMs; bool expected; };
  // The clicks fall at 0, 200, 500, 501, 1000, 1001 and 1002 ms, and those at 0, 501 and 1002 are
  // accepted. A refused click does not restart the wait: if it did, the one at 501 would come 1 ms
  // after the one at 500 and be refused too.
  const Step steps[] = {
      {0, true}, {200, false}, {300, false},  // 500 ms after the first: still inside
      {1, true},                              // 501 ms after the accepted one
      {499, false}, {1, false}, {1, true},    // exactly 500 is refused, 501 accepted
  };
  int i = 0;
  for (const Step& s : steps) {
    wait(s.waitMs);
    EXPECT_EQ(QVUtils::canClick("throttleTable", 500), s.expected) << "step " << i++;
  }
}

TEST_F(QVUtilsClockTest, CanClickKeysAreIndependent) {
  EXPECT_TRUE(QVUtils::canClick("keyA", 500));
  EXPECT_TRUE(QVUtils::canClick("keyB", 500));
  EXPECT_FALSE(QVUtils::canClick("keyA", 500));
  wait(200);
  EXPECT_TRUE(QVUtils::canClick(100));  // the shared default key
  // Refused because the call without a key has just used this same name.
  EXPECT_FALSE(QVUtils::canClick("_default_", 100));
}

TEST_F(QVUtilsClockTest, CanClickAcceptsAfterTheClockWasSetBack) {
  wait(10000);
  EXPECT_TRUE(QVUtils::canClick("setBack", 500));
  engine::Clock::useVirtualTime(1'700'000'000'000'000);  // ten seconds earlier
  // The remembered click now lies ten seconds ahead. A plain comparison of the elapsed time would
  // refuse this key for another 10.5 seconds, so a clock that went back has to count as a new
  // start.
  EXPECT_TRUE(QVUtils::canClick("setBack", 500));
  wait(100);
  EXPECT_FALSE(QVUtils::canClick("setBack", 500));  // measured from the new click
}

TEST(QVUtilsRandomTest, RandomIntStaysInRangeAndZeroIsSafe) {
  QVUtils::randomize();
  // A range of 0 has no value to draw from, and the answer is 0.
  EXPECT_EQ(QVUtils::randomInt(0), 0);
  bool seen[3] = {};
  // With even odds, the chance that 300 draws miss one of three values is about (2/3) to the power
  // of 300, so the check of seen does not fail by bad luck.
  for (int i = 0; i < 300; ++i) {
    long r = QVUtils::randomInt(3);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 3);
    seen[r] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST(QVUtilsGeometryTest, DirectionFromSecondPointToFirst) {
  struct Case { engine::Vec2 a, b; float expected; };
  // Angles run from 0 up to 2 pi, so straight down is 3 pi / 2 and not -pi / 2. Two equal points
  // have no direction, and the expected answer for them is pi.
  const Case cases[] = {
      {{10, 0}, {0, 0}, 0},
      {{0, 10}, {0, 0}, engine::kPi / 2},
      {{0, -10}, {0, 0}, 3 * engine::kPi / 2},
      {{-5, 0}, {0, 0}, engine::kPi},
      {{3, 3}, {3, 3}, engine::kPi},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(QVUtils::twoPointRadianNormal(c.a, c.b), c.expected, 1e-5) << c.a.x << "," << c.a.y;
}

TEST(QVUtilsNodeTest, AnchorChangesWithoutMovingOnScreen) {
  struct Case { engine::Vec2 anchor; float scaleX, scaleY; engine::Vec2 position; };
  // The position moves by the change of anchor times size times scale. For anchor 1, 1 with scales
  // 2 and 3 that is 0.5 * 100 * 2 = 100 and 0.5 * 40 * 3 = 60, added to 100, 100. An unchanged
  // anchor leaves the position alone at any scale.
  const Case cases[] = {
      {{0, 0}, 1, 1, {50, 80}},       // from (0.5, 0.5) of 100 x 40: minus half the size
      {{1, 1}, 2, 3, {200, 160}},     // per axis with that axis's scale
      {{0.5f, 0.5f}, 2, 2, {100, 100}},
  };
  for (const Case& c : cases) {
    engine::RefPtr<engine::Node> node = engine::Node::create();
    node->setContentSize({100, 40});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(engine::Vec2{100, 100});
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    QVUtils::setNodeAnchorPoint(node, c.anchor);
    EXPECT_EQ(node->getAnchorPoint(), c.anchor);
    EXPECT_EQ(node->getPosition(), c.position) << c.anchor.x;
  }
}

TEST(QVUtilsNodeTest, VisibleOnlyWhenEveryAncestorIs) {
  engine::RefPtr<engine::Node> root = engine::Node::create();
  engine::Node* middle = engine::Node::create();
  engine::Node* leaf = engine::Node::create();
  root->addChild(middle);
  middle->addChild(leaf);
  EXPECT_TRUE(QVUtils::isVisibleInParent(leaf));
  middle->setVisible(false);
  // The leaf's own flag is still true; its hidden parent is what makes the answer false. The root
  // stays visible, since a hidden child does not count.
  EXPECT_FALSE(QVUtils::isVisibleInParent(leaf));
  EXPECT_TRUE(QVUtils::isVisibleInParent(root));
}

// Keeps the last action with its text and replies to string requests with the answer set by the
// test.
class RecordingBridge : public ShellBridge {
 public:
  void actionVoid(int action, const std::string& text) override { last = {action, text}; }
  std::string actionReturnString(int action, const std::string& text) override {
    last = {action, text};
    return answer;
  }
  std::pair<int, std::string> last;
  std::string answer;
};

TEST(QVUtilsFolderTest, PackagedFoldersAreListedByTheShell) {
  RecordingBridge bridge;
  bridge.answer = "b.png|a.png|tail";  // a name without '|' is dropped
  ShellBridge::install(&bridge);
  std::vector<std::string> list;
  QVUtils::getFolderFiles("game/cloth", list, ".png", 1);
  // The bridge is a local object, so it is uninstalled as soon as the call is done.
  ShellBridge::install(nullptr);
  EXPECT_EQ(bridge.last, (std::pair<int, std::string>{28, "game/cloth|.png"}));
  // The names come back sorted, although the shell gave b before a, and with the folder put in
  // front of each.
  EXPECT_EQ(list, (std::vector<std::string>{"game/cloth/a.png", "game/cloth/b.png"}));
}

}  // namespace
