#pragma once

class Calendar;

// The task board's changes of the day, each landing whole (see ProgressChange).
class DayChange {
 public:
  // The next day: the calendar turns, the day's patients are drawn, the day count grows and the
  // hearts of cures not yet paid in the hall move to the hearts owned. False when it was not saved.
  static bool toNextDay(Calendar& calendar);
  // The day's award: the hearts added and the award marked paid.
  static bool payAward(Calendar& calendar, int hearts);
  // The unpaid hearts of every story, their stores emptied; the sum held at the bound of int.
  static int collectUnpaidHearts();
};
