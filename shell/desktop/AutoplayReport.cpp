#include "AutoplayReport.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace mibbo::desktop {
namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr const char* kHall = "hall";

// The value at the given fraction of the sorted values (nearest rank); 0 for none.
double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(rank, values.size() - 1)];
}

std::string format(const char* pattern, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, values...);
  return text;
}

// How the heap of the last whole day compares with the day before.
std::string growthLine(const char* kind, int days, std::size_t before, std::size_t after) {
  const double growth = static_cast<double>(after) - static_cast<double>(before);
  return format("  %sheap growth from day %d to day %d: %+.1f MB\n", kind, days - 1, days, growth / kMegabyte);
}

}  // namespace

std::size_t AutoplayReport::heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

long AutoplayReport::peakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

std::string AutoplayReport::summary(const Outcome& o) const {
  std::string text = "autoplay report\n";
  text += format("  days %d, cures %d (unfinished %d), dress-ups %d, photos %d, upgrades %d, faults %d\n", o.days,
                 o.cures, o.unfinishedCures, o.dressUps, o.photos, o.upgrades, o.faults);
  text += format("  frames %zu\n", frames_.size());
  text += frameTimeLine();
  text += switchLines();
  text += screenLines();
  text += heapLines(o.days);
  text += textureLine();
  text += format("  peak RSS %.1f MB\n", static_cast<double>(o.peakRssKilobytes) / 1024.0);
  text += format("  error lines %zu\n", o.errorLines);
  return text;
}

std::string AutoplayReport::frameTimeLine() const {
  std::vector<double> ms;
  for (const Frame& f : frames_) ms.push_back(f.figures.milliseconds);
  if (ms.empty()) return "";
  return format("  frame time: median %.2f ms, p95 %.2f, p99 %.2f, worst %.2f; first frame %.2f ms\n",
                percentile(ms, 0.5), percentile(ms, 0.95), percentile(ms, 0.99), percentile(ms, 1.0), ms.front());
}

// Each scene switch costs its dearest frame from the one before the new screen shows (where a
// change is handed over) to two frames after it, each frame counted for the first switch that
// reaches it (a switch left with none is not listed); the dearest switch against the median frame, then the next dearest.
std::vector<AutoplayReport::Switch> AutoplayReport::switches() const {
  std::vector<Switch> found;
  std::size_t counted = 0;  // frames before this one belong to an earlier switch
  for (std::size_t i = 1; i < frames_.size(); ++i) {
    if (frames_[i].screen == frames_[i - 1].screen) continue;
    const std::size_t first = std::max(i - 1, counted), end = std::min(frames_.size(), i + 3);
    if (first >= end) continue;  // all its frames went to the switch before
    Switch change{0, i, frames_[i - 1].screen + " -> " + frames_[i].screen};
    for (std::size_t k = first; k < end; ++k)
      change.milliseconds = std::max(change.milliseconds, frames_[k].figures.milliseconds);
    counted = end;
    found.push_back(std::move(change));
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Switch& a, const Switch& b) { return a.milliseconds > b.milliseconds; });
  return found;
}

std::string AutoplayReport::switchLines() const {
  const std::vector<Switch> dearest = switches();
  if (dearest.empty()) return "";
  std::vector<double> ms;
  for (const Frame& f : frames_) ms.push_back(f.figures.milliseconds);
  const double median = percentile(ms, 0.5);
  std::string text = format("  largest scene-switch frame %.2f ms (%.1fx the median), %s\n", dearest[0].milliseconds,
                            median > 0 ? dearest[0].milliseconds / median : 0.0, dearest[0].where.c_str());
  text += "  dearest switches:";
  for (std::size_t i = 0; i < std::min<std::size_t>(dearest.size(), kListedSwitches); ++i)
    text += format(" %.1f ms %s (frame %zu);", dearest[i].milliseconds, dearest[i].where.c_str(), dearest[i].frame);
  return text + "\n";
}

std::string AutoplayReport::screenLines() const {
  std::map<std::string, std::vector<const Frame*>> byScreen;
  for (const Frame& f : frames_) byScreen[f.screen].push_back(&f);
  std::string text = "  per screen (median):        frames  draw calls   quads   frame ms\n";
  for (const auto& [screen, frames] : byScreen) {
    std::vector<double> calls, quads, ms;
    for (const Frame* f : frames) {
      calls.push_back(f->figures.drawCalls);
      quads.push_back(f->figures.quads);
      ms.push_back(f->figures.milliseconds);
    }
    text += format("    %-24s %8zu %11.0f %7.0f %10.2f\n", screen.c_str(), frames.size(), percentile(calls, 0.5),
                   percentile(quads, 0.5), percentile(ms, 0.5));
  }
  return text;
}

// The peak heap over the run and within each day (a day runs until its task board closes), how
// much the last whole day's peak grew over the day before, and the heap at the same moment of each
// day. A leak or an unbounded cache shows in the same-moment growth; the peaks also move with the
// scenes a day happens to visit.
std::string AutoplayReport::heapLines(int days) const {
  std::map<int, std::size_t> peakOfDay;
  std::size_t peak = 0;
  for (const Frame& f : frames_) {
    peak = std::max(peak, f.heapBytes);
    peakOfDay[f.day + 1] = std::max(peakOfDay[f.day + 1], f.heapBytes);
  }
  if (peak == 0) return "  heap: not measured (the allocator does not tell)\n";
  std::string text = format("  peak heap %.1f MB; per day:", static_cast<double>(peak) / kMegabyte);
  for (const auto& [day, bytes] : peakOfDay) text += format(" %d: %.1f MB", day, static_cast<double>(bytes) / kMegabyte);
  text += "\n";
  if (days >= 2) text += growthLine("", days, peakOfDay[days - 1], peakOfDay[days]);
  return text + startOfDayLine(days);
}

// The last frame of the first hall visit of each whole day (the visit may begin while the day
// before closes): the hall settled, just before the first tap of the day.
std::map<int, const AutoplayReport::Frame*> AutoplayReport::hallAtStartOfDays(int days) const {
  std::map<int, const Frame*> moments;
  int following = 0;  // the day whose first hall visit the frames are in; 0 for none
  for (const Frame& f : frames_) {
    if (f.screen != kHall) {
      following = 0;
      continue;
    }
    if (f.day + 1 <= days && !moments.contains(f.day + 1)) following = f.day + 1;
    if (following > 0) moments[following] = &f;
  }
  return moments;
}

// The same moment of every day, so a day that visits a dearer scene does not pass for a leak.
std::string AutoplayReport::startOfDayLine(int days) const {
  const std::map<int, const Frame*> moments = hallAtStartOfDays(days);
  if (moments.empty()) return "";
  std::string heap, textures;
  for (const auto& [day, frame] : moments) {
    heap += format(" %d: %.1f MB", day, static_cast<double>(frame->heapBytes) / kMegabyte);
    textures += format("%s%.1f", textures.empty() ? "" : " / ", static_cast<double>(frame->textureBytes) / kMegabyte);
  }
  std::string text = "  heap in the hall as each day starts:" + heap + " (textures " + textures + " MB)\n";
  if (!moments.contains(days) || !moments.contains(days - 1)) return text;
  return text + growthLine("same-moment ", days, moments.at(days - 1)->heapBytes, moments.at(days)->heapBytes);
}

// The peak texture memory, and the median texture memory of each screen.
std::string AutoplayReport::textureLine() const {
  std::map<std::string, std::vector<double>> byScreen;
  double peak = 0;
  for (const Frame& f : frames_) {
    byScreen[f.screen].push_back(static_cast<double>(f.textureBytes) / kMegabyte);
    peak = std::max(peak, byScreen[f.screen].back());
  }
  if (peak == 0) return "";
  std::string text = format("  peak texture memory %.1f MB; per screen (median):", peak);
  for (const auto& [screen, megabytes] : byScreen) text += format(" %s %.1f", screen.c_str(), percentile(megabytes, 0.5));
  return text + "\n";
}

}  // namespace mibbo::desktop
