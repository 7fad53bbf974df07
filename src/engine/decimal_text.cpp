#include "engine/decimal_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace DecimalText {
namespace {

std::string write(double a, std::chars_format format, int precision) {
  std::array<char, 1200> buf;
  auto result = std::to_chars(buf.data(), buf.data() + buf.size(), a, format, precision);
  return std::string(buf.data(), result.ptr);
}

// to_chars rounds exact binary ties to even. A value exactly halfway shows,
// in a rendering 20 digits longer, as a 5 followed by nothing but zeros.
constexpr int kTieProbe = 20;

bool isExactTie(const std::string& longer, std::size_t from) {
  if (from >= longer.size() || longer[from] != '5')
    return false;
  for (std::size_t i = from + 1; i < longer.size(); ++i)
    if (longer[i] != '0')
      return false;
  return true;
}

void splitScientific(const std::string& s, std::string& digits, int& exponent) {
  const auto e = s.find('e');
  digits.clear();
  for (std::size_t i = 0; i < e; ++i)
    if (s[i] != '.')
      digits += s[i];
  exponent = std::atoi(s.c_str() + e + 1);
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
} // namespace

std::string Fixed(double a, int decimals) {
  a = finiteMagnitude(a);
  const std::string longer = write(a, std::chars_format::fixed, decimals + kTieProbe);
  const std::size_t point = longer.find('.');
  const std::size_t kept = decimals > 0 ? point + 1 + static_cast<std::size_t>(decimals) : point;
  if (!isExactTie(longer, point + 1 + static_cast<std::size_t>(decimals)))
    return write(a, std::chars_format::fixed, decimals);
  // Round the tie away from zero: the truncated digits plus one unit.
  std::string text = longer.substr(0, kept);
  if (IncrementLastDigit(text))
    text.insert(text.begin(), '1');
  return text;
}

std::string FixedAsWritten(double a, int decimals) {
  a = finiteMagnitude(a);
  std::array<char, 1200> buf;
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed);
  std::string text(buf.data(), result.ptr);
  auto point = text.find('.');
  if (point == std::string::npos) {
    point = text.size();
    text += '.';
  }
  const std::size_t keep = point + 1 + static_cast<std::size_t>(decimals);
  if (text.size() <= keep) {
    text.append(keep - text.size(), '0');
  } else {
    const bool roundUp = text[keep] >= '5';
    text.resize(keep);
    if (roundUp && IncrementLastDigit(text))
      text.insert(text.begin(), '1');
  }
  if (decimals == 0)
    text.pop_back(); // no point without decimals
  return text;
}

Scientific Sci(double a, int significant) {
  a = finiteMagnitude(a);
  Scientific out;
  if (a == 0) {
    out.digits.assign(static_cast<std::size_t>(significant), '0');
    return out;
  }
  std::string longDigits;
  int longExponent = 0;
  splitScientific(write(a, std::chars_format::scientific, significant - 1 + kTieProbe), longDigits, longExponent);
  if (!isExactTie(longDigits, static_cast<std::size_t>(significant))) {
    splitScientific(write(a, std::chars_format::scientific, significant - 1), out.digits, out.exponent);
    return out;
  }
  out.digits = longDigits.substr(0, static_cast<std::size_t>(significant));
  out.exponent = longExponent;
  if (IncrementLastDigit(out.digits)) {
    out.digits.front() = '1';
    ++out.exponent;
  }
  return out;
}

std::string Grouped(const std::string& integerDigits, const std::string& separator) {
  std::string out;
  const std::size_t n = integerDigits.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0)
      out += separator;
    out += integerDigits[i];
  }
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
