#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The name a key's help tag gives a keyboard character code: "Tab", "ESC",
// "space", the character itself for the printable ones; none for the codes
// that have no name.
std::optional<std::string> KeyCharName(std::int64_t code);
