#pragma once

#include <string>

#include "engine/base/Ref.h"

// The game's own calendar (it starts on 1 January 2020 and February always has 28 days), the
// day's weather, case code and award flag. A snapshot of the saved settings at creation;
// changDate and setAwardTrue write through. Main thread only.
class Calendar : public engine::Ref {
 public:
  static Calendar* create();  // also reseeds the random generator
  bool init();

  int getYear() const { return year_; }
  int getMonth() const { return month_; }
  int getDay() const { return day_; }
  const std::string& getWeather() const { return weather_; }  // "clear", "cloud" or "rain"
  const std::string& getCodeNum() const { return code_; }     // "zaffo-MMDD-NNNN"
  std::string getMonthInEnglish() const;                       // "JAN." ... "DEC."
  bool isGetAward() const { return award_; }

  void setAwardTrue();
  // The next day, a new weather and case code, saved.
  void changDate();

  static int daysInMonth(int month);  // 1 ... 12; 31 for a month out of range

 private:
  void save() const;

  int day_ = 1;
  int month_ = 1;
  int year_ = 2020;
  std::string weather_;
  std::string code_;
  bool award_ = false;
};
