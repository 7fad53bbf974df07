#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// One calendar date keyed as a date number in the current date format
// (Settings_Vars::fDate: "M.DY", "D.MY" or "Y.MD"; anything else reads as
// "M.DY"). Every count comes from the calendar date alone, never from a clock
// or a time zone, so results are the same everywhere.
class DateBrain {
public:
  // The date a date number stands for, or nothing for a date the calendar does
  // not have: 0, a negative number, a month outside 1..12, a day the month
  // lacks, a year outside 0..9999.
  static std::optional<DateBrain> FromNumber(double dateNumber);

  // The date as a date number in the current format.
  double DateValue() const;
  // Day number in basis "360", "365" or (any other text) actual days; only
  // differences of two day numbers in one basis mean something.
  double DaysTotal(std::string_view basis) const;
  // Moves the date by the whole part of days and returns its date text;
  // nothing, with the date kept, when the move leaves the years 0..9999.
  std::optional<std::string> AddDays(double days);
  // Moves the date by whole months: the last day of a month stays the last day
  // of the target month, any other day is clamped to the target month's length.
  void AddMonths(int months);
  // 30/360 days from the start date to this date.
  double DeltaDays360(const DateBrain& start) const;
  // The fields in the order of the date format joined by ",", a blank and the
  // weekday digit, 1 for Monday to 7 for Sunday: "01,01,2024 1".
  std::string DateText() const;

private:
  explicit DateBrain(std::chrono::year_month_day date) : dateObj(date) {}

  std::chrono::year_month_day dateObj;
};
