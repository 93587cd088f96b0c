#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FrameStatistics.h"

namespace mibbo::desktop {

// The figures of an autoplay run: every frame's cost and screen, the heap in use along the way and
// what the player went through, summarised as a short report. A frame is kept in 32 bytes, in room
// reserved for the days to play, so the report's own records hardly move the heap it measures.
class AutoplayReport {
 public:
  struct Frame {
    FrameFigures figures;
    std::string screen;
    std::size_t heapBytes = 0;
    int day = 0;  // days already ended when the frame was drawn
    std::size_t textureBytes = 0;  // GL memory of the textures alive
  };
  struct Outcome {
    int days = 0, cures = 0, unfinishedCures = 0, dressUps = 0, photos = 0, upgrades = 0, faults = 0;
    std::size_t errorLines = 0;
    long peakRssKilobytes = 0;
  };

  explicit AutoplayReport(int days = 0);
  void add(const Frame& frame);
  std::size_t frameCount() const { return frames_.size(); }
  std::string summary(const Outcome& outcome) const;

  // The heap in use now (0 where the allocator does not say), and the peak resident set.
  static std::size_t heapInUse();
  static long peakResidentKilobytes();

 private:
  struct Record {
    FrameFigures figures;
    std::uint32_t heapKilobytes = 0;
    std::uint32_t textureKilobytes = 0;
    std::uint16_t day = 0;
    std::uint8_t screen = 0;  // index in screens_
  };

  const std::string& screenOf(const Record& record) const { return screens_[record.screen]; }
  static double outsideTextures(const Record& record) {  // megabytes
    return (static_cast<double>(record.heapKilobytes) - static_cast<double>(record.textureKilobytes)) / 1024.0;
  }
  std::uint8_t screenIndex(const std::string& screen);
  std::string frameTimeLine() const;
  std::string screenLines() const;
  struct Switch {
    double milliseconds = 0;
    std::size_t frame = 0;  // the first frame of the new screen
    std::string where;      // "old screen -> new screen"
  };
  static constexpr std::size_t kListedSwitches = 5;
  std::vector<Switch> switches() const;  // dearest first
  std::string switchLines() const;
  std::string heapLines(int days) const;
  std::string startOfDayLine(int days) const;
  std::map<int, const Record*> hallAtStartOfDays(int days) const;
  std::string textureLine() const;

  std::vector<Record> frames_;
  std::vector<std::string> screens_;
};

}  // namespace mibbo::desktop
