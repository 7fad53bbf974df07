/*
 * Maps typed character codes to face keys through Settings_Vars::keyEquiv, with Space set aside
 * for speaking X. It remembers each held physical key's route, so that its release can be matched
 * to its press.
 */
#include "app/key_routing.h"

#include "engine/settings_vars.h"

namespace KeyRouting {

namespace {
constexpr std::int64_t kReturn = 13;
constexpr std::int64_t kLastKeyIndex = 38;
} // namespace

std::int64_t LookupCode(std::int64_t characterCode) {
  // Codes below 8 and codes 10 to 12 become 13, so line feed reads as Return, while 8 and 9 pass
  // through unchanged.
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

Route RouteFor(std::int64_t characterCode) {
  if (characterCode == kSpace)
    return {Route::Kind::SpeakX};
  if (const auto index = KeyIndexFor(characterCode))
    return {Route::Kind::FaceKey, *index};
  return {Route::Kind::NoKey};
}

std::optional<Route> HeldKeys::released(std::int64_t physicalKey) {
  const auto held = m_held.find(physicalKey);
  if (held == m_held.end())
    return std::nullopt;
  const Route route = held->second;
  m_held.erase(held);
  return route;
}

} // namespace KeyRouting
