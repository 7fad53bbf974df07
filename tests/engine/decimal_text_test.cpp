/*
 * Tests DecimalText::Fixed and DecimalText::Sci, which round a double to a count of decimals or of
 * significant digits, halves away from zero. Sci returns the kept digits without a point plus a
 * decimal exponent. Named cases pin single results. A sweep compares both functions, over many
 * sampled doubles, with a reference made from std::to_chars's exact expansion and rounded by hand
 * with DecimalText::IncrementLastDigit.
 */
#include "engine/decimal_text.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct RoundingCase {
  const char* name;
  double a;
  int decimals;
  // The expected Fixed text with c.decimals decimals, which carries no sign.
  const char* fixed;
  int significant;
  // The expected digits with no point, and the power of ten of the first digit: 42 to 3 digits is
  // "420" with exponent 1.
  const char* sciDigits;
  int sciExponent;
};

void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.name; }

class Rounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(Rounding, RoundsHalfAwayFromZero) {
  const auto& c = GetParam();
  EXPECT_EQ(DecimalText::Fixed(c.a, c.decimals), c.fixed);
  const auto sci = DecimalText::Sci(c.a, c.significant);
  EXPECT_EQ(sci.digits, c.sciDigits);
  EXPECT_EQ(sci.exponent, c.sciExponent);
}

// 2.675 gives 2.67 because its double lies just below the tie. 9.5 carries: Fixed gives 10, and
// Sci to one digit gives digits 1 with exponent 1.
INSTANTIATE_TEST_SUITE_P(
    DecimalText, Rounding,
    ::testing::Values(RoundingCase{"exact_tie", 2.5, 0, "3", 1, "3", 0},
                      RoundingCase{"exact_tie_negative", -0.125, 2, "0.13", 2, "13", -1},
                      RoundingCase{"just_below_a_tie", 2.675, 2, "2.67", 3, "267", 0},
                      RoundingCase{"tie_carries_to_a_new_power", 9.5, 0, "10", 1, "1", 1},
                      RoundingCase{"short_value_padded", 0.3, 7, "0.3000000", 7, "3000000", -1},
                      RoundingCase{"integer_padded", 42, 3, "42.000", 3, "420", 1},
                      // Past 15 digits the double's own error shows in the digits kept.
                      RoundingCase{"seventeen_digits", 0.1, 17, "0.10000000000000001", 17, "10000000000000001", -1},
                      RoundingCase{"twenty_digits", 0.1, 20, "0.10000000000000000555", 20, "10000000000000000555", -1},
                      // 2^67 reads back from "147573952589676410000".
                      RoundingCase{"large_integer_kept_whole", 147573952589676412928.0, 2, "147573952589676412928.00",
                                   21, "147573952589676412928", 20},
                      // The smallest subnormal reads back from "5e-324" but is 4.94...E-324.
                      RoundingCase{"smallest_subnormal", 5e-324, 7, "0.0000000", 7, "4940656", -324},
                      RoundingCase{"zero", 0, 3, "0.000", 3, "000", 0}),
    CaseName());

// The exact decimal expansion of a double ends within 1074 decimals and 767
// significant digits; rounded by hand it is the reference for both forms.
std::string exactFixed(double a, int decimals) {
  // The largest double has 309 integer digits, and 1100 decimals cover the 1074 an expansion can
  // need, so 1500 characters hold any result.
  std::array<char, 1500> buf;
  // The sign is dropped because Fixed, as the -0.125 case shows, returns the magnitude only.
  const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(a), std::chars_format::fixed, 1100).ptr;
  std::string text(buf.data(), end);
  const auto point = text.find('.');
  // The first dropped digit decides the rounding. Since the expansion is exact, a 5 or more there
  // rounds the magnitude up, which is half away from zero.
  const bool up = text[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
  // With no decimals, the point is cut off as well.
  text.resize(decimals > 0 ? point + 1 + static_cast<std::size_t>(decimals) : point);
  // A true result means the carry ran past the first digit. For 9.5 at 0 decimals the 9 becomes 0
  // and a 1 goes in front, giving 10.
  if (up && DecimalText::IncrementLastDigit(text))
    text.insert(text.begin(), '1');
  return text;
}

DecimalText::Scientific exactSci(double a, int significant) {
  // 800 digits after the point cover the 767 significant digits an expansion can have.
  std::array<char, 1000> buf;
  const auto end =
      std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(a), std::chars_format::scientific, 800).ptr;
  const std::string text(buf.data(), end);
  const auto e = text.find('e');
  DecimalText::Scientific out;
  // The leading digit and the digits after the point are joined: 4.94e-324 gives 494.
  out.digits = text.substr(0, 1) + text.substr(2, e - 2);
  out.exponent = std::stoi(text.substr(e + 1));
  // Index significant is the first digit that is dropped.
  const bool up = out.digits[static_cast<std::size_t>(significant)] >= '5';
  out.digits.resize(static_cast<std::size_t>(significant));
  // If the carry ran past the first digit, every kept digit is now 0. The front becomes 1 and the
  // exponent goes up by one: 9.5 to one digit gives 1 with exponent 1.
  if (up && DecimalText::IncrementLastDigit(out.digits)) {
    out.digits.front() = '1';
    ++out.exponent;
  }
  return out;
}

// Values of every kind: any bit pattern, short decimals, exact ties, their
// neighbours, powers of ten and subnormals.
std::vector<double> sampleValues() {
  // The fixed seed makes every run test the same values.
  std::mt19937_64 random(20240527);
  std::vector<double> values;
  for (int i = 0; i < 600; ++i) {
    // Random bit patterns cover every exponent; infinities, NaNs and zeros are skipped.
    const double any = std::bit_cast<double>(random());
    if (std::isfinite(any) && any != 0)
      values.push_back(any);
    // An integer of up to eight digits over a power of ten from 10^0 to 10^11.
    const double shortDecimal = static_cast<double>(random() % 100000000) / std::pow(10.0, random() % 12);
    // An odd number over 2^k has exactly k decimals and ends in 5, so rounding it to k - 1
    // decimals is an exact tie.
    const double tie = static_cast<double>(2 * (random() % 1000000) + 1) / std::pow(2.0, 1 + random() % 12);
    for (double v : {shortDecimal, tie}) {
      values.push_back(v);
      // The neighbours on either side of each short decimal and tie test the cases just off the
      // boundary.
      values.push_back(std::nextafter(v, 0.0));
      values.push_back(std::nextafter(v, 1e300));
    }
  }
  for (int p = -30; p <= 30; ++p)
    values.push_back(std::pow(10.0, p));
  values.push_back(std::numeric_limits<double>::denorm_min() * 12345);
  values.push_back(std::numeric_limits<double>::min());
  values.push_back(std::numeric_limits<double>::max());
  return values;
}

TEST(DecimalText, RoundsEveryValueAsItsExactExpansion) {
  for (const double a : sampleValues()) {
    // Fixed is checked at 0 to 9 decimals and Sci at 1 to 17 digits; ASSERT stops at the first
    // mismatch.
    for (int decimals = 0; decimals <= 9; ++decimals)
      ASSERT_EQ(DecimalText::Fixed(a, decimals), exactFixed(a, decimals)) << a << " with " << decimals << " decimals";
    for (int significant = 1; significant <= 17; ++significant) {
      const auto sci = DecimalText::Sci(a, significant);
      const auto expected = exactSci(a, significant);
      ASSERT_EQ(sci.digits, expected.digits) << a << " to " << significant << " digits";
      ASSERT_EQ(sci.exponent, expected.exponent) << a << " to " << significant << " digits";
    }
  }
}

} // namespace
