#include "engine/clipboard_number.h"

#include "engine/settings_vars.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ClipboardNumber::Separators;
namespace S = Settings_Vars;

const Separators kEnglish{".", ","};
const Separators kGerman{",", "."};
const Separators kFrench{",", "\u202F"};

class ClipboardNumberTest : public EngineTest {};

TEST_F(ClipboardNumberTest, TextReadsBackTheSameDouble) {
  for (double x : {0.1 + 0.2, -0.5, 1234.5, 1e21, 5e-324, 9.999999999e99, -0.0, 0.0}) {
    const auto back = ClipboardNumber::Value(ClipboardNumber::Text(x), kGerman);
    ASSERT_TRUE(back) << x;
    EXPECT_EQ(*back, x);
    EXPECT_EQ(std::signbit(*back), std::signbit(x));
  }
  EXPECT_EQ(ClipboardNumber::Text(1234.5), "1234.5");
}

struct PasteCase {
  const char* text;
  const char* decSep; // the calculator's separator setting
  Separators locale;
  double value; // NaN: refused
};

constexpr double kRefused = std::numeric_limits<double>::quiet_NaN();

// The plain form first, then the display form under the setting, then the locale's.
TEST_F(ClipboardNumberTest, PasteReadsThePlainTheDisplayAndTheLocaleForm) {
  const PasteCase cases[] = {
      {"  -12.5\r\n", ".", kEnglish, -12.5},
      {"+3", ".", kEnglish, 3},
      {" -100,000.00", ".", kEnglish, -100000},      // from the tape or the memory panel
      {" -100.000,00", ",", kEnglish, -100000},      // the same under the comma setting
      {"1,234.5", ",", kEnglish, 1234.5},            // from a spreadsheet, by the locale
      {"1.234,5", ".", kGerman, 1234.5},             // the same in a German locale
      {"1\u202F234,5", ".", kFrench, 1234.5},        // and in a French one
      {"1.234", ",", kGerman, 1.234},                // the plain form comes first
      {"1,234", ".", kGerman, 1234},                 // then the display form
      {"3.", ".", kEnglish, 3},                      // FIX 0 on the display
      {" 1.234567E+45", ".", kEnglish, 1.234567e45}, // SCI on the display
      {"1,234567E-05", ",", kEnglish, 1.234567e-5},
      {"1e400", ".", kEnglish, std::numeric_limits<double>::infinity()}, // X keeps the overflow value
      {"-2.5E+100", ".", kEnglish, -2.5e100},
      {"1e-400", ".", kEnglish, 0},
      {"", ".", kEnglish, kRefused},
      {" ", ".", kEnglish, kRefused},
      {"hello", ".", kEnglish, kRefused},
      {"1,23", ".", kEnglish, kRefused},       // no group has two digits
      {"1,2345", ".", kEnglish, kRefused},     // nor five
      {"1234,567.5", ".", kEnglish, kRefused}, // nor a first group of four
      {"1 234", ".", kEnglish, kRefused},
      {"1.2.3", ".", kEnglish, kRefused},
      {"inf", ".", kEnglish, kRefused},
      {"nan", ".", kEnglish, kRefused},
      {"0x10", ".", kEnglish, kRefused},
      {"12abc", ".", kEnglish, kRefused},
      {"--1", ".", kEnglish, kRefused},
      {"+-1", ".", kEnglish, kRefused},
      {"1E", ".", kEnglish, kRefused},
      {".", ".", kEnglish, kRefused},
      {"01,01,2024 1", ".", kEnglish, kRefused}, // a date on the display
  };
  for (const PasteCase& c : cases) {
    S::decSep = c.decSep;
    S::ClampSettings();
    const auto value = ClipboardNumber::Value(c.text, c.locale);
    if (std::isnan(c.value))
      EXPECT_FALSE(value) << c.text << " gave " << value.value_or(0);
    else
      EXPECT_EQ(value, c.value) << c.text;
  }
}

} // namespace
