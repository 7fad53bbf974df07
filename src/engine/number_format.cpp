#include "engine/number_format.h"

#include "engine/decimal_text.h"
#include "engine/settings_vars.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

namespace Global_Methods {
namespace {

constexpr int kSciExponentLimit = 99;

// The largest displayable value: 9.99...E+99 with digits - 3 significant digits.
double largestShown(int digits) {
  double value = 0;
  DecimalText::Parse("9." + std::string(static_cast<std::size_t>(digits - 4), '9') + "E+99", value);
  return value;
}

// Integer digits of a fixed text (0 below 1).
int integerDigitCount(const std::string& text) {
  const std::string integer = text.substr(0, text.find('.'));
  return integer == "0" ? 0 : static_cast<int>(integer.size());
}

// n >= 0 written fixed with the decimals that leave room for the integer
// digits written with nine decimals; rounding at fewer decimals can still
// carry into one more integer digit (99999999.999 shows 100,000,000.0), which
// takes one decimal more.
std::string fittedFixed(double n, const NumberFormat& format) {
  const int q = integerDigitCount(DecimalText::Fixed(n, 9));
  const int decimals = q + format.decs > format.digits ? std::max(format.digits - q, 0) : format.decs;
  std::string text = DecimalText::Fixed(n, decimals);
  if (const int carried = integerDigitCount(text); carried + decimals > format.digits)
    text = DecimalText::Fixed(n, std::max(format.digits - carried, 0));
  return text;
}

// A fixed text grouped, with the separators applied.
std::string fixedBody(const std::string& text, bool negative, bool dropTrailingZeros, const NumberFormat& format) {
  const auto point = text.find('.');
  std::string integer = point == std::string::npos ? text : text.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  if (dropTrailingZeros)
    fraction.erase(fraction.find_last_not_of('0') + 1);
  return (negative ? "-" : "") + DecimalText::Grouped(integer, format.thSep) + format.decSep + fraction;
}

// Mantissa text from significant digits: "1234560" with 1 integer digit -> "1.234560".
std::string mantissa(const std::string& digits, std::size_t integerDigits, const NumberFormat& format) {
  return digits.substr(0, integerDigits) + format.decSep + digits.substr(integerDigits);
}

// A key shows the same X several times over (its tape line, then the display
// line), and a running program does so for every line: the last text is kept
// with the value and the options it was made from.
struct LastDisplay {
  std::uint64_t bits = 0; // the value's bits: -0 and 0 differ
  NumberFormat format;
  std::string text;
};
std::optional<LastDisplay> lastDisplay;

// SCI and ENG texts of x from its digits rounded to the display's SCI digits.
std::string sciBody(double x, const DecimalText::Scientific& sci, const NumberFormat& format) {
  const int exponent = x == 0 ? 0 : sci.exponent;
  return (x < 0 ? "-" : "") + mantissa(sci.digits, 1, format) + "E" + DecimalText::Exponent(exponent);
}

std::string engBody(double x, const DecimalText::Scientific& sci, const NumberFormat& format) {
  const int exponent = x == 0 ? 0 : sci.exponent;
  const int k = ((exponent % 3) + 3) % 3; // the exponent goes down to a multiple of 3
  // The mantissa is rounded a second time, to one digit fewer than SCI shows;
  // a carry gives one more integer digit (999.9999 shows as 1000.000), except
  // at the top exponent, where it would reach 1E+100: the largest value ENG
  // shows stands there instead, as SCI's does.
  std::string digits = sci.digits.substr(0, sci.digits.size() - 1);
  std::size_t integerDigits = static_cast<std::size_t>(k) + 1;
  if (sci.digits.back() >= '5' && DecimalText::IncrementLastDigit(digits)) {
    if (exponent == kSciExponentLimit) {
      digits.assign(digits.size(), '9');
    } else {
      digits.insert(digits.begin(), '1');
      ++integerDigits;
    }
  }
  return (x < 0 ? "-" : "") + mantissa(digits, integerDigits, format) + "E" + DecimalText::Exponent(exponent - k);
}

} // namespace

NumberFormat NumberFormat::Current() {
  return {Settings_Vars::fixMode, static_cast<int>(Settings_Vars::nDecs), static_cast<int>(Settings_Vars::nDigits),
          Settings_Vars::decSep, Settings_Vars::thSep};
}

std::string FormatFIX(double x, const NumberFormat& format) {
  // The tiny bias carries a decimal tie that binary storage keeps just below it.
  const double n = std::fabs(x) + 1e-10;
  return fixedBody(fittedFixed(n, format), x < 0, false, format);
}

std::string FormatALL(double x, const NumberFormat& format) {
  const double n = std::fabs(x) + 1e-10;
  return fixedBody(fittedFixed(n, format), x < 0, true, format);
}

std::string FormatNumber(double x, const NumberFormat& format) {
  const bool fixedForm = format.mode != "SCI" && format.mode != "ENG";
  std::string mode = format.mode;
  double a = std::fabs(x);
  double y = a;
  if (!std::isfinite(x)) {
    // Nothing stores a non-finite value; should one arrive, show the overflow text.
    y = largestShown(format.digits);
    mode = "SCI";
  } else {
    const int e = a == 0 ? 0 : DecimalText::Sci(a, format.digits).exponent;
    bool outside = true;
    if (e < -kSciExponentLimit)
      y = 0;
    else if (e > kSciExponentLimit)
      y = largestShown(format.digits);
    else
      outside = e < -format.decs || e >= format.digits;
    if (outside && fixedForm && x != 0)
      mode = "SCI";
  }
  if (std::signbit(x) && !std::isnan(x))
    y = -y;
  std::string body;
  if (mode == "SCI" || mode == "ENG") {
    auto sci = DecimalText::Sci(y, format.digits - 3);
    // A mantissa that rounds up to 10 at the shown digit count must not turn
    // into a three-digit exponent that the display cuts off.
    if (y != 0 && sci.exponent > kSciExponentLimit) {
      y = std::copysign(largestShown(format.digits), y);
      sci = DecimalText::Sci(y, format.digits - 3);
    }
    body = mode == "SCI" ? sciBody(y, sci, format) : engBody(y, sci, format);
  } else if (mode == "ALL") {
    body = FormatALL(y, format);
  } else {
    body = FormatFIX(y, format);
  }
  return body.front() == '-' ? body : " " + body;
}

std::string Display(double x) {
  if (Settings_Vars::fixMode != "FIX" && Settings_Vars::fixMode != "SCI" && Settings_Vars::fixMode != "ENG" &&
      Settings_Vars::fixMode != "ALL")
    Settings_Vars::fixMode = "FIX";
  const auto bits = std::bit_cast<std::uint64_t>(x);
  NumberFormat format = NumberFormat::Current();
  if (!lastDisplay || lastDisplay->bits != bits || lastDisplay->format != format) {
    std::string text = FormatNumber(x, format);
    lastDisplay = LastDisplay{bits, std::move(format), std::move(text)};
  }
  return lastDisplay->text;
}

std::string toChars(double x) {
  const auto sci = DecimalText::Sci(x, 16);
  std::string digits = sci.digits;
  digits.erase(std::max<std::size_t>(digits.find_last_not_of('0') + 1, 1));
  const int exponent = x == 0 ? 0 : sci.exponent;
  return std::string(x < 0 ? "-" : "+") + digits.substr(0, 1) + "." + digits.substr(1) + "E" +
         DecimalText::Exponent(exponent);
}

} // namespace Global_Methods
