/*
 * Drives the engine's calendar keys by key presses and checks the stack, display, printed tape and
 * error boxes they leave behind. Stk holds last X at index 0 and X, Y, Z, T at indices 1 to 4, so
 * setStack and every expected array list them in that order. Table-driven tests call fresh before
 * each row, so each row starts with a new engine and empty recordings. The date arithmetic tables
 * also run under several time zones, which shows the results do not depend on local time.
 */
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/settings_vars.h"
#include "finance/date_time_zones.h"
#include "support/engine_fixture.h"

#include <array>
#include <string>
#include <vector>

namespace {

using Calculator::Stk;
using Tape = std::vector<RecordingServices::TapeLine>;

class DateKeysTest : public EngineTest {
protected:
  // Keys a number as the face would: digits, "." and a trailing CHS.
  void keyNumber(const std::string& text) {
    // Digit keys are pressed by their own character and a minus sign is skipped here, so "-1.5"
    // presses 1, 48, 5 and then the sign key below.
    for (char c : text)
      if (c == '.')
        press("48");
      else if (c != '-')
        press(std::string(1, c));
    if (text.front() == '-')
      press("16");
  }
  // A fresh engine and an empty record for the next row of a table.
  void fresh() {
    // Runs the fixture setup again inside one test, then empties the recordings so that one row's
    // tape lines and error boxes are not counted in the next row.
    SetUp();
    services.tape.clear();
    services.errorBoxes.clear();
  }
  // The arguments follow the stack from top to bottom. lastX defaults to 99 so that a test can see
  // whether the key replaced it.
  void setStack(double t, double z, double y, double x, double lastX = 99) { Stk = {lastX, x, y, z, t}; }
};

// One DATE row holds the format set before the key, the start date in Y, the day count in X, the
// expected date and its display text.
struct DateCase {
  const char* format;
  double date;
  double days;
  double moved;
  // The text ends with a weekday digit. In these rows 1 is a Monday (1 January 2024) and 7 is a
  // Sunday (24 December 2023).
  const char* text;
};

TEST_F(DateKeysTest, DateMovesYByXDaysAndDropsTheStack) {
  const DateCase cases[] = {
      {"M.DY", 12.252023, 7, 1.012024, "01,01,2024 1"},     {"D.MY", 25.122023, 7, 1.012024, "01,01,2024 1"},
      {"Y.MD", 2023.1225, 7, 2024.0101, "2024,01,01 1"},    {"M.DY", 12.252023, -1.9, 12.242023, "12,24,2023 7"},
      {"M.DY", 12.252023, 0.5, 12.252023, "12,25,2023 1"},  {"M.DY", 3.252023, 7, 4.012023, "04,01,2023 6"},
      {"D.MY", 29.102023, -365, 29.102022, "29,10,2022 6"}, {"Y.MD", 2024.0228, 2, 2024.0301, "2024,03,01 5"},
  };
  ForEachTimeZone([&](const char* zone) {
    for (const auto& c : cases) {
      fresh();
      Settings_Vars::fDate = c.format;
      Global_Variables::bPrint = true;
      // Z = 3 and T = 4 mark the stack drop: afterwards Y holds the old Z, T keeps 4 in both Z and
      // T, and last X holds the day count.
      setStack(4, 3, c.date, c.days);
      press("43|16");
      // Fractional day counts are cut toward zero, so -1.9 moves back one day and 0.5 does not
      // move at all. 28.02.2024 plus 2 lands on 1 March because 2024 has a 29 February.
      const std::array<double, 5> expected{c.days, c.moved, 3, 4, 4};
      for (std::size_t i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(Stk[i], expected[i]) << zone << " " << c.format << " " << c.date << " level " << i;
      EXPECT_EQ(display(), c.text) << zone;
      // The stack was filled directly rather than keyed, so the tape holds only the result line.
      EXPECT_EQ(services.tape, (Tape{{"[ DATE ] =", c.text}})) << zone;
      EXPECT_TRUE(services.errorBoxes.empty()) << zone;
    }
  });
}

TEST_F(DateKeysTest, DatePrintsTheKeyedNumberAndTheNextKeyReplacesTheText) {
  Global_Variables::bPrint = true;
  keyNumber("12.252023");
  press("36");
  keyNumber("7");
  press("43|16");
  EXPECT_EQ(display(), "01,01,2024 1");
  EXPECT_EQ(services.tape.back(), (RecordingServices::TapeLine{"[ DATE ] =", "01,01,2024 1"}));
  // The keyed day count is printed with two decimals just before the result line.
  EXPECT_EQ(services.tape[services.tape.size() - 2], (RecordingServices::TapeLine{"", " 7.00"}));
  // Whatever this next key does, it leaves X at 0, and the date text must give way to the ordinary
  // display.
  press("34");
  EXPECT_EQ(Stk[1], 0);
  EXPECT_NE(display(), "01,01,2024 1");
}

TEST_F(DateKeysTest, DeltaDaysGivesActualInXAnd360InY) {
  // Reversing 31 January and 1 March gives -29 and -30 rather than -31, so the 360-day count is
  // not symmetric. From 1 January 1900 to 1 January 2100 is 200 × 365 days plus 49 leap days,
  // which is 73049, and 200 × 360 = 72000.
  const std::tuple<const char*, double, double, double, double> cases[] = {
      {"M.DY", 1.312023, 3.012023, 29, 31},       {"M.DY", 3.012023, 1.312023, -29, -30},
      {"M.DY", 1.302023, 3.312023, 60, 60},       {"M.DY", 2.282023, 3.312023, 31, 33},
      {"D.MY", 10.032023, 15.112023, 250, 245},   {"Y.MD", 2022.0915, 2023.0310, 176, 175},
      {"M.DY", 1.011900, 1.012100, 73049, 72000},
  };
  ForEachTimeZone([&](const char* zone) {
    for (const auto& [format, from, to, actual, days360] : cases) {
      fresh();
      Settings_Vars::fDate = format;
      Global_Variables::bPrint = true;
      setStack(4, 3, from, to);
      press("43|26");
      // Both dates are consumed: last X takes the second date, X the actual count and Y the
      // 360-day count, while Z and T keep 3 and 4.
      const std::array<double, 5> expected{to, actual, days360, 3, 4};
      for (std::size_t i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(Stk[i], expected[i]) << zone << " " << from << " -> " << to << " level " << i;
      ASSERT_EQ(services.tape.size(), 2u);
      // The 360-day line is printed before the 365-day one.
      EXPECT_EQ(services.tape[0].keystroke, "[ ∆DYS ]₃₆₀ =");
      EXPECT_EQ(services.tape[1].keystroke, "[ ∆DYS ]₃₆₅ =");
    }
  });
}

TEST_F(DateKeysTest, ImpossibleDatesAreRefusedBeforeAnythingChanges) {
  const std::tuple<const char*, double, double, const char*> cases[] = {
      {"43|16", 0, 7, "ERROR: 'DATE' calculation\nInvalid date"},
      {"43|16", 2.302023, 7, "ERROR: 'DATE' calculation\nInvalid date"},
      {"43|16", 13.012023, 7, "ERROR: 'DATE' calculation\nInvalid date"},
      {"43|16", 1.01, -1, "ERROR: 'DATE' calculation\nInvalid date"},
      {"43|16", 12.319999, 1, "ERROR: 'DATE' calculation\nInvalid date"},
      {"43|16", 12.252023, 1e300, "ERROR: 'DATE' calculation\nInvalid date"},
      {"43|26", 0, 3.012023, "ERROR: '∆DYS' calculation\nInvalid date"},
      {"43|26", 1.312023, 0, "ERROR: '∆DYS' calculation\nInvalid date"},
      {"43|26", 4.312023, 5.012023, "ERROR: '∆DYS' calculation\nInvalid date"},
      {"43|26", -1.012023, 5.012023, "ERROR: '∆DYS' calculation\nInvalid date"},
  };
  // The rows are dates that cannot exist or cannot be reached: 30 February, month 13, a negative
  // date, one day after 31 December 9999, or 1e300 days. Each message names the key that refused.
  for (const auto& [key, y, x, message] : cases) {
    fresh();
    setStack(4, 3, y, x);
    // The stack is captured first to show that the key refuses before it writes anything.
    const auto before = Stk;
    press(key);
    EXPECT_EQ(Stk, before) << key << " " << y << " " << x;
    EXPECT_EQ(services.errorBoxes, std::vector<std::string>{message}) << key << " " << y << " " << x;
  }
}

TEST_F(DateKeysTest, AlgebraicModeLeavesLastXAlone) {
  // In algebraic mode both keys still leave their result in X, but last X keeps 5.
  Settings_Vars::bALG = true;
  setStack(0, 0, 1.312023, 3.012023, 5);
  press("43|26");
  EXPECT_EQ(Stk[0], 5);
  EXPECT_EQ(Stk[1], 29);
  setStack(0, 0, 12.252023, 7, 5);
  press("43|16");
  EXPECT_EQ(Stk[0], 5);
  EXPECT_DOUBLE_EQ(Stk[1], 1.012024);
}

// A pending division by zero that the key completes is shown under the key's
// own title with the division's detail, and the stack stays as it was.
TEST_F(DateKeysTest, AlgebraicFailureShowsTheDateKeysTitle) {
  for (const auto& [key, title] :
       {std::pair{"43|16", "ERROR: 'DATE' calculation"}, std::pair{"43|26", "ERROR: '∆DYS' calculation"}}) {
    fresh();
    Settings_Vars::bALG = true;
    press({"1", "10", "0"});
    // The stack is captured after the pending division is set up, so the comparison covers only
    // what the date key changes.
    const auto before = Stk;
    press(key);
    EXPECT_EQ(services.errorBoxes, std::vector<std::string>{std::string(title) + "\nDivision by 0.0"}) << key;
    EXPECT_EQ(Stk, before) << key;
  }
}

TEST_F(DateKeysTest, FormatKeysSetTheFormatAndKeepTheStack) {
  Global_Variables::bPrint = true;
  keyNumber("25.122023");
  // The format key ends number entry, keeps the keyed value in X, and prints a line naming the new
  // format.
  press("43|4");
  EXPECT_EQ(Settings_Vars::fDate, "D.MY");
  EXPECT_DOUBLE_EQ(x(), 25.122023);
  EXPECT_FALSE(Calculator::bEdit);
  press("43|5");
  EXPECT_EQ(Settings_Vars::fDate, "M.DY");
  // The keyed 25.122023 is printed as 25.12 with two decimals, followed by one line for each
  // format key.
  EXPECT_EQ(services.tape, (Tape{{"", " 25.12"}, {"Set [ DMY ] ", "DD.MMYYYY"}, {"Set [ MDY ] ", "MM.DDYYYY"}}));
}

} // namespace
