#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Locale-free decimal writing of doubles, rounded half away from zero at the
// last digit written (the way a calculator rounds). The pattern formatter and
// the guarded functions build their texts from these.
namespace DecimalText {

// |a| with exactly `decimals` decimals, point ".", no grouping: "1234.57".
std::string Fixed(double a, int decimals);

// |a| with exactly `decimals` decimals, rounded from its shortest decimal text
// (the digits a person keyed or reads), a half going away from zero: 2.675
// gives "2.68" although its binary value lies just below the half.
std::string FixedAsWritten(double a, int decimals);

// |a| rounded to `significant` digits (1..40): the digits without a point and
// the decimal exponent of the first one. 0 gives all zeros and exponent 0.
struct Scientific {
  std::string digits;
  int exponent = 0;
};
Scientific Sci(double a, int significant);

// Integer digits grouped in threes with `separator`: "1234567" -> "1,234,567".
std::string Grouped(std::string_view integerDigits, std::string_view separator);

// Exponent with its sign always and at least `width` digits: 5 -> "+05".
std::string Exponent(int exponent, int width = 2);

// n with zeros in front to at least `width` digits: (5, 3) -> "005".
std::string ZeroPadded(std::size_t n, std::size_t width);

// Adds one unit at the last digit of a digit text (a point is skipped); true
// when the carry ran out of the front ("99" becomes "00").
bool IncrementLastDigit(std::string& text);

// Reads a plain decimal text ("-12.5", "+1.5E-03", "2.E+00"); false when it is not one.
bool Parse(const std::string& text, double& value);

} // namespace DecimalText
