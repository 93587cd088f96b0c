#include "shell/desktop/AutoplayReport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using mibbo::desktop::AutoplayReport;

constexpr std::size_t kMegabyte = 1024 * 1024;

// Two days: a hall of cheap frames, one dear frame as the room opens, a room of dearer frames.
AutoplayReport twoDays() {
  AutoplayReport report;
  for (int i = 0; i < 10; ++i) report.add({{40, 60, 2.0 + i * 0.1}, "hall", 50 * kMegabyte, 0, 8 * kMegabyte});
  report.add({{1, 1, 30.0}, "curtain", 70 * kMegabyte, 0, 20 * kMegabyte});
  for (int i = 0; i < 9; ++i)
    report.add({{20, 80, 4.0}, "treatment", 60 * kMegabyte, 1, (i < 5 ? 12 : 16) * kMegabyte});
  return report;
}

std::string lineWith(const std::string& text, const std::string& start) {
  const std::size_t at = text.find(start);
  return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
}

TEST(AutoplayReportTest, FrameTimesPerScreenFiguresTheDearestSwitchAndThePeakHeapOfEachDay) {
  AutoplayReport::Outcome outcome;
  outcome.days = 1;
  outcome.cures = 1;
  const std::string text = twoDays().summary(outcome);
  EXPECT_EQ(lineWith(text, "frame time"),
            "frame time: median 4.00 ms, p95 4.00, p99 30.00, worst 30.00; first frame 2.00 ms");
  EXPECT_EQ(lineWith(text, "largest scene-switch"),
            "largest scene-switch frame 30.00 ms (7.5x the median), hall -> curtain");
  // Per screen: frames, draw calls, quads, frame time (medians).
  EXPECT_EQ(lineWith(text, "hall  "), "hall                           10          40      60       2.50");
  EXPECT_EQ(lineWith(text, "treatment  "), "treatment                       9          20      80       4.00");
  EXPECT_EQ(lineWith(text, "peak heap"), "peak heap 70.0 MB; per day: 1: 70.0 MB 2: 60.0 MB");
  EXPECT_EQ(lineWith(text, "peak texture"),
            "peak texture memory 20.0 MB; per screen (median): curtain 20.0 hall 8.0 treatment 12.0");
  EXPECT_NE(text.find("days 1, cures 1 (unfinished 0)"), std::string::npos);
  EXPECT_EQ(lineWith(text, "heap growth"), "");  // one whole day: nothing to compare
}

// The growth compares the peaks of the last two whole days, not the part of a day after the last
// board (which can be lower and would hide a leak).
TEST(AutoplayReportTest, HeapGrowthComparesTheLastTwoWholeDays) {
  AutoplayReport report = twoDays();
  report.add({{20, 80, 4.0}, "hall", 63 * kMegabyte, 2});
  AutoplayReport::Outcome outcome;
  outcome.days = 2;
  const std::string text = report.summary(outcome);
  EXPECT_EQ(lineWith(text, "peak heap"), "peak heap 70.0 MB; per day: 1: 70.0 MB 2: 60.0 MB 3: 63.0 MB");
  EXPECT_EQ(lineWith(text, "heap growth"), "heap growth from day 1 to day 2: -10.0 MB");
}

// A switch costs its dearest frame from the one that hands the new scene over (still showing the
// old screen) to two frames after the new screen, a frame counting for one switch only; the
// switches are listed dearest first.
TEST(AutoplayReportTest, SwitchesCountTheHandOverFrameAndAreListedDearestFirst) {
  AutoplayReport report;
  const std::vector<std::pair<const char*, std::vector<double>>> screens{
      {"title", {2, 2, 2, 2, 20}}, {"hall", {2, 2, 2, 2, 2}}, {"curtain", {8, 2, 2, 2, 2}}, {"treatment", {3, 3, 3}},
      {"card", {4}},  // within two frames of the treatment's first: counted once, for that switch
      {"treatment", {2, 2}}};
  for (const auto& [screen, milliseconds] : screens)
    for (double ms : milliseconds) report.add({{1, 1, ms}, screen, kMegabyte, 0});
  const std::string text = report.summary({});
  EXPECT_EQ(lineWith(text, "largest scene-switch"),
            "largest scene-switch frame 20.00 ms (10.0x the median), title -> hall");
  EXPECT_EQ(lineWith(text, "dearest switches"),
            "dearest switches: 20.0 ms title -> hall (frame 5); 8.0 ms hall -> curtain (frame 10); "
            "4.0 ms treatment -> card (frame 18); 3.0 ms curtain -> treatment (frame 15);");
}

// Each day's moment is the last frame of its first hall visit, even when that visit began as the
// day before closed; later visits, dearer rooms and the hall after the last whole day do not count.
TEST(AutoplayReportTest, SameMomentHeapIsTheSettledHallAtTheStartOfEachWholeDay) {
  struct Step {
    const char* screen;
    int day;
    std::size_t heapMegabytes;
  };
  const Step steps[] = {
      {"title", 0, 30},     {"hall", 0, 41},      {"hall", 0, 40},      {"case card", 0, 45},
      {"treatment", 0, 90}, {"hall", 0, 60},      {"task board", 0, 70}, {"hall", 0, 62},
      {"hall", 1, 52},      {"dress-up", 1, 95},  {"hall", 1, 80},      {"task board", 1, 71},
      {"hall", 1, 75},      {"hall", 2, 55},      {"upgrade", 2, 99},   {"hall", 3, 77},
  };
  AutoplayReport report;
  for (const Step& step : steps) {
    const std::size_t textureMegabytes = step.day == 2 ? 6 : 4;  // other patients wait on day 3
    report.add({{1, 1, 1.0}, step.screen, step.heapMegabytes * kMegabyte, step.day, textureMegabytes * kMegabyte});
  }
  AutoplayReport::Outcome outcome;
  outcome.days = 3;
  const std::string text = report.summary(outcome);
  EXPECT_EQ(lineWith(text, "heap in the hall"),
            "heap in the hall as each day starts: 1: 40.0 MB 2: 52.0 MB 3: 55.0 MB (textures 4.0 / 4.0 / 6.0 MB)");
  EXPECT_EQ(lineWith(text, "same-moment"),
            "same-moment heap growth from day 2 to day 3: +3.0 MB, outside textures +1.0 MB");
  EXPECT_EQ(lineWith(text, "heap growth from"), "heap growth from day 2 to day 3: +4.0 MB");  // the peaks
}

TEST(AutoplayReportTest, WithoutFramesOrHeapFiguresTheReportSaysSoAndDoesNotDivideByZero) {
  AutoplayReport report;
  std::string text = report.summary({});
  EXPECT_NE(text.find("frames 0"), std::string::npos);
  EXPECT_EQ(lineWith(text, "frame time"), "");
  report.add({{1, 1, 1.0}, "title", 0, 0});
  text = report.summary({});
  EXPECT_NE(text.find("heap: not measured"), std::string::npos);
  EXPECT_EQ(lineWith(text, "peak texture"), "");
  EXPECT_EQ(lineWith(text, "largest scene-switch"), "");
}

}  // namespace
