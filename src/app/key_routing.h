#pragma once

#include <cstdint>
#include <map>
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

// What a typed character does: speak X, sound the error, or press a face key.
struct Route {
  enum class Kind { SpeakX, NoKey, FaceKey } kind;
  int index = -1; // the face key, for FaceKey
  friend bool operator==(const Route&, const Route&) = default;
};
Route RouteFor(std::int64_t characterCode);

// The routes of the physical keys now held down. A release belongs to the
// key its physical key pressed, whatever character the release carries:
// Shift let go before "=" turns the release of "+" into one of "=".
class HeldKeys {
public:
  void pressed(std::int64_t physicalKey, Route route) { m_held[physicalKey] = route; }
  // The route its press took, or nothing when the press was not seen here.
  std::optional<Route> released(std::int64_t physicalKey);

private:
  std::map<std::int64_t, Route> m_held;
};

} // namespace KeyRouting
