#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "platform/SavedSetting.h"

// Static helpers that every part of the game reaches for: texts and paths, the millisecond clock,
// the random generator and tap throttling. Main thread only; the state is process-wide.
class QVUtils {
 public:
  // Saved switches owned here; 1 = muted.
  static constexpr IntSetting kBGMusicMuteSetting{"isBGMusicMute", 0};
  static constexpr IntSetting kEffectMuteSetting{"isEffectMute", 0};
  static constexpr const char* kLogTag = "QVUtils";

  // --- Strings and paths ---
  // prefix + n zero-padded to width digits ("plate", 3, 2 gives "plate03"); wider numbers stay whole.
  static std::string stringAddInt(const std::string& prefix, int n, int width);
  static void stringAddInt(std::string* text, int n, int width);  // appends in place
  static bool equals(const std::string& a, const std::string& b) { return a == b; }
  static bool startWith(const std::string& text, const std::string& prefix);
  static bool endWith(const std::string& text, const std::string& suffix);
  // Replaces the first occurrence only. The in-place form says whether it replaced anything.
  static bool replace(std::string* text, const std::string& from, const std::string& to);
  static std::string replace(const std::string& text, const std::string& from,
                             const std::string& to);
  static std::string getFileName(const std::string& path);  // after the last '/'
  static std::string getFilePath(const std::string& path);  // up to and including the last '/'
  // "game/a_s.png" without "_s" is "game/a.png"; a suffix found only in the folder part stays.
  static std::string removeFileSuffix(const std::string& path, const std::string& suffix);
  // Removes suffix, then puts suffix + extra before the extension: "img/a.png", "_", "3" -> "img/a_3.png".
  static std::string addFileSuffix(const std::string& path, const std::string& suffix,
                                   const std::string& extra);
  static std::string addFileSuffix(const std::string& path, const std::string& suffix, int extra);
  // "{x,y}": the first and last characters are dropped whatever they are; no comma leaves x, y.
  static void parsePositionCString(const char* text, float& x, float& y);
  static void parsePositionString(const std::string& text, float& x, float& y);
  static void parseIntString(const std::string& text, std::vector<int>& list);  // "3,0,12"
  // The texts stay owned by strings; array must hold strings.size() entries.
  static void vectorToArray(const std::vector<std::string>& strings, const char** array);
  // Appends folder + "/" + name for the files whose names end with suffix. order 1 sorts the
  // whole list ascending, 2 reverses it, anything else keeps the listing order.
  static void getFolderFiles(const std::string& folder, std::vector<std::string>& list,
                             const std::string& suffix, int order);

  // --- Time, random and throttling ---
  static std::int64_t millisecond();  // from engine::Clock, milliseconds since 1970
  static void randomize();            // seeds the 48-bit generator with the time in seconds
  static long randomInt(long n);      // 0 .. n-1; 0 when n is 0
  // True unless a click under key was accepted in the last ms milliseconds; only accepted
  // clicks restart the quiet period.
  static bool canClick(const std::string& key, std::int64_t ms);
  static bool canClick(std::int64_t ms) { return canClick("_default_", ms); }

  // --- Geometry ---
  // Direction of the vector from b to a in [0, 2pi): 0 along +x, pi/2 along +y; pi for a == b.
  static float twoPointRadianNormal(engine::Vec2 a, engine::Vec2 b);
};
