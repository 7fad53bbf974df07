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

// Lanczos series for Gamma(z), six terms. The power is applied in two
// halves around the exponential so that the top of the range stays finite.
double lanczosGamma(double z) {
  constexpr std::array<double, 7> c{1.000000000190015,  76.18009172947146,    -86.50532032941678, 24.01409824083091,
                                    -1.231739572450155, 0.001208650973866179, -5.395239384953E-06};
  double s = 0;
  for (int i = 1; i <= 6; ++i)
    s += c[static_cast<std::size_t>(i)] / (z + i);
  const double halfPower = std::pow(z + 5.5, (z + 0.5) / 2);
  return (c[0] + s) * std::sqrt(2 * Global_Variables::pi) / z * halfPower * std::exp(-(z + 5.5)) * halfPower;
}

constexpr int kExactFactorials = 70; // 0! .. 69!, the range of the n! key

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

double logFn(double x, const std::string& name) {
  Global_Variables::errTitle = "ERROR: Illegal argument";
  Global_Variables::errText = "'" + name + "' of a x ≤ 0";
  auto refuse = [] {
    Global_Variables::bError = true;
    return 0.0;
  };
  if (name == "LN")
    return x <= 0 ? refuse() : std::log(x);
  if (name == "LNP1")
    return 1 + x <= 0 ? refuse() : std::log1p(x);
  if (name == "LOG")
    return x <= 0 ? refuse() : std::log(x) / std::log(10.0);
  if (name == "LOG2")
    return x <= 0 ? refuse() : std::log(x) / std::log(2.0);
  if (name == "EXP")
    return std::exp(x);
  if (name == "EXPM1")
    return std::expm1(x);
  if (name == "ALOG")
    return std::pow(10.0, x);
  if (name == "ALOG2")
    return std::pow(2.0, x);
  SetError("ERROR: Illegal function", "'" + name + "' " + "doesn't exist");
  return x;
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

double factorial(double x, bool integerOnly) {
  if (integerOnly && (x < 0 || !isWhole(x))) {
    SetError("ERROR: Illegal argument", "Argument should be an integer > 0");
    return x;
  }
  if (x > 141) {
    SetError("ERROR: Overflow", "Factorial with X ≤ 141");
    return x;
  }
  if (x >= 0 && x < kExactFactorials && isWhole(x))
    return exactFactorial(static_cast<int>(x));
  return lanczosGamma(std::fabs(x) + 1);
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
