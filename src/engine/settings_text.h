#pragma once

#include <optional>
#include <string>
#include <vector>

// The text of Settings.txt: the settings record, the face scale and the two
// panel flags as one compact JSON object. The shell does the file I/O.
namespace SettingsText {

// The 23 members in their fixed order.
std::string Write();

// Takes what the text holds over the current values, validates them and reads
// the key equivalents last. A member whose value has another JSON type than
// the one written keeps the current value and is named in the result.
// Nothing, with nothing changed, when the text is not one JSON object.
std::optional<std::vector<std::string>> Read(const std::string& text);

// The key-equivalence list: "code=index" entries joined by "//".
std::string KeyEquivalenceList();
void ReadKeyEquivalenceList(const std::string& list);

} // namespace SettingsText
