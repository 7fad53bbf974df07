#pragma once

#include <cstdint>
#include <map>
#include <string>

// The keyboard characters that may be given to a calculator key, each with
// the label the editor shows for it (UTF-8). A code without an entry can
// never be assigned.
namespace KeyEquivLabels {

// Character code -> label: the control characters that have a name, and
// every printable ASCII character as itself.
const std::map<std::int64_t, std::string>& Table();

// The code a typed character is looked up as: codes 0..7 and 10..12 count as
// Return (13); Backspace and Tab keep their own codes.
constexpr std::int64_t Normalised(std::int64_t code) { return code < 8 || (code >= 10 && code <= 12) ? 13 : code; }

} // namespace KeyEquivLabels
