#include "engine/math_functions.h"

#include "engine/decimal_text.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Global_Methods {
namespace {

bool isWhole(double x) { return std::floor(x) == x; }

double readBack(const std::string& text) {
  double value = 0;
  DecimalText::Parse(text, value);
  return value;
}

constexpr int kExactFactorials = 171; // 0! .. 170!; 171! is beyond the doubles

// n! as the exact product, correctly rounded: the product is kept as a
// big integer in base 1e9 and its decimal text read back.
double exactFactorial(int n) {
  static const auto table = [] {
    constexpr std::uint64_t kBase = 1000000000;
    std::array<double, kExactFactorials> values{};
    std::vector<std::uint64_t> limbs{1}; // least significant first
    for (int k = 0; k < kExactFactorials; ++k) {
      std::uint64_t carry = 0;
      for (auto& limb : limbs) {
        const std::uint64_t product = limb * static_cast<std::uint64_t>(std::max(k, 1)) + carry;
        limb = product % kBase;
        carry = product / kBase;
      }
      if (carry)
        limbs.push_back(carry);
      std::string text = std::to_string(limbs.back());
      for (auto it = limbs.rbegin() + 1; it != limbs.rend(); ++it) {
        const std::string limb = std::to_string(*it);
        text += std::string(9 - limb.size(), '0') + limb;
      }
      values[static_cast<std::size_t>(k)] = readBack(text);
    }
    return values;
  }();
  return table[static_cast<std::size_t>(n)];
}

// A value this close to a whole number, relative to its size, is rounding
// noise of that whole number (0.1 added a hundred times is 10).
constexpr double kWholeTolerance = 1E-12;

struct WholeAndFraction {
  double whole, fraction;
};

// Where both neighbouring whole numbers lie within the noise, the one toward
// zero is taken, so that INTG never grows the magnitude of X.
WholeAndFraction splitExact(double x) {
  if (!std::isfinite(x))
    return {x, 0};
  const double tolerance = kWholeTolerance * std::fabs(x);
  const double whole = std::trunc(x) + 0.0; // + 0.0 turns -0 into 0
  if (std::fabs(x - whole) <= tolerance)
    return {whole, 0};
  const double outward = whole + std::copysign(1.0, x);
  if (std::fabs(outward - x) <= tolerance)
    return {outward, 0};
  return {whole, x - whole};
}

} // namespace

double divideBy(double a, double b) {
  if (b == 0) {
    SetError("Division by 0.0");
    return a;
  }
  return a / b;
}

double raiseTo(double base, double exponent) {
  if (base < 0 && !isWhole(exponent))
    SetError("Negative Number Raised to a Non-integer Exponent");
  if (base == 0 && exponent < 0)
    SetError("0.0 Raised to a Negative Exponent");
  if (base == 0 && exponent == 0)
    SetError("0.0 Raised to 0.0");
  if (Global_Variables::bError)
    return base;
  return std::pow(base, exponent);
}

double intPart(double x) {
  const auto sci = DecimalText::Sci(x, 11);
  const double y =
      x == 0 ? 0 : readBack(sci.digits.substr(0, 1) + "." + sci.digits.substr(1) + "E" + std::to_string(sci.exponent));
  const double sign = x > 0 ? 1 : (x < 0 ? -1 : 0);
  return sign * std::floor(y);
}

double fracPart(double x) { return x - intPart(x); }

double logOnePlus(double x) {
  Global_Variables::errTitle = "ERROR: Illegal argument";
  Global_Variables::errText = "'LN' of a x ≤ 0";
  if (x <= -1) {
    Global_Variables::bError = true;
    return 0;
  }
  return std::log1p(x);
}

double roundTo(double x, std::int64_t decimals) {
  double magnitude = std::fabs(x);
  if (!std::isfinite(x)) {
    magnitude = std::numeric_limits<double>::max(); // as the number texts write it
  } else if (magnitude < 0x1p52) {
    // From 2^52 up every double is whole; below, the number is rounded as
    // written, so amounts that are decimal halves (2.675) round up as they do
    // on paper, whatever their binary value.
    const int d = static_cast<int>(std::clamp<std::int64_t>(decimals, 0, 12));
    magnitude = readBack(DecimalText::FixedAsWritten(x, d));
  }
  return x < 0 ? -magnitude : magnitude;
}

double factorial(double n) {
  if (n < 0 || !isWhole(n))
    return std::numeric_limits<double>::quiet_NaN();
  if (n >= kExactFactorials)
    return HUGE_VAL;
  return exactFactorial(static_cast<int>(n));
}

double exactIntPart(double x) { return splitExact(x).whole; }

double exactFracPart(double x) { return splitExact(x).fraction; }

bool definedResult(double result, const std::string& title) {
  if (std::isnan(result)) {
    SetError(title, "Result is not a number");
    return false;
  }
  return true;
}

} // namespace Global_Methods
