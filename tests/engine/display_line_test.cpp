/*
 * Tests how DisplayX turns X into display text under the FIX, SCI, ENG and ALL modes, digit counts
 * and separators. It also tests how the format keys change the settings, end an entry and print.
 * Each case writes the Settings_Vars fields, calls ClampSettings and then compares display().
 */
#include "engine/calculator_state.h"
#include "engine/display_line.h"
#include "engine/settings_vars.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

namespace {

struct LineCase {
  const char* name;
  double x;
  // The mode name as stored in Settings_Vars::fixMode, with the digit count and decimal separator
  // that go with it.
  const char* mode;
  int digits;
  const char* decSep;
  const char* expected;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class NumberForm : public EngineTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(NumberForm, MovesTheExponentRightAndFills) {
  const auto& c = GetParam();
  Settings_Vars::fixMode = c.mode;
  Settings_Vars::nDigits = c.digits;
  Settings_Vars::decSep = c.decSep;
  // ClampSettings runs after the writes so that the display uses the settings as clamped.
  Settings_Vars::ClampSettings();
  // Stk[1] is X, the value DisplayX shows.
  Calculator::Stk[1] = c.x;
  Calculator::DisplayX();
  EXPECT_EQ(display(), c.expected);
}

// SCI and ENG put a signed exponent at the right end with no E, as in +05, while the tape keeps
// the E.
INSTANTIATE_TEST_SUITE_P(
    DisplayLine, NumberForm,
    ::testing::Values(LineCase{"fix", 1234.567, "FIX", 10, ".", " 1,234.57   "},
                      LineCase{"sci", 123456, "SCI", 10, ".", " 1.234560+05"},
                      LineCase{"eng", 123456, "ENG", 10, ".", " 123.456+03"},
                      LineCase{"eng_overflow_value", -9.999999999E+99, "ENG", 10, ".", "-9.99999+99"},
                      LineCase{"fix_full", 1234567890, "FIX", 10, ".", " 1,234,567,890."},
                      LineCase{"all_whole", 2, "ALL", 10, ".", " 2.        "},
                      LineCase{"negative_fix", -0.5, "FIX", 10, ".", "-0.50      "},
                      LineCase{"sci_sixteen", 123456.7890123, "SCI", 16, ".", " 1.234567890123+05"},
                      LineCase{"sci_negative_exponent", -0.0000123456, "SCI", 10, ".", "-1.234560-05"},
                      LineCase{"comma", 1234.567, "FIX", 10, ",", " 1.234,57   "},
                      LineCase{"comma_sixteen_fix", 1234.567, "FIX", 16, ",", " 1.234,57         "}),
    CaseName());

TEST_F(NumberForm, FormatKeysChangeTheSettingAndPrintInTheNewFormat) {
  Global_Variables::bPrint = true;
  // Keys 2, 48 and 5 give 2.5, and FIX 0 then shows 3, rounded half away from zero.
  press({"2", "48", "5", "42|0"});
  EXPECT_EQ(Settings_Vars::fixMode, "FIX");
  EXPECT_EQ(Settings_Vars::nDecs, 0);
  EXPECT_EQ(display(), " 3.        ");
  ASSERT_EQ(services.tape.size(), 1u);
  EXPECT_EQ(services.tape[0], (RecordingServices::TapeLine{" [ FIX ] 0", " 3."}));

  // SCI takes 6 decimals, and the tape line prints X with an E exponent.
  press("42|48");
  EXPECT_EQ(Settings_Vars::fixMode, "SCI");
  EXPECT_EQ(Settings_Vars::nDecs, 6);
  EXPECT_EQ(display(), " 2.500000+00");
  EXPECT_EQ(services.tape.back(), (RecordingServices::TapeLine{"[ FIX ] SCI", " 2.500000E+00"}));
}

TEST_F(NumberForm, SciWhileKeyingEndsTheEntry) {
  press({"1", "2", "42|48"});
  EXPECT_FALSE(Calculator::bEdit);
  EXPECT_EQ(display(), " 1.200000+01");
}

TEST_F(NumberForm, PrefixShowsTheDigitsOfX) {
  Global_Variables::bPrint = true;
  // 12.5 shows as its digits alone, without sign or point, padded with zeros to nDigits.
  press({"1", "2", "48", "5", "42|36"});
  EXPECT_EQ(display(), "1250000000");
  EXPECT_EQ(services.tape.back(), (RecordingServices::TapeLine{"[ PREFIX ]", "1250000000"}));

  // A negative value below 1 shows the same way, as the digits 123.
  Calculator::Stk[1] = -0.000123;
  press("42|36");
  EXPECT_EQ(display(), "1230000000");
  Calculator::Stk[1] = 0;
  // With nDigits at 12, zero shows as twelve zeros.
  Settings_Vars::nDigits = 12;
  press("42|36");
  EXPECT_EQ(display(), "000000000000");
}

} // namespace
