/*
 * Keeps the game's date, weather, case code and award flag as a copy of the saved settings. init()
 * fills the copy, the getters answer from it, and changDate() and setAwardTrue() change both copy
 * and settings. Two calendars alive at once therefore do not see each other's changes.
 */
#include "app/Calendar.h"

#include <cstdio>

#include "app/SettingKeys.h"
#include "engine/base/Log.h"
#include "platform/QVUtils.h"

namespace {

constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr const char* kMonthNames[12] = {"JAN.", "FEB.", "MAR.", "APR.", "MAY.", "JUN.",
                                         "JUL.", "AUG.", "SEP.", "OCT.", "NOV.", "DEC."};
constexpr const char* kWeathers[3] = {"clear", "cloud", "rain"};

bool isMonth(int month) { return month >= 1 && month <= 12; }

// Month 3, day 7 and number 42 give "zaffo-0307-0042".
std::string caseCode(int month, int day, long number) {
  char code[32];
  std::snprintf(code, sizeof code, "zaffo-%02d%02d-%04ld", month, day, number);
  return code;
}

}  // namespace

Calendar* Calendar::create() { return engine::createAutoreleased<Calendar>(); }

bool Calendar::init() {
  QVUtils::randomize();
  year_ = SettingKeys::kYear.read();
  month_ = SettingKeys::kMonth.read();
  day_ = SettingKeys::kDay.read();
  // Day 30 of month 2 becomes 28. Only the copy is corrected here; the setting follows at the next
  // save().
  if (day_ > daysInMonth(month_)) {
    MB_LOGW("Calendar", "saved day %d is past the end of month %d: taken as its last", day_, month_);
    day_ = daysInMonth(month_);
  }
  weather_ = SettingKeys::kWeather.read();
  code_ = SettingKeys::kCodeNum.read();
  award_ = SettingKeys::kGetAward.read();
  return true;
}

int Calendar::daysInMonth(int month) { return isMonth(month) ? kMonthLengths[month - 1] : 31; }

std::string Calendar::getMonthInEnglish() const {
  if (isMonth(month_)) return kMonthNames[month_ - 1];
  MB_LOGE("Calendar", "saved month %d is out of range", month_);
  return {};
}

void Calendar::setAwardTrue() {
  award_ = true;
  SettingKeys::kGetAward.write(true);
}

void Calendar::changDate() {
  // 31 December goes to day 32, so month 13 and day 1, and the check below turns that into 1
  // January of the next year.
  if (++day_ > daysInMonth(month_)) {
    ++month_;
    day_ = 1;
  }
  if (month_ > 12) {
    ++year_;
    month_ = 1;
    day_ = 1;
  }
  weather_ = kWeathers[QVUtils::randomInt(3)];
  // The draw starts at 0, so adding 1 gives 0001 to 9999.
  code_ = caseCode(month_, day_, QVUtils::randomInt(9999) + 1);
  award_ = false;
  save();
}

void Calendar::save() const {
  SettingKeys::kYear.write(year_);
  SettingKeys::kMonth.write(month_);
  SettingKeys::kDay.write(day_);
  SettingKeys::kWeather.write(weather_);
  SettingKeys::kCodeNum.write(code_);
  SettingKeys::kGetAward.write(award_);
  SettingKeys::kToughtCanClick.write(true);
}
