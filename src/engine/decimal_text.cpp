#include "engine/decimal_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace DecimalText {
namespace {

// Room for any double written fixed with decimals + kTieProbe decimals.
using Buffer = std::array<char, 1200>;

std::string_view write(Buffer& buf, double a, std::chars_format format, int precision) {
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), a, format, precision);
  return {buf.data(), static_cast<std::size_t>(result.ptr - buf.data())};
}

// The shortest text that reads back as a.
std::string_view writeShortest(Buffer& buf, double a, std::chars_format format) {
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), a, format);
  return {buf.data(), static_cast<std::size_t>(result.ptr - buf.data())};
}

// to_chars rounds exact binary ties to even. A value exactly halfway shows,
// in a rendering 20 digits longer, as a 5 followed by nothing but zeros.
constexpr int kTieProbe = 20;

bool isExactTie(std::string_view longer, std::size_t from) {
  if (from >= longer.size() || longer[from] != '5')
    return false;
  for (std::size_t i = from + 1; i < longer.size(); ++i)
    if (longer[i] != '0')
      return false;
  return true;
}

// The digits of a scientific text ("d.ddde+XX" or "de+XX") without the point, and its exponent.
void splitScientific(std::string_view s, std::string& digits, int& exponent) {
  const auto e = s.find('e');
  digits.assign(s.substr(0, 1));
  if (e > 2)
    digits.append(s.substr(2, e - 2));
  std::string_view power = s.substr(e + 1);
  if (power.front() == '+')
    power.remove_prefix(1);
  std::from_chars(power.data(), power.data() + power.size(), exponent);
}

// The shortest text that reads back as a double also settles most roundings
// without the long rendering that looks for a tie. A value halfway at the
// digit after the kept ones ends there in a 5, so it reads back from one digit
// more than is kept: a shortest text longer than that rules the tie out. A
// shortest text no longer than the digits kept is the rounded value itself,
// padded with zeros, while the double's error (below 2^-53 of it) stays under
// half a unit of the last digit kept.
enum class Rounding {
  Padded, // the shortest text, padded with zeros
  Direct, // no tie: to_chars rounds to nearest
  Probe,  // a tie is possible: look for it
};

Rounding roundingFor(std::size_t shortestDigits, std::size_t kept, bool errorBelowHalfUnit) {
  if (shortestDigits <= kept && errorBelowHalfUnit)
    return Rounding::Padded;
  return shortestDigits > kept + 1 ? Rounding::Direct : Rounding::Probe;
}

// Significant digits up to 15 keep a normal double's error below half a unit
// of the last one; a subnormal's error can be as large as the value.
constexpr int kPaddedSignificant = 15;
// Below 10^15 units of the last decimal kept, the same holds for a fixed text.
constexpr double kPaddedUnits = 1e15;

double powerOfTen(int n) {
  double p = 1;
  for (int i = 0; i < n; ++i)
    p *= 10;
  return p;
}

} // namespace

bool IncrementLastDigit(std::string& text) {
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    if (*it == '.')
      continue;
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  return true;
}

namespace {
// Non-finite values never reach the display; should one arrive, it is written
// as the largest double instead of "inf" or "nan".
double finiteMagnitude(double a) { return std::isfinite(a) ? std::fabs(a) : std::numeric_limits<double>::max(); }

// The decimals of a fixed text: those after its point, 0 without one.
std::size_t decimalCount(std::string_view fixed) {
  const std::size_t point = fixed.find('.');
  return point == std::string_view::npos ? 0 : fixed.size() - point - 1;
}

// A fixed text with at most `decimals` decimals, padded with zeros to exactly
// that many; without decimals it has no point.
std::string padded(std::string_view fixed, std::size_t decimals) {
  const std::size_t written = decimalCount(fixed);
  std::string text(fixed);
  if (decimals > 0 && written == 0)
    text += '.';
  return text.append(decimals - written, '0');
}
} // namespace

std::string Fixed(double a, int decimals) {
  a = finiteMagnitude(a);
  Buffer buf;
  const std::string_view shortest = writeShortest(buf, a, std::chars_format::fixed);
  const auto wanted = static_cast<std::size_t>(decimals);
  switch (roundingFor(decimalCount(shortest), wanted, a * powerOfTen(decimals) < kPaddedUnits)) {
  case Rounding::Padded:
    return padded(shortest, wanted);
  case Rounding::Direct:
    return std::string(write(buf, a, std::chars_format::fixed, decimals));
  case Rounding::Probe:
    break;
  }
  const std::string_view longer = write(buf, a, std::chars_format::fixed, decimals + kTieProbe);
  const std::size_t point = longer.find('.');
  const std::size_t kept = decimals > 0 ? point + 1 + wanted : point;
  if (!isExactTie(longer, point + 1 + wanted))
    return std::string(write(buf, a, std::chars_format::fixed, decimals));
  // Round the tie away from zero: the truncated digits plus one unit.
  std::string text(longer.substr(0, kept));
  if (IncrementLastDigit(text))
    text.insert(text.begin(), '1');
  return text;
}

std::string FixedAsWritten(double a, int decimals) {
  a = finiteMagnitude(a);
  Buffer buf;
  const std::string_view shortest = writeShortest(buf, a, std::chars_format::fixed);
  const auto wanted = static_cast<std::size_t>(decimals);
  if (decimalCount(shortest) <= wanted)
    return padded(shortest, wanted);
  // More decimals than wanted, so there is a point: cut after the last one
  // kept (before the point when none is) and round at the first one dropped.
  const std::size_t point = shortest.find('.');
  const std::size_t firstDropped = point + 1 + wanted;
  std::string text(shortest.substr(0, decimals > 0 ? firstDropped : point));
  if (shortest[firstDropped] >= '5' && IncrementLastDigit(text))
    text.insert(text.begin(), '1');
  return text;
}

Scientific Sci(double a, int significant) {
  a = finiteMagnitude(a);
  Scientific out;
  const auto wanted = static_cast<std::size_t>(significant);
  if (a == 0) {
    out.digits.assign(wanted, '0');
    return out;
  }
  Buffer buf;
  splitScientific(writeShortest(buf, a, std::chars_format::scientific), out.digits, out.exponent);
  const bool errorBelowHalfUnit = significant <= kPaddedSignificant && a >= std::numeric_limits<double>::min();
  switch (roundingFor(out.digits.size(), wanted, errorBelowHalfUnit)) {
  case Rounding::Padded:
    out.digits.append(wanted - out.digits.size(), '0');
    return out;
  case Rounding::Direct:
    splitScientific(write(buf, a, std::chars_format::scientific, significant - 1), out.digits, out.exponent);
    return out;
  case Rounding::Probe:
    break;
  }
  std::string longDigits;
  int longExponent = 0;
  splitScientific(write(buf, a, std::chars_format::scientific, significant - 1 + kTieProbe), longDigits, longExponent);
  if (!isExactTie(longDigits, wanted)) {
    splitScientific(write(buf, a, std::chars_format::scientific, significant - 1), out.digits, out.exponent);
    return out;
  }
  out.digits = longDigits.substr(0, wanted);
  out.exponent = longExponent;
  if (IncrementLastDigit(out.digits)) {
    out.digits.front() = '1';
    ++out.exponent;
  }
  return out;
}

std::string Grouped(std::string_view integerDigits, std::string_view separator) {
  std::string out;
  const std::size_t n = integerDigits.size();
  const std::size_t lead = n % 3 == 0 ? std::min<std::size_t>(n, 3) : n % 3;
  out.assign(integerDigits.substr(0, lead));
  for (std::size_t i = lead; i < n; i += 3)
    out.append(separator).append(integerDigits.substr(i, 3));
  return out;
}

std::string ZeroPadded(std::size_t n, std::size_t width) {
  const std::string digits = std::to_string(n);
  return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

std::string Exponent(int exponent, int width) {
  const auto magnitude = static_cast<std::size_t>(exponent < 0 ? -static_cast<long long>(exponent) : exponent);
  return (exponent < 0 ? "-" : "+") + ZeroPadded(magnitude, static_cast<std::size_t>(std::max(width, 0)));
}

bool Parse(const std::string& text, double& value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+')
    ++first;
  if (first == last || *first == '+' || (*first == '-' && first != text.data()))
    return false;
  auto result = std::from_chars(first, last, value);
  return result.ec == std::errc() && result.ptr == last;
}

} // namespace DecimalText
