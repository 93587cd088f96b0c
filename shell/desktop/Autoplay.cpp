/*
 * Plays game days without a person at the controls and turns the frames into a printed report and
 * an exit code. The constructor points the game's writable path at a fresh temporary folder, and
 * the destructor deletes that folder. In between, run() gives the player a set of fingers that
 * pulls host frames one by one and records each; when the host has no more, an exception unwinds
 * the player back to run().
 */
#include "Autoplay.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/DrawCallTrace.h"
#include "engine/render/Texture2D.h"
#include "play/DayPlayer.h"
#include "play/ScreenName.h"

namespace mibbo::desktop {
namespace {

constexpr const char* kTag = "autoplay";
constexpr std::int64_t kFirstStart = 1'767'225'600'000'000;  // 2026-01-01 00:00 UTC
constexpr std::int64_t kHour = 3'600'000'000;

struct HostStopped {};

// The player's fingers on the host's frames; each frame is recorded with its screen and heap.
class HostFingers : public engine::Fingers {
 public:
  HostFingers(const Autoplay::HostFrame& frame, AutoplayReport& report) : frame_(frame), report_(report) {}
  // The player is built on these fingers, so it can only be attached afterwards; until then frames
  // count as day 0.
  void follow(const play::DayPlayer& player) { player_ = &player; }

  void frames(int count) override {
    for (int i = 0; i < count; ++i) {
      // Comes before frame_(), so that a requested listing covers the frame about to be drawn.
      traceOnceSettled(play::screenName());
      std::optional<FrameFigures> figures = frame_();
      if (!figures) throw HostStopped{};
      report_.add({*figures, play::screenName(), AutoplayReport::heapInUse(), player_ ? player_->tally().days : 0,
                   engine::Texture2D::bytesInUse()});
    }
  }


 private:
  static constexpr int kSettledFrames = 30;

  // With draw calls traced, one frame of each screen each day, once it has been shown for half a
  // second.
  void traceOnceSettled(const std::string& screen) {
    engine::DrawCallTrace* trace = engine::DrawCallTrace::active();
    if (!trace) return;
    // A new screen starts at 0, so the count reaches 30 on its 31st frame in a row.
    framesOnScreen_ = screen == lastScreen_ ? framesOnScreen_ + 1 : 0;
    lastScreen_ = screen;
    const int day = player_ ? player_->tally().days + 1 : 1;
    // The insert runs only once the count matches, so a visit too short to settle does not use up
    // the day's trace.
    if (framesOnScreen_ != kSettledFrames || !traced_.insert({screen, day}).second) return;
    MB_LOGI(kTag, "draw calls of the screen %s on day %d:", screen.c_str(), day);
    trace->listNextFrame();
  }

  const Autoplay::HostFrame& frame_;
  AutoplayReport& report_;
  const play::DayPlayer* player_ = nullptr;
  std::string lastScreen_;
  int framesOnScreen_ = 0;
  std::set<std::pair<std::string, int>> traced_;
};

std::filesystem::path makeSaveFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mibbo-autoplay-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place; an empty path reports failure.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

Autoplay::Autoplay(int days, std::uint32_t seed)
    : days_(days), seed_(seed), saveFolder_(makeSaveFolder()), report_(days) {
  if (saveFolder_.empty()) MB_LOGE(kTag, "no folder for the game's state");
  else engine::FileUtils::getInstance()->setWritablePath(saveFolder_.string() + "/");
}

Autoplay::~Autoplay() {
  std::error_code error;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!saveFolder_.empty()) std::filesystem::remove_all(saveFolder_, error);
}

// Seed 30 starts 30 hours after kFirstStart, at 06:00 the next day.
std::int64_t Autoplay::startMicroseconds(std::uint32_t seed) { return kFirstStart + kHour * seed; }

int Autoplay::run(const HostFrame& frame) {
  HostFingers fingers(frame, report_);
  play::DayPlayer player(fingers, seed_);
  fingers.follow(player);
  bool played = false;
  try {
    // A stopped host leaves played false: the report still covers the frames so far, but the exit
    // code is 1.
    played = player.enterHall() && player.playDays(days_);
  } catch (const HostStopped&) {
    MB_LOGW(kTag, "the host stopped before the days were played");
  }
  const play::PlayTally& tally = player.tally();
  AutoplayReport::Outcome outcome{tally.days, tally.cures, tally.unfinishedCures, tally.dressUps,
                                  tally.photos, tally.upgrades, tally.faults, engine::Log::errorLines(),
                                  AutoplayReport::peakResidentKilobytes()};
  std::printf("%s", report_.summary(outcome).c_str());
  std::fflush(stdout);
  return played && outcome.errorLines == 0 && tally.unfinishedCures == 0 ? 0 : 1;
}

}  // namespace mibbo::desktop
