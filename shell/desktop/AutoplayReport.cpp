#include "AutoplayReport.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace mibbo::desktop {
namespace {

constexpr const char* kHall = "hall";
constexpr std::size_t kFramesPerDay = 12'000;  // a played day takes 6000 to 11000

std::uint32_t toKilobytes(std::size_t bytes) { return static_cast<std::uint32_t>((bytes + 512) / 1024); }
double toMegabytes(std::uint32_t kilobytes) { return kilobytes / 1024.0; }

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
std::string growthLine(const char* kind, int days, std::uint32_t before, std::uint32_t after) {
  return format("  %sheap growth from day %d to day %d: %+.1f MB", kind, days - 1, days,
                toMegabytes(after) - toMegabytes(before));
}

}  // namespace

AutoplayReport::AutoplayReport(int days) { frames_.reserve(static_cast<std::size_t>(days + 1) * kFramesPerDay); }

void AutoplayReport::add(const Frame& frame) {
  frames_.push_back({frame.figures, toKilobytes(frame.heapBytes), toKilobytes(frame.textureBytes),
                     static_cast<std::uint16_t>(frame.day), screenIndex(frame.screen)});
}

// Screens are few (a dozen); past 255 the last index stands for every further one.
std::uint8_t AutoplayReport::screenIndex(const std::string& screen) {
  const auto found = std::find(screens_.begin(), screens_.end(), screen);
  if (found != screens_.end()) return static_cast<std::uint8_t>(found - screens_.begin());
  if (screens_.size() > 255) return 255;
  screens_.push_back(screen);
  return static_cast<std::uint8_t>(screens_.size() - 1);
}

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
  for (const Record& f : frames_) ms.push_back(f.figures.milliseconds);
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
    Switch change{0, i, screenOf(frames_[i - 1]) + " -> " + screenOf(frames_[i])};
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
  for (const Record& f : frames_) ms.push_back(f.figures.milliseconds);
  const double median = percentile(ms, 0.5);
  std::string text = format("  largest scene-switch frame %.2f ms (%.1fx the median), %s\n", dearest[0].milliseconds,
                            median > 0 ? dearest[0].milliseconds / median : 0.0, dearest[0].where.c_str());
  text += "  dearest switches:";
  for (std::size_t i = 0; i < std::min<std::size_t>(dearest.size(), kListedSwitches); ++i)
    text += format(" %.1f ms %s (frame %zu);", dearest[i].milliseconds, dearest[i].where.c_str(), dearest[i].frame);
  return text + "\n";
}

std::string AutoplayReport::screenLines() const {
  std::map<std::string, std::vector<const Record*>> byScreen;
  for (const Record& f : frames_) byScreen[screenOf(f)].push_back(&f);
  std::string text = "  per screen (median):        frames  draw calls   quads   frame ms\n";
  for (const auto& [screen, frames] : byScreen) {
    std::vector<double> calls, quads, ms;
    for (const Record* f : frames) {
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
  std::map<int, std::uint32_t> peakOfDay;
  std::uint32_t peak = 0;
  for (const Record& f : frames_) {
    peak = std::max(peak, f.heapKilobytes);
    peakOfDay[f.day + 1] = std::max(peakOfDay[f.day + 1], f.heapKilobytes);
  }
  if (peak == 0) return "  heap: not measured (the allocator does not tell)\n";
  std::string text = format("  peak heap %.1f MB; per day:", toMegabytes(peak));
  for (const auto& [day, kilobytes] : peakOfDay) text += format(" %d: %.1f MB", day, toMegabytes(kilobytes));
  text += "\n";
  if (days >= 2) text += growthLine("", days, peakOfDay[days - 1], peakOfDay[days]) + "\n";
  return text + startOfDayLine(days);
}

// The last frame of the first hall visit of each whole day (the visit may begin while the day
// before closes): the hall settled, just before the first tap of the day.
std::map<int, const AutoplayReport::Record*> AutoplayReport::hallAtStartOfDays(int days) const {
  std::map<int, const Record*> moments;
  int following = 0;  // the day whose first hall visit the frames are in; 0 for none
  for (const Record& f : frames_) {
    if (screenOf(f) != kHall) {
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
  const std::map<int, const Record*> moments = hallAtStartOfDays(days);
  if (moments.empty()) return "";
  std::string heap, textures;
  for (const auto& [day, frame] : moments) {
    heap += format(" %d: %.1f MB", day, toMegabytes(frame->heapKilobytes));
    textures += format("%s%.1f", textures.empty() ? "" : " / ", toMegabytes(frame->textureKilobytes));
  }
  std::string text = "  heap in the hall as each day starts:" + heap + " (textures " + textures + " MB)\n";
  if (!moments.contains(days) || !moments.contains(days - 1)) return text;
  const Record& before = *moments.at(days - 1);
  const Record& after = *moments.at(days);
  // The hall may show other patients: the heap outside the textures tells a leak from pictures.
  const double outside = outsideTextures(after) - outsideTextures(before);
  return text + growthLine("same-moment ", days, before.heapKilobytes, after.heapKilobytes) +
         format(", outside textures %+.1f MB\n", outside);
}

// The peak texture memory, and the median texture memory of each screen.
std::string AutoplayReport::textureLine() const {
  std::map<std::string, std::vector<double>> byScreen;
  double peak = 0;
  for (const Record& f : frames_) {
    byScreen[screenOf(f)].push_back(toMegabytes(f.textureKilobytes));
    peak = std::max(peak, byScreen[screenOf(f)].back());
  }
  if (peak == 0) return "";
  std::string text = format("  peak texture memory %.1f MB; per screen (median):", peak);
  for (const auto& [screen, megabytes] : byScreen) text += format(" %s %.1f", screen.c_str(), percentile(megabytes, 0.5));
  return text + "\n";
}

}  // namespace mibbo::desktop
