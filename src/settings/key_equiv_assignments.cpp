/*
 * Keeps the editor's key-to-code array and Settings_Vars::keyEquiv in step. BuildCurrentEquiv
 * reads the map into the array, Assign and Clear change both, and Code and Label read only the
 * array. Assign rebuilds the whole map from the array, while Clear only erases the map entries
 * that point at the cleared key.
 */
#include "settings/key_equiv_assignments.h"

#include "engine/settings_vars.h"
#include "settings/key_equiv_labels.h"

#include <algorithm>
#include <map>

namespace {

bool onKeyboard(std::int64_t keyIndex) { return keyIndex >= 0 && keyIndex < FaceLayout::kKeyCount; }

constexpr std::int64_t kSpace = 32;

} // namespace

void KeyEquivAssignments::BuildCurrentEquiv() {
  keyAscii = filledWithNone();
  const auto& labels = KeyEquivLabels::Table();
  for (const auto& [code, keyIndex] : Settings_Vars::keyEquiv)
    if (labels.contains(code) && onKeyboard(keyIndex))
      keyAscii[static_cast<std::size_t>(keyIndex)] = code;
}

KeyEquivAssignments::Outcome KeyEquivAssignments::Assign(int keyIndex, std::int64_t typedCode) {
  if (typedCode == kSpace)
    return Outcome::SpaceRefused;
  // The Space check runs on the raw code, before normalising, and a normalised code such as 10 is
  // stored as 13.
  const std::int64_t code = KeyEquivLabels::Normalised(typedCode);
  if (!KeyEquivLabels::Table().contains(code) || !onKeyboard(keyIndex))
    return Outcome::NotAllowed;
  // Removing the code from every key first keeps each code on a single key; reassigning it to the
  // same key just puts it back.
  std::replace(keyAscii.begin(), keyAscii.end(), code, kNone);
  keyAscii[static_cast<std::size_t>(keyIndex)] = code;
  UpdKeyEquiv();
  return Outcome::Assigned;
}

bool KeyEquivAssignments::Clear(int keyIndex) {
  if (!onKeyboard(keyIndex))
    return false;
  keyAscii[static_cast<std::size_t>(keyIndex)] = kNone;
  // This also erases entries that BuildCurrentEquiv passed over, such as codes that have no label.
  std::erase_if(Settings_Vars::keyEquiv, [&](const auto& entry) { return entry.second == keyIndex; });
  return true;
}

std::int64_t KeyEquivAssignments::Code(int keyIndex) const {
  return onKeyboard(keyIndex) ? keyAscii[static_cast<std::size_t>(keyIndex)] : kNone;
}

std::string KeyEquivAssignments::Label(int keyIndex) const {
  const auto found = KeyEquivLabels::Table().find(Code(keyIndex));
  return found == KeyEquivLabels::Table().end() ? std::string() : found->second;
}

void KeyEquivAssignments::UpdKeyEquiv() const {
  std::map<std::int64_t, std::int64_t> rebuilt;
  for (std::size_t i = 0; i < keyAscii.size(); ++i)
    if (keyAscii[i] != kNone)
      rebuilt[keyAscii[i]] = static_cast<std::int64_t>(i);
  Settings_Vars::keyEquiv = std::move(rebuilt);
}
