#pragma once

#include <optional>
#include <string>
#include <vector>

// The text of Memory.txt: the stack, the financial registers, the storage
// registers with their counts and the program lines as one flat JSON object.
namespace MemoryText {

std::string Write();

// Takes every member it recognises over the current memory; nothing is
// cleared first. A value of 1E100 or more in size is stored as the overflow
// value. A member that holds a value of the wrong JSON type, or a fraction
// for a count or the group size, keeps what the memory held and is named in
// the result. Nothing, with nothing changed, when the text is not one JSON object.
std::optional<std::vector<std::string>> Read(const std::string& text);

} // namespace MemoryText
