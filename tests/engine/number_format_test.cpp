/*
 * Checks how FormatNumber turns a double into display text for a NumberFormat. The cases cover the
 * FIX, SCI, ENG and ALL modes, decimals, digit cells and separators, including the fallback to
 * scientific form, overflow and underflow text, rounding ties and carries. Further tests cover
 * Display, which reads the settings, repairs an unknown mode and must redo its text whenever an
 * option changes. They also cover toChars, which writes operand text with sixteen significant
 * digits.
 */
#include "engine/number_format.h"
#include "engine/settings_vars.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Global_Methods::FormatNumber;
using Global_Methods::NumberFormat;

struct Case {
  const char* name;
  double x;
  NumberFormat format;
  const char* expected;
};

// Builds a format from the mode, decimals, digit cells and decimal separator. The group separator
// is always the other of point and comma, so fmt("FIX", 2, 10, ",") groups with points.
NumberFormat fmt(const char* mode, int decs = 2, int digits = 10, const char* decSep = ".") {
  return {mode, decs, digits, decSep, std::string(decSep) == "." ? "," : "."};
}

// Infinity and NaN must both come out as the overflow text 9.999999E+99; infinity keeps its sign,
// while NaN shows positive.
const double kInf = std::numeric_limits<double>::infinity();

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DisplayCases : public ::testing::TestWithParam<Case> {};

TEST_P(DisplayCases, FormatsAsShown) {
  const auto& c = GetParam();
  EXPECT_EQ(FormatNumber(c.x, c.format), c.expected);
}

// With two decimals, FIX switches to SCI for 0.004 and 0.0095, yet 0.0099999999999 rounds into a
// fixed 0.01. Twelve-digit 12345678901 needs more than ten cells and also switches. 1E+120 and
// infinities show 9.999999E+99, 1E-120 shows zero, and -0 shows without a sign. The ties 2.675,
// 1.005, 2.5 and 0.125 all round away from zero.
INSTANTIATE_TEST_SUITE_P(
    NumberText, DisplayCases,
    ::testing::Values(
        Case{"zero_fix", 0, fmt("FIX"), " 0.00"}, Case{"grouped", 1234.567, fmt("FIX"), " 1,234.57"},
        Case{"negative", -0.5, fmt("FIX"), "-0.50"}, Case{"small_switches", 0.004, fmt("FIX"), " 4.000000E-03"},
        Case{"no_room_for_decimals", 1234567890, fmt("FIX"), " 1,234,567,890."},
        Case{"too_many_digits", 12345678901, fmt("FIX"), " 1.234568E+10"},
        Case{"overflow", 1E+120, fmt("FIX"), " 9.999999E+99"},
        Case{"overflow_negative_sci", -1E+120, fmt("SCI"), "-9.999999E+99"},
        Case{"underflow", 1E-120, fmt("FIX"), " 0.000000E+00"}, Case{"sci", 123456, fmt("SCI"), " 1.234560E+05"},
        Case{"eng", 123456, fmt("ENG"), " 123.456E+03"}, Case{"eng_small", 0.05, fmt("ENG"), " 50.0000E-03"},
        Case{"all", 1234.5, fmt("ALL"), " 1,234.5"}, Case{"all_whole", 2, fmt("ALL"), " 2."},
        Case{"nine_decimals", 12.5, fmt("FIX", 9), " 12.50000000"},
        Case{"comma_separator", 1234.567, fmt("FIX", 2, 10, ","), " 1.234,57"},
        Case{"tie_carried_by_bias", 2.675, fmt("FIX"), " 2.68"}, Case{"tie_1005", 1.005, fmt("FIX"), " 1.01"},
        Case{"rounds_to_new_power", 9999999999.6, fmt("FIX"), " 1.000000E+10"},
        Case{"lowest_fixed", 0.01, fmt("FIX"), " 0.01"},
        Case{"rounds_into_fixed", 0.0099999999999, fmt("FIX"), " 0.01"},
        Case{"below_decimals", 0.0095, fmt("FIX"), " 9.500000E-03"}, Case{"zero_all", 0, fmt("ALL"), " 0."},
        Case{"zero_sci", 0, fmt("SCI"), " 0.000000E+00"}, Case{"zero_eng", 0, fmt("ENG"), " 0.00000E+00"},
        Case{"negative_zero_fix", -0.0, fmt("FIX"), " 0.00"},
        Case{"negative_zero_sci", -0.0, fmt("SCI"), " 0.000000E+00"},
        Case{"negative_underflow", -1E-120, fmt("FIX"), " 0.000000E+00"},
        Case{"sixteen_digits_overflow", 1E+200, fmt("SCI", 2, 16), " 9.999999999999E+99"},
        Case{"sci_keeps_small", 0.00001234, fmt("SCI"), " 1.234000E-05"},
        Case{"eng_half", 0.5, fmt("ENG"), " 500.000E-03"}, Case{"eng_tiny", 0.005, fmt("ENG"), " 5.00000E-03"},
        Case{"eng_second_rounding_carries", 999.9999, fmt("ENG"), " 1000.000E+00"},
        Case{"eng_sixteen_digits", 123456, fmt("ENG", 2, 16), " 123.456000000E+03"},
        Case{"sci_mantissa_carry_at_top", 9.9999999E+99, fmt("SCI"), " 9.999999E+99"},
        Case{"sci_sixteen_top", 9.999999999999999E+99, fmt("SCI", 2, 16), " 9.999999999999E+99"},
        // ENG shows one digit fewer than SCI, so its second rounding can carry
        // at the top exponent where SCI's does not: the overflow text then.
        Case{"eng_overflow_value", 9.999999999E+99, fmt("ENG"), " 9.99999E+99"},
        Case{"eng_overflow_value_negative", -9.999999999E+99, fmt("ENG"), "-9.99999E+99"},
        Case{"eng_second_rounding_carries_at_top", 9.999999E+99, fmt("ENG"), " 9.99999E+99"},
        Case{"eng_second_rounding_below_the_carry", 9.999994E+99, fmt("ENG"), " 9.99999E+99"},
        Case{"eng_twelve_overflow_value", 9.999999999E+99, fmt("ENG", 2, 12), " 9.9999999E+99"},
        Case{"eng_twelve_overflow_value_negative", -9.999999999E+99, fmt("ENG", 2, 12), "-9.9999999E+99"},
        Case{"eng_sixteen_top", 9.9999999999999E+99, fmt("ENG", 2, 16), " 9.99999999999E+99"},
        Case{"eng_sixteen_top_negative", -9.9999999999999E+99, fmt("ENG", 2, 16), "-9.99999999999E+99"},
        Case{"plus_infinity", kInf, fmt("FIX"), " 9.999999E+99"},
        Case{"minus_infinity", -kInf, fmt("FIX"), "-9.999999E+99"},
        Case{"nan", std::numeric_limits<double>::quiet_NaN(), fmt("FIX"), " 9.999999E+99"},
        Case{"fix_zero_decimals_tie", 2.5, fmt("FIX", 0), " 3."},
        Case{"exact_tie_away_from_zero", 0.125, fmt("ALL", 2), " 0.13"},
        Case{"comma_sci", 123456, fmt("SCI", 2, 10, ","), " 1,234560E+05"},
        Case{"sixteen_nines_fix", 9999999999999999.0, fmt("FIX", 2, 16), " 1.000000000000E+16"}),
    CaseName());

// An unknown fixMode is written back as FIX before formatting, so 1.5 shows with the default two
// decimals.
TEST(NumberText, DisplayRepairsAnUnknownFormat) {
  Settings_Vars::InitSettings();
  Settings_Vars::fixMode = "XYZ";
  EXPECT_EQ(Global_Methods::Display(1.5), " 1.50");
  EXPECT_EQ(Settings_Vars::fixMode, "FIX");
}

// Display keeps its last text: every option must still reach the next text
// of the same value.
TEST(NumberText, DisplayOfTheSameValueFollowsEveryOption) {
  struct OptionChange {
    const char* name;
    void (*apply)();
    const char* expected;
  };
  // From nDecs 4, 12345678.9 has eight integer digits, so ten cells leave two decimals. Each
  // change must alter the text: one decimal, SCI, sixteen cells giving four decimals, or a
  // separator. Setting decSep alone keeps the comma group separator, so both marks become commas.
  const OptionChange changes[] = {
      {"decimals", [] { Settings_Vars::nDecs = 1; }, " 12,345,678.9"},
      {"mode", [] { Settings_Vars::fixMode = "SCI"; }, " 1.234568E+07"},
      {"digit_cells", [] { Settings_Vars::nDigits = 16; }, " 12,345,678.9000"},
      {"decimal_separator", [] { Settings_Vars::decSep = ","; }, " 12,345,678,90"},
      {"group_separator", [] { Settings_Vars::thSep = "."; }, " 12.345.678.90"},
  };
  for (const auto& change : changes) {
    Settings_Vars::InitSettings();
    Settings_Vars::nDecs = 4; // two of them fit
    ASSERT_EQ(Global_Methods::Display(12345678.9), " 12,345,678.90");
    change.apply();
    EXPECT_EQ(Global_Methods::Display(12345678.9), change.expected) << change.name;
  }
  // Restores the defaults so later tests do not see the last change.
  Settings_Vars::InitSettings();
}

TEST(NumberText, OperandTextKeepsSixteenDigits) {
  // Operand text always carries a sign, a point after the first digit and an exponent of at least
  // two digits; 1e-120 keeps all three.
  EXPECT_EQ(Global_Methods::toChars(-2.5), "-2.5E+00");
  EXPECT_EQ(Global_Methods::toChars(0), "+0.E+00");
  EXPECT_EQ(Global_Methods::toChars(1.0 / 3), "+3.333333333333333E-01");
  EXPECT_EQ(Global_Methods::toChars(1e-120), "+1.E-120");
}

} // namespace
