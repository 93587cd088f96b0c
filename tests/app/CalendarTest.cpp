/*
 * Checks the game's calendar against the settings store it lives in. A Calendar takes its date,
 * weather, case number and award flag from the store when it is created, and changDate() moves it
 * to the next day and saves the result. The tests therefore seed the store, act, and read back
 * both the object and a newly created one. The shared fixture gives each test an empty store.
 */
#include "app/Calendar.h"

#include <regex>
#include <set>

#include "GameDataFixture.h"

namespace {

using CalendarTest = mibbo::testing::GameDataFixture;
using engine::UserDefault;

TEST_F(CalendarTest, AFreshStoreGivesTheFirstDay) {
  Calendar* calendar = Calendar::create();
  EXPECT_EQ(calendar->getYear(), 2020);
  EXPECT_EQ(calendar->getMonth(), 1);
  EXPECT_EQ(calendar->getDay(), 1);
  EXPECT_EQ(calendar->getWeather(), "clear");
  // 9999 is what an empty store gives; the first launch of the game writes 0001 instead.
  EXPECT_EQ(calendar->getCodeNum(), "zaffo-0101-9999");
  EXPECT_EQ(calendar->getMonthInEnglish(), "JAN.");
  EXPECT_FALSE(calendar->isGetAward());
}

TEST_F(CalendarTest, ChangDateMovesToTheNextDayAndSavesIt) {
  struct Case { int year, month, day, nextYear, nextMonth, nextDay; const char* monthName; };
  // Ordinary days, month ends and the end of a year. February has 28 days in every year, so 28
  // February 2024 is followed by 1 March.
  const Case cases[] = {
      {2020, 1, 1, 2020, 1, 2, "JAN."},    {2020, 1, 31, 2020, 2, 1, "FEB."},
      {2020, 2, 28, 2020, 3, 1, "MAR."},   {2024, 2, 28, 2024, 3, 1, "MAR."},
      {2020, 4, 30, 2020, 5, 1, "MAY."},   {2020, 6, 15, 2020, 6, 16, "JUN."},
      {2020, 9, 30, 2020, 10, 1, "OCT."},  {2020, 11, 30, 2020, 12, 1, "DEC."},
      {2020, 12, 31, 2021, 1, 1, "JAN."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    saveDate(c.year, c.month, c.day);
    // Both flags start as the opposite of what is expected, so only changDate() can have turned
    // them.
    UserDefault::getInstance()->setBoolForKey("isGetAward", true);
    UserDefault::getInstance()->setBoolForKey("isToughtCanClick", false);
    Calendar* calendar = Calendar::create();
    calendar->changDate();
    // The second calendar is built from the store, which shows that the new day was saved and not
    // just kept in memory.
    for (Calendar* seen : {calendar, Calendar::create()}) {
      EXPECT_EQ(seen->getYear(), c.nextYear);
      EXPECT_EQ(seen->getMonth(), c.nextMonth);
      EXPECT_EQ(seen->getDay(), c.nextDay);
      EXPECT_EQ(seen->getMonthInEnglish(), c.monthName);
      EXPECT_FALSE(seen->isGetAward());
    }
    char datePart[8];
    // Month and day have two digits each: 1 February gives "0201". The last four digits are drawn,
    // so only their form is checked.
    std::snprintf(datePart, sizeof datePart, "%02d%02d", c.nextMonth, c.nextDay);
    EXPECT_TRUE(std::regex_match(calendar->getCodeNum(),
                                 std::regex(std::string("zaffo-") + datePart + "-[0-9]{4}")))
        << calendar->getCodeNum();
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("codeNum", ""), calendar->getCodeNum());
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("weather", ""), calendar->getWeather());
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("isToughtCanClick", false));
  }
}

TEST_F(CalendarTest, WeatherAndCaseNumberCoverTheirWholeRange) {
  Calendar* calendar = Calendar::create();
  std::set<std::string> weathers;
  // Both start outside the valid range, so the first number replaces them.
  int lowest = 10000, highest = 0;
  for (int day = 0; day < 300; ++day) {
    calendar->changDate();
    weathers.insert(calendar->getWeather());
    // "zaffo-", four digits of date and a dash take 11 characters; the case number is the rest,
    // and "0042" reads as 42.
    int number = std::stoi(calendar->getCodeNum().substr(11));
    lowest = std::min(lowest, number);
    highest = std::max(highest, number);
  }
  EXPECT_EQ(weathers, (std::set<std::string>{"clear", "cloud", "rain"}));
  EXPECT_GE(lowest, 1);
  EXPECT_LE(highest, 9999);
  // If 300 draws are spread evenly over the range, missing its top tenth is next to impossible.
  EXPECT_GT(highest, 9000);
  EXPECT_EQ(calendar->getYear(), 2020);  // 300 days after 1 January in a 365-day year
  // January to September hold 273 days, and 300 steps from day 1 reach day 301, which is 28
  // October.
  EXPECT_EQ(calendar->getMonth(), 10);
  EXPECT_EQ(calendar->getDay(), 28);
}

TEST_F(CalendarTest, MonthNamesAndLengths) {
  const char* names[] = {"JAN.", "FEB.", "MAR.", "APR.", "MAY.", "JUN.",
                         "JUL.", "AUG.", "SEP.", "OCT.", "NOV.", "DEC."};
  const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month) {
    saveDate(2020, month, 1);
    EXPECT_EQ(Calendar::create()->getMonthInEnglish(), names[month - 1]);
    EXPECT_EQ(Calendar::daysInMonth(month), lengths[month - 1]);
  }
  saveDate(2020, 13, 1);  // a damaged store: the nearest month
  EXPECT_EQ(Calendar::create()->getMonthInEnglish(), "DEC.");
}

TEST_F(CalendarTest, SetAwardTrueIsSaved) {
  Calendar::create()->setAwardTrue();
  EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("isGetAward", false));
  // A new calendar sees the award, so setAwardTrue() needs no separate save.
  EXPECT_TRUE(Calendar::create()->isGetAward());
}

}  // namespace
