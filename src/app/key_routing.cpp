#include "app/key_routing.h"

#include "engine/settings_vars.h"

namespace KeyRouting {

namespace {
constexpr std::int64_t kReturn = 13;
constexpr std::int64_t kLastKeyIndex = 38;
} // namespace

std::int64_t LookupCode(std::int64_t characterCode) {
  if (characterCode < 8 || (characterCode >= 10 && characterCode <= 12))
    return kReturn;
  return characterCode;
}

std::optional<int> KeyIndexFor(std::int64_t characterCode) {
  const auto entry = Settings_Vars::keyEquiv.find(LookupCode(characterCode));
  if (entry == Settings_Vars::keyEquiv.end() || entry->second < 0 || entry->second > kLastKeyIndex)
    return std::nullopt;
  return static_cast<int>(entry->second);
}

} // namespace KeyRouting
