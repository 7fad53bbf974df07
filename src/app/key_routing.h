#pragma once

#include <cstdint>
#include <optional>

// Which face key a typed character stands for, through the keyboard map
// Settings_Vars::keyEquiv. Space (32) is no key: it speaks X.
namespace KeyRouting {

inline constexpr std::int64_t kSpace = 32;

// Control characters other than backspace and tab count as carriage return.
std::int64_t LookupCode(std::int64_t characterCode);

// The key index 0..38 mapped to a character, or nothing for a character
// without a key (an index outside 0..38 counts as none).
std::optional<int> KeyIndexFor(std::int64_t characterCode);

} // namespace KeyRouting
