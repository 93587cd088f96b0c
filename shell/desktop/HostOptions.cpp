/*
 * Reads the command line into a HostOptions in one pass and stops at the first argument it cannot
 * use. Each argument is tried as a flag, then looked up in valueOptions, whose reader both stores
 * and checks the value that follows. Readers may store a value before refusing it; this does not
 * show, because a refusal makes parseHostOptions return nothing. Paths are checked last, once the
 * whole line has been read.
 */
#include "HostOptions.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string_view>

namespace mibbo::desktop {
namespace {

// "800x600" splits at the first x into 800 and 600. "800x600x2" fails, because the second part is
// "600x2" and the number must use up its whole part; so do zero and anything above 16384.
bool parseSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  auto number = [](std::string_view part, int& out) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
    return error == std::errc() && end == part.data() + part.size() && out > 0 && out <= 16384;
  };
  return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

bool parseSeconds(const std::string& text, double& seconds) {
  char* end = nullptr;
  seconds = std::strtod(text.c_str(), &end);
  // The empty text needs its own test, since strtod would stop at its end as if all had been read.
  // "nan" fails the comparison with 0 and "inf" the upper limit.
  return !text.empty() && *end == '\0' && seconds > 0 && seconds <= 3600;
}

// Accepts 1 to 999. Zero is refused, as it stands for the game's own story and is had by leaving
// the option out.
bool parseStory(const std::string& text, int& story) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), story);
  return error == std::errc() && end == text.data() + text.size() && story > 0 && story <= 999;
}

// A whole number in [low, high], the whole text.
template <class Number>
bool parseNumber(const std::string& text, Number& out, Number low, Number high) {
  // For an unsigned Number from_chars takes no minus sign, so a seed of "-1" is refused rather
  // than wrapped round.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

using ValueReader = std::function<bool(HostOptions&, const std::string&)>;

// Built at the first call and kept. The keys are views of string literals, which last as long as
// the program.
const std::map<std::string_view, ValueReader>& valueOptions() {
  static const std::map<std::string_view, ValueReader> readers{
      {"--size", [](HostOptions& o, const std::string& v) { return parseSize(v, o.width, o.height); }},
      {"--seconds", [](HostOptions& o, const std::string& v) { return parseSeconds(v, o.seconds); }},
      {"--screenshot", [](HostOptions& o, const std::string& v) { o.screenshot = v; return !v.empty(); }},
      {"--scene", [](HostOptions& o, const std::string& v) { o.scene = v; return !v.empty(); }},
      {"--story", [](HostOptions& o, const std::string& v) { return parseStory(v, o.story); }},
      {"--mode", [](HostOptions& o, const std::string& v) {
         o.mode = v;
         return v == "cure" || v == "challenge";
       }},
      {"--resources", [](HostOptions& o, const std::string& v) { o.resources = v; return !v.empty(); }},
      {"--shell-page", [](HostOptions& o, const std::string& v) {
         o.shellPage = v;
         return v == "gate" || v == "parents" || v == "restart";
       }},
      {"--autoplay", [](HostOptions& o, const std::string& v) { return parseNumber(v, o.autoplayDays, 1, 365); }},
      {"--seed", [](HostOptions& o, const std::string& v) { return parseNumber(v, o.seed, 0u, 0xffffffffu); }},
  };
  return readers;
}

// The paths must name what is there: a screenshot goes into an existing folder (none is made for
// it), the resources are an existing folder. "" when they do, else what is wrong.
std::string checkPaths(const HostOptions& options) {
  namespace fs = std::filesystem;
  // Passed so that is_directory answers false instead of throwing when a path cannot be examined.
  std::error_code error;
  const fs::path folder = fs::path(options.screenshot).parent_path();
  // A bare file name such as "shot.png" has no parent folder and goes into the current one, so
  // there is nothing to check; "out/shot.png" needs "out" to exist.
  if (!options.screenshot.empty() && !folder.empty() && !fs::is_directory(folder, error))
    return "bad value for --screenshot: " + options.screenshot + " (no folder " + folder.string() + ")";
  if (!options.resources.empty() && !fs::is_directory(options.resources, error))
    return "bad value for --resources: " + options.resources + " (no such folder)";
  return "";
}

// False means the argument is not a flag, and the caller goes on to look for an option with a
// value.
bool setFlag(HostOptions& options, std::string_view flag) {
  if (flag == "--headless") options.headless = true;
  else if (flag == "--stats") options.stats = true;
  else if (flag == "--demo") options.demo = true;
  else if (flag == "--help" || flag == "-h") options.help = true;
  else return false;
  return true;
}

}  // namespace

std::optional<HostOptions> parseHostOptions(int argc, const char* const* argv, std::string& error) {
  HostOptions options;
  // Starts after the program's name. An option given twice keeps its last value, and --help does
  // not end the reading, so a later mistake still fails the whole line.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (setFlag(options, arg)) continue;
    const auto reader = valueOptions().find(arg);
    if (reader == valueOptions().end()) {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
    // The bounds test comes first, so argv[i + 1] is not read when the option is the last
    // argument; the message then leaves the value out.
    if (i + 1 >= argc || !reader->second(options, argv[i + 1])) {
      error = "bad value for " + std::string(arg) + (i + 1 < argc ? ": " + std::string(argv[i + 1]) : "");
      return std::nullopt;
    }
    // Steps over the value, so that it is not read as an option itself.
    ++i;
  }
  // Also clears whatever text error held before, so it is empty on success.
  error = checkPaths(options);
  if (!error.empty()) return std::nullopt;
  return options;
}

// Kept by hand: an option added to valueOptions or setFlag has to be added here too.
std::string hostUsage() {
  return "usage: mibbo [--size WxH] [--headless] [--seconds S] [--screenshot FILE] [--stats]\n"
         "             [--scene NAME] [--story N] [--mode cure|challenge] [--resources DIR] [--demo]\n"
         "             [--shell-page gate|parents|restart]\n"
         "             [--autoplay DAYS [--seed N]]\n"
         "  keys: Escape back, F1 menu, F3 frame figures, F4 draw-call causes, F11 full screen, F12 screenshot\n"
         "  MIBBO_DRAW_TRACE=1 logs what began each draw call: of the frame F4 asks for, of the last\n"
         "  headless frame, and with --autoplay of one frame of each screen each day\n";
}

bool runsHeadless(const HostOptions& options) {
  // A variable that is set but empty counts as not set. Either display variable is enough for a
  // window.
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return options.headless || (!set("DISPLAY") && !set("WAYLAND_DISPLAY"));
}

}  // namespace mibbo::desktop
