/*
 * Converts between calendar dates and date numbers in the format named by Settings_Vars::fDate,
 * which is read again on every call, so a date parsed under one format is written back under
 * whatever format is set at the time. FromNumber turns the number into fixed-decimal text and
 * reads its fields from the whole part and the digits after the point. It builds a date only when
 * each field is in range and the day exists in the month. The other methods count days on three
 * bases, move the date by days or months, and write the date's text with its weekday.
 */
#include "finance/date_brain.h"

#include "engine/decimal_text.h"
#include "engine/settings_vars.h"

#include <array>
#include <charconv>
#include <cmath>

using namespace std::chrono;

namespace {

enum class DateFormat { MonthDayYear, DayMonthYear, YearMonthDay };

DateFormat CurrentFormat() {
  if (Settings_Vars::fDate == "D.MY")
    return DateFormat::DayMonthYear;
  if (Settings_Vars::fDate == "Y.MD")
    return DateFormat::YearMonthDay;
  return DateFormat::MonthDayYear;
}

constexpr int kFirstYear = 0;
constexpr int kLastYear = 9999;

// The limits of AddDays, held as day counts so that a target can be compared as a plain number.
constexpr sys_days kFirstDay{year{kFirstYear} / January / 1};
constexpr sys_days kLastDay{year{kLastYear} / December / 31};

// Text that does not start with digits reads as 0. The range check then rejects that as a month or
// day, though 0 is still a valid year.
int ReadField(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A whole number with at least `width` digits after its sign: 7 -> "07".
std::string Padded(int value, std::size_t width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (digits.size() < width)
    digits.insert(0, width - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

int YearOf(const year_month_day& d) { return static_cast<int>(d.year()); }
int MonthOf(const year_month_day& d) { return static_cast<int>(static_cast<unsigned>(d.month())); }
int DayOf(const year_month_day& d) { return static_cast<int>(static_cast<unsigned>(d.day())); }

} // namespace

std::optional<DateBrain> DateBrain::FromNumber(double dateNumber) {
  // No format has a first field of 10000 or more; this also keeps the text short.
  if (!(dateNumber > 0 && dateNumber < 10000))
    return std::nullopt;
  const DateFormat format = CurrentFormat();
  // Year-first numbers carry month and day in four places; the other formats carry a four-digit
  // year after two digits of month or day.
  const int decimals = format == DateFormat::YearMonthDay ? 4 : 6;
  const std::string text = DecimalText::Fixed(dateNumber, decimals);
  const auto point = text.find('.');
  const std::string_view whole(text.data(), point);
  const std::string_view places = std::string_view(text).substr(point + 1);

  int y = 0, m = 0, d = 0;
  switch (format) {
  case DateFormat::DayMonthYear:
    // E.g. a text of "25.122024" reads as d = 25, m = 12, y = 2024.
    d = ReadField(whole), m = ReadField(places.substr(0, 2)), y = ReadField(places.substr(2, 4));
    break;
  case DateFormat::YearMonthDay:
    y = ReadField(whole), m = ReadField(places.substr(0, 2)), d = ReadField(places.substr(2, 2));
    break;
  case DateFormat::MonthDayYear:
    m = ReadField(whole), d = ReadField(places.substr(0, 2)), y = ReadField(places.substr(2, 4));
    break;
  }
  // Rejects out-of-range fields before the casts to unsigned, where a negative month or day would
  // wrap.
  if (y < kFirstYear || y > kLastYear || m < 1 || m > 12 || d < 1 || d > 31)
    return std::nullopt;
  const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  // Catches days the month lacks, such as 30 February or 29 February in a common year.
  if (!date.ok())
    return std::nullopt;
  return DateBrain(date);
}

double DateBrain::DateValue() const {
  const double y = YearOf(dateObj), m = MonthOf(dateObj), d = DayOf(dateObj);
  switch (CurrentFormat()) {
  case DateFormat::YearMonthDay:
    // Example: 5 March 2024 gives 2024 + 0.03 + 0.0005 = 2024.0305.
    return (y + m / 100) + d / 10000;
  case DateFormat::DayMonthYear:
    return (d + m / 100) + y / 1000000;
  case DateFormat::MonthDayYear:
    break;
  }
  return (m + d / 100) + y / 1000000;
}

double DateBrain::DaysTotal(std::string_view basis) const {
  // Days in the months before each month of a common year, so basis "365" never counts a leap day.
  static constexpr std::array<int, 12> kDaysBefore{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const double y = YearOf(dateObj), d = DayOf(dateObj);
  const int m = MonthOf(dateObj);
  if (basis == "360")
    return 360 * y + 30 * m + d;
  if (basis == "365")
    return 365 * y + kDaysBefore[static_cast<std::size_t>(m - 1)] + d;
  // Days since 1 January 1970, negative before it.
  return static_cast<double>(sys_days{dateObj}.time_since_epoch().count());
}

std::optional<std::string> DateBrain::AddDays(double days) {
  const double now = static_cast<double>(sys_days{dateObj}.time_since_epoch().count());
  // std::trunc rounds toward zero, so 2.7 moves by 2 days and -2.7 moves by -2.
  const double target = now + std::trunc(days); // NaN fails both tests below
  if (!(target >= kFirstDay.time_since_epoch().count() && target <= kLastDay.time_since_epoch().count()))
    return std::nullopt;
  // The date is only replaced after the bounds check has passed, so a refused move leaves it
  // unchanged.
  dateObj = year_month_day{sys_days{std::chrono::days{static_cast<int>(target)}}};
  return DateText();
}

void DateBrain::AddMonths(int months) {
  const bool monthEnd = dateObj == year_month_day{dateObj.year() / dateObj.month() / last};
  const year_month target = year_month{dateObj.year(), dateObj.month()} + std::chrono::months{months};
  const year_month_day lastDay{target / last};
  // Example: 31 Jan 2024 plus one month gives 29 Feb 2024. 28 Feb 2023 is a month end, so one
  // month later it becomes 31 Mar 2023.
  dateObj = monthEnd || lastDay.day() < dateObj.day() ? lastDay : target / dateObj.day();
}

double DateBrain::DeltaDays360(const DateBrain& start) const {
  const int d1 = DayOf(start.dateObj);
  const int d2 = DayOf(dateObj);
  const double startDay = d1 == 31 ? 30 : d1;
  // The end day drops from 31 to 30 only when the start day is 30 or 31. Example: from 30 Jan to
  // 31 Mar of one year gives (90 + 30) − (30 + 30) = 60.
  const double endDay = d2 == 31 && d1 >= 30 ? 30 : d2;
  const double end = 360.0 * YearOf(dateObj) + 30.0 * MonthOf(dateObj) + endDay;
  return end - (360.0 * YearOf(start.dateObj) + 30.0 * MonthOf(start.dateObj) + startDay);
}

std::string DateBrain::DateText() const {
  const std::string y = Padded(YearOf(dateObj), 4), m = Padded(MonthOf(dateObj), 2), d = Padded(DayOf(dateObj), 2);
  // ISO encoding: 1 is Monday and 7 is Sunday.
  const unsigned weekdayDigit = weekday{sys_days{dateObj}}.iso_encoding();
  std::string fields;
  switch (CurrentFormat()) {
  case DateFormat::YearMonthDay:
    fields = y + "," + m + "," + d;
    break;
  case DateFormat::DayMonthYear:
    fields = d + "," + m + "," + y;
    break;
  case DateFormat::MonthDayYear:
    fields = m + "," + d + "," + y;
    break;
  }
  return fields + " " + std::to_string(weekdayDigit);
}
