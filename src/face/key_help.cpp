// The keys' help tags: which keyboard character types each key.
#include "face/key_help.h"

#include "engine/settings_vars.h"
#include "face/calc_container.h"

#include <array>

namespace {

struct NamedCode {
  std::int64_t code;
  const char* name;
};

// The control characters with a name of their own.
constexpr std::array<NamedCode, 8> kNamedControls{{
    {8, "←"},
    {9, "Tab"},
    {10, "LF"},
    {12, "FF"},
    {13, "⮐"},
    {27, "ESC"},
    {32, "space"},
    {127, "DEL"},
}};

} // namespace

std::optional<std::string> KeyCharName(std::int64_t code) {
  for (const auto& named : kNamedControls)
    if (named.code == code)
      return named.name;
  if (code >= 33 && code <= 126)
    return std::string(1, static_cast<char>(code));
  return std::nullopt;
}

void CalcContainer::UpdHelpTagKeyEq() {
  for (const auto& [code, index] : Settings_Vars::keyEquiv) {
    const auto name = KeyCharName(code);
    KbdKeyMaster* key = index >= 0 && index < FaceLayout::kKeyCount ? Key(static_cast<int>(index)) : nullptr;
    if (name && key)
      key->setToolTip(QString::fromStdString(*name));
  }
}
