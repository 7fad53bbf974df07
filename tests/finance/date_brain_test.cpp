/*
 * Checks DateBrain: reading a date number under each format in Settings_Vars::fDate, writing it
 * back, moving it by days and months, and counting days on actual, 360-day and 365-day bases. The
 * fixture resets the settings before and after each test, because FromNumber reads the format from
 * that global state. Most checks run inside ForEachTimeZone so that local-time conversion can't
 * shift the results. The first test proves that the zones really give distinct offsets.
 */
#include "finance/date_brain.h"

#include "engine/settings_vars.h"
#include "finance/date_time_zones.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <set>

namespace {

class DateBrainTest : public ::testing::Test {
protected:
  void SetUp() override { Settings_Vars::InitSettings(); }
  // Resetting again on teardown keeps a changed fDate from leaking into later tests.
  void TearDown() override { Settings_Vars::InitSettings(); }
};

// Read sets the format first, because FromNumber interprets the number by it. On a refusal it
// records a failure and falls back to the number 1.012000 read under the same format, so the test
// can continue.
DateBrain Read(const char* format, double number) {
  Settings_Vars::fDate = format;
  auto date = DateBrain::FromNumber(number);
  EXPECT_TRUE(date) << format << " " << number;
  return date.value_or(*DateBrain::FromNumber(1.012000));
}

TEST_F(DateBrainTest, TimeZonesReallyChange) {
  std::set<long> offsets;
  ForEachTimeZone([&](const char*) {
    const std::time_t july2023 = 1690000000;
    std::tm local{};
    // localtime_r and tm_gmtoff are POSIX. The same instant in July 2023 must show four distinct
    // UTC offsets across the zones.
    localtime_r(&july2023, &local);
    offsets.insert(local.tm_gmtoff);
  });
  EXPECT_EQ(offsets.size(), 4u);
}

struct ReadCase {
  const char* format;
  double number;
  const char* text; // nullptr: refused
};

TEST_F(DateBrainTest, ReadsDateNumbersInEachFormat) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // DateText gives the fields in the format's order, then a weekday from 1 for Monday to 7 for
  // Sunday: 25 Dec 2023 is a Monday, 31 Dec 2023 a Sunday. Digits past the sixth decimal are
  // rounded, missing trailing digits read as zeros (6.012 is 2000), and 12.25 reads as year 0000.
  // The refused cases include month 0 or 13, 29 Feb 2023, 31 Apr, day 0, and anything non-finite
  // or out of range. Under D.MY, 12.252023 would mean month 25.
  const ReadCase cases[] = {
      {"M.DY", 12.252023, "12,25,2023 1"},
      {"M.DY", 12.2520230, "12,25,2023 1"},
      {"M.DY", 12.25202349, "12,25,2023 1"},
      {"M.DY", 12.31202399, "12,31,2024 2"}, // rounded at the sixth decimal: 12.312024
      {"M.DY", 1.012024, "01,01,2024 1"},
      {"M.DY", 6.012, "06,01,2000 4"},
      {"M.DY", 12.25, "12,25,0000 1"},
      {"M.DY", 2.292024, "02,29,2024 4"},
      {"M.DY", 12.319999, "12,31,9999 5"},
      {"D.MY", 25.122023, "25,12,2023 1"},
      {"D.MY", 31.122023, "31,12,2023 7"},
      {"Y.MD", 2023.1225, "2023,12,25 1"},
      {"Y.MD", 2024.0101, "2024,01,01 1"},
      {"XYZ", 12.252023, "12,25,2023 1"}, // an unknown format reads as M.DY
      {"M.DY", 13.012023, nullptr},
      {"M.DY", 0.012023, nullptr},
      {"M.DY", 2.292023, nullptr},
      {"M.DY", 4.312023, nullptr},
      {"M.DY", 2.002023, nullptr},
      {"M.DY", 0, nullptr},
      {"M.DY", -12.252023, nullptr},
      {"M.DY", nan, nullptr},
      {"M.DY", inf, nullptr},
      {"M.DY", 1e300, nullptr},
      {"D.MY", 32.012023, nullptr},
      {"D.MY", 12.252023, nullptr},
      {"Y.MD", 2023.12, nullptr},
      {"Y.MD", 2023.1301, nullptr},
      {"Y.MD", 10000.0101, nullptr},
  };
  ForEachTimeZone([&](const char* zone) {
    for (const auto& c : cases) {
      Settings_Vars::fDate = c.format;
      const auto date = DateBrain::FromNumber(c.number);
      if (!c.text) {
        EXPECT_FALSE(date) << zone << " " << c.format << " " << c.number;
        continue;
      }
      ASSERT_TRUE(date) << zone << " " << c.format << " " << c.number;
      EXPECT_EQ(date->DateText(), c.text) << zone << " " << c.number;
    }
  });
}

TEST_F(DateBrainTest, WritesTheDateNumberBack) {
  const std::pair<const char*, double> cases[] = {
      {"M.DY", 12.252023}, {"M.DY", 1.012024}, {"D.MY", 25.122023}, {"D.MY", 1.012024}, {"Y.MD", 2023.1225}};
  // Reading and writing back must give the same number under each format.
  for (const auto& [format, number] : cases)
    EXPECT_DOUBLE_EQ(Read(format, number).DateValue(), number) << format;
}

TEST_F(DateBrainTest, AddDaysMovesByWholeDays) {
  // Days are cut toward zero, so -1.9 moves one day back and 0.5 doesn't move. A move before 1 Jan
  // 0000 or past 31 Dec 9999, a huge count, or NaN is refused and keeps the date. Otherwise
  // AddDays returns the new date's text.
  const std::tuple<double, double, const char*> cases[] = {
      {12.252023, 7, "01,01,2024 1"}, {12.252023, -1.9, "12,24,2023 7"}, {12.252023, 0.5, "12,25,2023 1"},
      {2.282024, 1, "02,29,2024 4"},  {3.012023, -1, "02,28,2023 2"},    {1.011970, 36524, "12,31,2069 2"},
      {3.252023, 7, "04,01,2023 6"},  {10.282023, 1, "10,29,2023 7"},    {1.010000, -1, nullptr},
      {12.319999, 1, nullptr},        {6.012024, 1e300, nullptr},
  };
  ForEachTimeZone([&](const char* zone) {
    for (const auto& [start, days, text] : cases) {
      DateBrain date = Read("M.DY", start);
      const auto moved = date.AddDays(days);
      if (!text) {
        EXPECT_FALSE(moved) << zone << " " << start << " + " << days;
        EXPECT_DOUBLE_EQ(date.DateValue(), start) << "a refused move keeps the date";
        continue;
      }
      ASSERT_TRUE(moved) << zone << " " << start << " + " << days;
      EXPECT_EQ(*moved, text) << zone << " " << start << " + " << days;
    }
  });
  DateBrain date = Read("M.DY", 1.012024);
  EXPECT_FALSE(date.AddDays(std::numeric_limits<double>::quiet_NaN()));
}

TEST_F(DateBrainTest, CountsDaysInThreeBases) {
  ForEachTimeZone([&](const char* zone) {
    // Spans a change of the clocks in every zone above.
    const DateBrain start = Read("M.DY", 3.102023), end = Read("M.DY", 11.152023);
    // 10 Mar to 15 Nov 2023 is 250 actual days. On the 360 basis it is 8 months × 30 + (15 - 10) =
    // 245, and no February lies between, so the 365 basis also gives 250.
    EXPECT_EQ(end.DaysTotal("ACT") - start.DaysTotal("ACT"), 250) << zone;
    EXPECT_EQ(end.DaysTotal("360") - start.DaysTotal("360"), 245) << zone;
    EXPECT_EQ(end.DaysTotal("365") - start.DaysTotal("365"), 250) << zone;
    const DateBrain leapStart = Read("M.DY", 2.011900), leapEnd = Read("M.DY", 3.012000);
    // 1900 is not a leap year, so 36553 days pass from 1 Feb 1900 to 1 Mar 2000.
    EXPECT_EQ(leapEnd.DaysTotal("ACT") - leapStart.DaysTotal("ACT"), 36553) << zone;
  });
  // The 365 basis counts 365 per year plus the days before the month with no leap day (59 before
  // March) plus the day. The 360 basis counts 360 per year plus 30 per month number plus the day.
  EXPECT_EQ(Read("M.DY", 3.012023).DaysTotal("365"), 365 * 2023 + 59 + 1);
  EXPECT_EQ(Read("M.DY", 3.012023).DaysTotal("360"), 360 * 2023 + 30 * 3 + 1);
}

TEST_F(DateBrainTest, DeltaDays360) {
  // A 31st at the end becomes 30 only when the start day is 30 or 31. So 30 Jan → 31 Mar is 60,
  // but 29 Jan → 31 Mar is 2 × 30 + 2 = 62. 28 Feb is not treated as a month end, so 28 Feb → 31
  // Mar is 30 + 3 = 33. A start of 31 counts as 30, so 31 Jan → 1 Mar is 31, and swapping the
  // dates flips the sign.
  const std::tuple<double, double, double> cases[] = {
      {1.302023, 3.312023, 60}, {1.292023, 3.312023, 62}, {2.282023, 3.312023, 33},
      {1.312023, 3.312023, 60}, {1.312023, 3.012023, 31}, {3.312023, 1.302023, -60},
  };
  for (const auto& [from, to, days] : cases)
    EXPECT_EQ(Read("M.DY", to).DeltaDays360(Read("M.DY", from)), days) << from << " -> " << to;
}

TEST_F(DateBrainTest, AddMonthsKeepsMonthEnds) {
  // A month-end start lands on the target's month end: 31 Aug - 6 gives 28 Feb, or 29 Feb in 2024,
  // and 28 Feb 2023 - 6 gives 31 Aug. A day past the target's end is clamped: 30 Aug - 6 gives 28
  // Feb, and 31 Jan + 1 gives 28 Feb.
  const std::tuple<double, int, double> cases[] = {
      {8.312023, -6, 2.282023},  {8.312024, -6, 2.292024},  {2.282023, -6, 8.312022}, {8.302023, -6, 2.282023},
      {5.152023, -6, 11.152022}, {6.302023, -12, 6.302022}, {1.312023, 1, 2.282023},  {3.152023, 6, 9.152023},
  };
  for (const auto& [from, months, to] : cases) {
    DateBrain date = Read("M.DY", from);
    date.AddMonths(months);
    EXPECT_DOUBLE_EQ(date.DateValue(), to) << from << " " << months;
  }
}

} // namespace
