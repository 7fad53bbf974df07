#pragma once

#include <string>
#include <string_view>

// The decimal digits of every script in Unicode 14 (category Nd): Arabic-Indic,
// Devanagari, full-width and the rest, each a run of ten from 0 to 9.
namespace UnicodeDigits {

// The value 0..9 of a decimal digit; -1 for any other code point.
int Value(char32_t c);

// UTF-8 text with every decimal digit written as its ASCII digit; every
// other byte, valid text or not, as it was.
std::string AsAscii(std::string_view text);

} // namespace UnicodeDigits
