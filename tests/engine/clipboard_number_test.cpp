#include "engine/clipboard_number.h"

#include "engine/settings_vars.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using ClipboardNumber::Separators;
namespace S = Settings_Vars;

const Separators kEnglish{".", ","};
const Separators kGerman{",", "."};
const Separators kFrench{",", "\u202F"};
const Separators kSwedish{",", "\u00A0"};
const Separators kArabic{"\u066B", "\u066C"};
const Separators kIndian{".", ",", 3, 2};

class ClipboardNumberTest : public EngineTest {};

// Through the program's own format under any locale, and as text under a
// locale that does not group with a point.
TEST_F(ClipboardNumberTest, TextReadsBackTheSameDouble) {
  const double values[] = {0.1 + 0.2, -0.5,           1234.5,  1.234,  -123.456, 1e21,
                           5e-324,    9.999999999e99, 1.0 / 3, -1e-99, -0.0,     0.0};
  for (double x : values) {
    const std::string text = ClipboardNumber::Text(x);
    for (const auto& back : {ClipboardNumber::ExactValue(text), ClipboardNumber::Value(text, kFrench)}) {
      ASSERT_TRUE(back) << text;
      EXPECT_EQ(*back, x) << text;
      EXPECT_EQ(std::signbit(*back), std::signbit(x)) << text;
    }
  }
  EXPECT_EQ(ClipboardNumber::Text(1234.5), "1234.5");
}

// Anything but the plain form in the program's own format is someone else's:
// the text is read instead.
TEST_F(ClipboardNumberTest, ExactValueReadsThePlainFormOnly) {
  S::decSep = ",";
  S::ClampSettings();
  const struct {
    const char* copy;
    std::optional<double> value;
  } rows[] = {
      {"1.234", 1.234}, {"-0.001", -0.001}, {"2.5e-3", 0.0025}, {"", {}},      {" 1", {}},  {"1\n", {}},
      {"1,5", {}},      {"1,234.5", {}},    {"1 234", {}},      {"inf", {}},   {"nan", {}}, {"0x10", {}},
      {"1e", {}},       {"--1", {}},        {"1.2.3", {}},      {"12abc", {}},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ClipboardNumber::ExactValue(row.copy), row.value) << row.copy;
}

struct PasteCase {
  const char* text;
  const char* decSep; // the calculator's separator setting
  Separators locale;
  double value; // NaN: refused
};

constexpr double kRefused = std::numeric_limits<double>::quiet_NaN();

// The system locale's form first, then the plain form, then the display form.
TEST_F(ClipboardNumberTest, PasteReadsTheLocaleThenThePlainThenTheDisplayForm) {
  const PasteCase cases[] = {
      // A locale that groups with a point.
      {"1.234", ".", kGerman, 1234},
      {"1,234", ".", kGerman, 1.234},
      {"1.234,5", ".", kGerman, 1234.5},
      {"-1.234.567,891", ",", kGerman, -1234567.891},
      {"1234.5", ".", kGerman, 1234.5}, // no group has four digits: the plain form
      {"12.5", ".", kGerman, 12.5},
      {"0.125", ".", kGerman, 0.125},    // nor does a grouped number start with a zero
      {"1,234.5", ".", kGerman, 1234.5}, // the display form under the point setting
      {"1.234,5E+3", ".", kGerman, 1234500},
      {"1 234", ".", kGerman, kRefused},
      // Locales that group with a space take any space.
      {"1\u202F234,5", ".", kFrench, 1234.5},
      {"1 234,5", ".", kFrench, 1234.5},
      {"-1\u00A0234\u00A0567", ".", kFrench, -1234567},
      {"1,5", ".", kFrench, 1.5},
      {"1.5", ".", kFrench, 1.5},
      {"1 23", ".", kFrench, kRefused},
      {"1  234", ".", kFrench, kRefused},
      {"1\t234", ".", kFrench, kRefused},
      {"1 234.5", ".", kFrench, kRefused}, // a space group and a decimal point
      {"1\u00A0234,5", ".", kSwedish, 1234.5},
      {"1 234", ".", kSwedish, 1234},
      {"1\u202F234 567", ".", kSwedish, 1234567},
      // A locale that groups with a comma, and the forms after it.
      {"1,234.5", ",", kEnglish, 1234.5}, // from a spreadsheet
      {"1,234", ",", kEnglish, 1234},
      {"1.234", ",", kEnglish, 1.234},
      {"  -12.5\r\n", ".", kEnglish, -12.5},
      {"+3", ".", kEnglish, 3},
      {" -100,000.00", ".", kEnglish, -100000},      // from the tape or the memory panel
      {" -100.000,00", ",", kEnglish, -100000},      // the same under the comma setting
      {"3.", ".", kEnglish, 3},                      // FIX 0 on the display
      {" 1.234567E+45", ".", kEnglish, 1.234567e45}, // SCI on the display
      {"1,234567E-05", ",", kEnglish, 1.234567e-5},
      {"1e400", ".", kEnglish, std::numeric_limits<double>::infinity()}, // X keeps the overflow value
      {"-2.5E+100", ".", kEnglish, -2.5e100},
      {"1e-400", ".", kEnglish, 0},
      // Exponents at the ends of what a count of digits can hold.
      {"12.5E9223372036854775807", ".", kEnglish, std::numeric_limits<double>::infinity()},
      {"-12.5E9223372036854775807", ".", kEnglish, -std::numeric_limits<double>::infinity()},
      {"0.05E-9223372036854775807", ".", kEnglish, 0},
      {"12.5E-99999999999999999999", ".", kEnglish, 0},
      {"", ".", kEnglish, kRefused},
      {" ", ".", kEnglish, kRefused},
      {"hello", ".", kEnglish, kRefused},
      {"1,23", ".", kEnglish, kRefused},       // no group has two digits
      {"1,2345", ".", kEnglish, kRefused},     // nor five
      {"1234,567.5", ".", kEnglish, kRefused}, // nor a first group of four
      {"1 234", ".", kEnglish, kRefused},      // only a locale that groups with a space takes one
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
      // A locale whose groups before the last one have two digits.
      {"12,34,567.5", ".", kIndian, 1234567.5},
      {"1,00,000", ".", kIndian, 100000},
      {"-9,87,65,43,210", ".", kIndian, -9876543210},
      {"12,345", ".", kIndian, 12345},
      {"1,234,567", ".", kIndian, 1234567}, // the display form
      {"12,3,456", ".", kIndian, kRefused},
      {"123,45,678", ".", kIndian, kRefused},
      {"1,00,00", ".", kIndian, kRefused},
      {"01,00,000", ".", kIndian, kRefused},
      // Decimal digits of any script are their values, in every form.
      {"\u0661\u066B\u0665", ".", kArabic, 1.5},                              // ١٫٥
      {"\u0661\u0662\u0663", ".", kArabic, 123},                              // ١٢٣
      {"-\u0661\u066C\u0662\u0663\u0664\u066B\u0665", ".", kArabic, -1234.5}, // -١٬٢٣٤٫٥
      {"\u06F1\u06F2.\u06F5", ".", kEnglish, 12.5},                           // Persian digits, the plain form
      {"\u0967\u0968\u0969", ".", kEnglish, 123},                             // Devanagari
      {"\uFF11,\uFF12\uFF13\uFF14", ".", kEnglish, 1234},                     // full-width
      {"\U0001D7CF\U0001D7D0", ".", kEnglish, 12},                            // mathematical bold digits
      {"1\u0662E\u0663", ".", kEnglish, 12000},
      {"\u2460", ".", kEnglish, kRefused},  // a circled one is no decimal digit
      {"2\u00B2", ".", kEnglish, kRefused}, // nor a superscript two
      {"\u0661\u066B", ".", kArabic, 1},
      {"\xD9", ".", kEnglish, kRefused}, // a lead byte cut short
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
