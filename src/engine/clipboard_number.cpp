#include "engine/clipboard_number.h"

#include "engine/settings_vars.h"
#include "engine/unicode_digits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace ClipboardNumber {
namespace {

const Separators kPlain{".", ""};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

bool Take(std::string_view& text, std::string_view word) {
  if (word.empty() || !text.starts_with(word))
    return false;
  text.remove_prefix(word.size());
  return true;
}

std::string TakeDigits(std::string_view& text) {
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n]))
    ++n;
  std::string digits(text.substr(0, n));
  text.remove_prefix(n);
  return digits;
}

// A locale that groups with a space may be pasted any of these: the space,
// the no-break space or the narrow no-break space.
constexpr std::array<std::string_view, 3> kSpaces{" ", "\u00A0", "\u202F"};

bool IsSpace(std::string_view separator) { return std::ranges::find(kSpaces, separator) != kSpaces.end(); }

bool TakeGroupSeparator(std::string_view& text, const std::string& group) {
  if (!IsSpace(group))
    return Take(text, group);
  return std::ranges::any_of(kSpaces, [&text](std::string_view space) { return Take(text, space); });
}

// The integer digits, grouped as the form groups them when the text is: the
// last group as large as the form's last, each one before it as large as its
// others, the first one at most that large and not starting with a zero.
std::optional<std::string> TakeInteger(std::string_view& text, const Separators& form) {
  std::string digits = TakeDigits(text);
  if (std::string_view rest = text; !TakeGroupSeparator(rest, form.group))
    return digits;
  if (digits.empty() || digits.size() > form.otherGroups || digits.front() == '0')
    return std::nullopt;
  std::optional<std::string> group; // the group last taken after the first
  while (TakeGroupSeparator(text, form.group)) {
    if (group && group->size() != form.otherGroups)
      return std::nullopt;
    group = TakeDigits(text);
    digits += *group;
  }
  if (!group || group->size() != form.lastGroup)
    return std::nullopt;
  return digits;
}

// The text rewritten in the plain form, or nothing when it is not a number in this form.
std::optional<std::string> PlainText(std::string_view text, const Separators& form) {
  std::string plain;
  if (Take(text, "-"))
    plain = "-";
  else
    Take(text, "+");
  const auto integer = TakeInteger(text, form);
  if (!integer)
    return std::nullopt;
  std::string fraction;
  if (Take(text, form.decimal))
    fraction = TakeDigits(text);
  if (integer->empty() && fraction.empty())
    return std::nullopt;
  plain += (integer->empty() ? "0" : *integer) + "." + fraction + "0";
  if (!text.empty() && (text.front() == 'E' || text.front() == 'e')) {
    text.remove_prefix(1);
    plain += 'e';
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
      plain += text.front();
      text.remove_prefix(1);
    }
    const std::string exponent = TakeDigits(text);
    if (exponent.empty())
      return std::nullopt;
    plain += exponent;
  }
  if (!text.empty())
    return std::nullopt;
  return plain;
}

// Whether a plain text too far from 1 for a double is tiny rather than huge:
// the decimal place of its first significant digit, plus its exponent, is negative.
bool IsTiny(std::string_view plain) {
  const std::size_t e = plain.find('e');
  const std::string_view mantissa = plain.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const std::size_t first = mantissa.find_first_of("123456789");
  const long long place =
      first < point ? static_cast<long long>(point - first) - 1 : -static_cast<long long>(first - point);
  if (e == std::string_view::npos)
    return place < 0;
  std::string_view exponent = plain.substr(e + 1);
  const bool negative = exponent.starts_with('-');
  if (exponent.starts_with('+') || negative)
    exponent.remove_prefix(1);
  long long power = 0;
  if (std::from_chars(exponent.data(), exponent.data() + exponent.size(), power).ec != std::errc())
    return negative; // an exponent beyond any count of digits decides alone
  // place ± power < 0, put so that neither side can overflow: |place| is at
  // most the count of digits, power anything up to the largest long long.
  return negative ? power > place : place < 0 && power < -place;
}

// A text beyond the doubles reads as a signed infinity or a signed zero.
double ReadPlain(const std::string& plain) {
  double value = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (result.ec == std::errc::result_out_of_range)
    value = std::copysign(IsTiny(plain) ? 0.0 : HUGE_VAL, plain.front() == '-' ? -1.0 : 1.0);
  return value;
}

} // namespace

std::string Text(double x) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
  return std::string(buffer.data(), result.ptr);
}

std::optional<double> Value(std::string_view text, const Separators& systemLocale) {
  const std::string ascii = UnicodeDigits::AsAscii(Trimmed(text));
  const Separators forms[] = {systemLocale, kPlain, {Settings_Vars::decSep, Settings_Vars::thSep}};
  for (const Separators& form : forms)
    if (const auto plain = PlainText(ascii, form))
      return ReadPlain(*plain);
  return std::nullopt;
}

std::optional<double> ExactValue(std::string_view copy) {
  if (const auto plain = PlainText(copy, kPlain))
    return ReadPlain(*plain);
  return std::nullopt;
}

} // namespace ClipboardNumber
