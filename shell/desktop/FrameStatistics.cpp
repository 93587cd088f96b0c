/*
 * Turns the figures collected over a run into a short text table. summary() sorts one column at a
 * time in spreadOf() and formats each as a row through line(), so the stored frames keep their
 * order.
 */
#include "FrameStatistics.h"

#include <algorithm>
#include <cstdio>

namespace mibbo::desktop {
namespace {

struct Spread {
  double mean = 0, p95 = 0, max = 0;
};

// Frames must not be empty, which summary() checks first: the index below and back() need a value.
template <typename Field>
Spread spreadOf(const std::vector<FrameFigures>& frames, Field field) {
  std::vector<double> values;
  for (const FrameFigures& f : frames) values.push_back(static_cast<double>(field(f)));
  std::sort(values.begin(), values.end());
  Spread s;
  for (double v : values) s.mean += v / static_cast<double>(values.size());
  // Integer index into the ascending values: with 40 frames 40 * 95 / 100 = 38, the second
  // largest.
  s.p95 = values[std::min(values.size() - 1, values.size() * 95 / 100)];
  s.max = values.back();
  return s;
}

std::string line(const char* name, const Spread& s, const char* unit) {
  char text[160];
  std::snprintf(text, sizeof text, "  %-11s mean %8.2f%s  p95 %8.2f%s  max %8.2f%s\n", name, s.mean, unit,
                s.p95, unit, s.max, unit);
  return text;
}

}  // namespace

std::string FrameStatistics::summary() const {
  if (frames_.empty()) return "no frames drawn\n";
  std::string text = "per frame over " + std::to_string(frames_.size()) + " frames:\n";
  text += line("draw calls", spreadOf(frames_, [](const FrameFigures& f) { return f.drawCalls; }), "");
  text += line("quads", spreadOf(frames_, [](const FrameFigures& f) { return f.quads; }), "");
  text += line("frame time", spreadOf(frames_, [](const FrameFigures& f) { return f.milliseconds; }), " ms");
  return text;
}

}  // namespace mibbo::desktop
