#include "engine/clipboard_number.h"

#include "engine/decimal_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace ClipboardNumber {

std::string Text(double x) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
  return std::string(buffer.data(), result.ptr);
}

std::optional<double> Value(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back()))
    text.remove_suffix(1);
  double value = 0;
  // "inf" and "nan" read as numbers but are no value X can take.
  if (!DecimalText::Parse(std::string(text), value) || !std::isfinite(value))
    return std::nullopt;
  return value;
}

} // namespace ClipboardNumber
