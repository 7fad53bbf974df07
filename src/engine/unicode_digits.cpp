/*
 * Turns decimal digits of every script in the zero table into ASCII digits. Decoded reads one
 * UTF-8 sequence, and Value finds the run of ten that holds a code point by a binary search over
 * the sorted zeros. AsAscii walks the text, replaces each digit it decodes and copies every other
 * sequence or stray byte unchanged.
 */
#include "engine/unicode_digits.h"

#include <algorithm>
#include <array>

namespace UnicodeDigits {
namespace {

// The zero of every run of ten decimal digits, in order.
constexpr std::array<char32_t, 66> kZeros{
    0x30,    0x660,   0x6F0,   0x7C0,   0x966,   0x9E6,   0xA66,   0xAE6,   0xB66,   0xBE6,   0xC66,
    0xCE6,   0xD66,   0xDE6,   0xE50,   0xED0,   0xF20,   0x1040,  0x1090,  0x17E0,  0x1810,  0x1946,
    0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,  0xA8D0,  0xA900,  0xA9D0,
    0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0,
    0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x16A60,
    0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E950, 0x1FBF0,
};
// Value's upper_bound needs this order, so a reordered table fails to compile.
static_assert(std::ranges::is_sorted(kZeros));

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point of the whole, shortest UTF-8 sequence at the start of the
// text and its length; a length of 0 when there is none.
std::pair<char32_t, std::size_t> Decoded(std::string_view text) {
  // Reads the first byte unchecked, so the text must not be empty. AsAscii calls this only inside
  // its non-empty loop.
  const auto lead = static_cast<unsigned char>(text[0]);
  // Continuation bytes, the overlong leads 0xC0 and 0xC1, and leads from 0xF5 up give length 0.
  const std::size_t length = lead < 0x80                    ? 1
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || length > text.size())
    return {0, 0};
  // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. For
  // D9 A3: 0x19 << 6 | 0x23 = 0x663.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[k]);
    if (!IsContinuation(byte))
      return {0, 0};
    c = (c << 6) | (byte & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Rejects overlong encodings, code points past 0x10FFFF and surrogates.
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    return {0, 0};
  return {c, length};
}

} // namespace

int Value(char32_t c) {
  // The zero before upper_bound's result is the largest one not above c. For 0x663 that zero is
  // 0x660, giving 3. For 0x66A the gap is 10, giving -1. Anything below 0x30 finds no zero.
  const auto after = std::ranges::upper_bound(kZeros, c);
  if (after == kZeros.begin() || c - *(after - 1) > 9)
    return -1;
  return static_cast<int>(c - *(after - 1));
}

std::string AsAscii(std::string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  while (!text.empty()) {
    const auto [c, length] = Decoded(text);
    // At least one byte is taken, so an undecodable byte is copied alone and the loop always
    // advances.
    const std::size_t taken = std::max<std::size_t>(length, 1);
    if (const int digit = length > 0 ? Value(c) : -1; digit >= 0)
      ascii += static_cast<char>('0' + digit);
    else
      ascii.append(text.substr(0, taken));
    text.remove_prefix(taken);
  }
  return ascii;
}

} // namespace UnicodeDigits
