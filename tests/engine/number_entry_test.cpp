/*
 * Drives number entry key by key through the engine fixture and checks the edit line, the display
 * text and the value in X. Parameterised cases cover digit grouping, the exponent after EEX, CHS
 * on the mantissa or the exponent, and display cells. Single tests cover keys refused with the
 * error sound, stack lift after ENTER, last X in algebraic mode and when a keyed number reaches
 * the tape.
 */
#include "engine/calculator_state.h"
#include "engine/settings_vars.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

#include <vector>

namespace {

using Sound = EngineServices::Sound;

struct EntryCase {
  const char* name;
  std::vector<std::string> keys;
  // Keyed text with a leading sign; once EEX is pressed it ends in an E and a signed two-digit
  // exponent.
  const char* editLine;
  // Display text padded to the digit cells, with the exponent in the rightmost cells.
  const char* display;
  double x;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class Entry : public EngineTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(Entry, BuildsTheEditLineAndItsForm) {
  const auto& c = GetParam();
  for (const auto& key : c.keys)
    press(key);
  EXPECT_EQ(Calculator::editLine, c.editLine);
  EXPECT_EQ(display(), c.display);
  EXPECT_DOUBLE_EQ(x(), c.x);
}

INSTANTIATE_TEST_SUITE_P(
    NumberEntry, Entry,
    ::testing::Values(
        EntryCase{"grouped", {"1", "2", "3", "4", "48", "5"}, "+1234.5", " 1,234.5    ", 1234.5},
        EntryCase{"negative_exponent_last", {"1", "48", "5", "26", "3", "16", "16"}, "+1.5E+03", " 1.5    +03", 1500},
        EntryCase{"negative_mantissa", {"1", "48", "5", "16", "26", "3"}, "-1.5E+03", "-1.5     +03", -1500},
        EntryCase{"leading_zeros", {"0", "0", "7"}, "+007", " 7.      ", 7},
        EntryCase{"point_first", {"48"}, "+0.", " 0.        ", 0},
        EntryCase{"eex_first", {"26"}, "+1E+00", " 1.     +00", 1},
        EntryCase{"exponent_shifts", {"1", "26", "2", "3", "4"}, "+1E+34", " 1.     +34", 1e34},
        EntryCase{"chs_exponent", {"1", "26", "2", "3", "4", "16"}, "+1E-34", " 1.     -34", 1e-34},
        EntryCase{"chs_twice", {"5", "16", "16"}, "+5", " 5.        ", 5},
        EntryCase{"zero_has_no_sign", {"0", "16"}, "+0", " 0.        ", 0},
        EntryCase{"longest_eex_integer",
                  {"1", "2", "3", "4", "5", "6", "7", "26"},
                  "+1234567E+00",
                  " 1,234,567.+00",
                  1234567},
        EntryCase{"sixteen_nines", std::vector<std::string>(16, "9"), "+9999999999", " 9,999,999,999.", 9999999999},
        // The exponent keeps its cells: the view drops mantissa digits, the value keeps them.
        EntryCase{"eex_after_decimals",
                  {"1", "48", "2", "3", "4", "5", "6", "7", "8", "9", "26"},
                  "+1.23456789E+00",
                  " 1.234567+00",
                  1.23456789},
        EntryCase{"exponent_keyed_after_decimals",
                  {"1", "48", "2", "3", "4", "5", "6", "7", "8", "26", "1", "2"},
                  "+1.2345678E+12",
                  " 1.234567+12",
                  1.2345678e12},
        EntryCase{"negative_exponent_keyed_after_decimals",
                  {"1", "48", "2", "3", "4", "5", "6", "7", "8", "9", "16", "26", "1", "2", "16"},
                  "-1.23456789E-12",
                  "-1.234567-12",
                  -1.23456789e-12},
        EntryCase{"grouped_integer_and_exponent",
                  {"1", "2", "3", "4", "5", "48", "6", "7", "8", "26", "5"},
                  "+12345.678E+05",
                  " 12,345.67+05",
                  12345.678e5}),
    CaseName());

// The edit line keeps what was keyed; X holds the overflow value the display
// shows once the entry ends.
TEST_F(Entry, KeyedNumberBeyondTheDisplayHoldsTheOverflowValue) {
  // 1234567 × 10^-99 gives 1.234567E-93. After the second CHS the exponent is +99, and the value,
  // about 1.2E+105, is held as 9.999999999E+99.
  press({"1", "2", "3", "4", "5", "6", "7", "26", "9", "9", "16"});
  EXPECT_EQ(Calculator::editLine, "+1234567E-99");
  EXPECT_DOUBLE_EQ(x(), 1.234567E-93);
  press("16");
  EXPECT_EQ(Calculator::editLine, "+1234567E+99");
  EXPECT_EQ(x(), 9.999999999E+99);
  press("36");
  EXPECT_EQ(display(), " 9.999999+99");
}

// Ten digits fit, the eleventh is refused with the error sound and changes nothing.
TEST_F(Entry, RefusalsPlayTheErrorSoundAndChangeNothing) {
  struct Refusal {
    std::vector<std::string> accepted;
    std::string refused;
  };
  // Each accepted sequence is followed by one refused key. The refused keys are: an eleventh digit
  // counting a leading 0, EEX after eight digits (seven is the most it takes), a second EEX, a
  // point after EEX and a second point.
  const std::vector<Refusal> refusals{
      {std::vector<std::string>(10, "1"), "1"},
      {{"0", "48", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, "1"},
      {{"1", "2", "3", "4", "5", "6", "7", "8"}, "26"},
      {{"1", "26"}, "26"},
      {{"1", "26"}, "48"},
      {{"1", "48"}, "48"},
  };
  for (const auto& r : refusals) {
    // Each refusal starts from a fresh engine and an empty sound list, so exactly one sound is
    // expected.
    ResetEngine();
    services.sounds.clear();
    for (const auto& key : r.accepted)
      press(key);
    const std::string editLine = Calculator::editLine;
    const double value = x();
    press(r.refused);
    EXPECT_EQ(Calculator::editLine, editLine) << r.refused;
    EXPECT_DOUBLE_EQ(x(), value);
    ASSERT_EQ(services.sounds.size(), 1u) << editLine << " then " << r.refused;
    EXPECT_EQ(services.sounds[0].sound, Sound::Error);
    EXPECT_EQ(services.sounds[0].volume, 50);
    EXPECT_TRUE(services.tape.empty());
  }
}

TEST_F(Entry, SixteenDigitEntryShowsEveryKeyedDigit) {
  // Sixteen cells show all sixteen nines grouped. After ENTER the exponent takes three cells,
  // leaving thirteen mantissa digits.
  Settings_Vars::nDigits = 16;
  for (int i = 0; i < 16; ++i)
    press("9");
  EXPECT_EQ(display(), " 9,999,999,999,999,999.");
  press({"36", "1", "48"});
  for (const char* digit : {"2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2", "3", "4", "5"})
    press(digit);
  press({"26", "1", "2"});
  EXPECT_EQ(display(), " 1.234567890123+12") << "the exponent keeps three of the sixteen cells";
}

TEST_F(Entry, NewNumberLiftsAfterAnOperationButNotAfterEnter) {
  // ENTER leaves lift off, so 3 replaces the 12 copied into X while Y keeps 12 and Z stays 0.
  press({"1", "2", "36", "3"});
  EXPECT_EQ(x(), 3);
  EXPECT_EQ(Calculator::Stk[2], 12);
  EXPECT_EQ(Calculator::Stk[3], 0);
  press({"33", "4"}); // R↓ leaves the lift flag set
  // R↓ turns X 3, Y 12 into X 12, T 3; the lifted 4 then pushes 12 back to Y.
  EXPECT_EQ(x(), 4);
  EXPECT_EQ(Calculator::Stk[2], 12);
}

TEST_F(Entry, AlgebraicEntrySavesLastX) {
  press({"5", "36"});
  EXPECT_EQ(Calculator::Stk[0], 0) << "RPN entry leaves last X alone";
  // In algebraic mode the first digit copies X (Stk[1]) into last X (Stk[0]).
  Settings_Vars::bALG = true;
  Calculator::Stk[1] = 8;
  press("2");
  EXPECT_EQ(Calculator::Stk[0], 8);
}

TEST_F(Entry, StatisticsMarkerSurvivesEntry) {
  // The marker must survive keying 3, the point and CHS.
  Calculator::keyPrefix = "49";
  press({"3", "48", "16"});
  EXPECT_EQ(Calculator::keyPrefix, "49");
}

TEST_F(Entry, KeyedNumberIsPrintedByTheNextOperation) {
  Global_Variables::bPrint = true;
  press({"1", "2", "48", "5"});
  EXPECT_TRUE(services.tape.empty());
  // Key 34 prints two tape lines, the first being the pending number with no key text.
  press("34");
  ASSERT_EQ(services.tape.size(), 2u);
  EXPECT_EQ(services.tape[0], (RecordingServices::TapeLine{"", " 12.50"}));
}

TEST_F(Entry, ChsOnAFinishedXPrintsAndEndsTheEntry) {
  Global_Variables::bPrint = true;
  // CHS after ENTER acts on the finished X, so it prints as an operation and ends editing.
  press({"5", "36", "16"});
  EXPECT_EQ(x(), -5);
  EXPECT_FALSE(Calculator::bEdit);
  EXPECT_EQ(services.tape.back(), (RecordingServices::TapeLine{"[ CHS ]", "-5.00"}));
}

} // namespace
