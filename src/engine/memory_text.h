#pragma once

#include <string>

// The text of Memory.txt: the stack, the financial registers, the storage
// registers with their counts and the program lines as one flat JSON object.
namespace MemoryText {

std::string Write();

// Takes every member it recognises over the current memory; nothing is
// cleared first. False, with nothing changed, when the text is not one JSON object.
bool Read(const std::string& text);

} // namespace MemoryText
