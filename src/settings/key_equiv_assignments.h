#pragma once

#include "face/key_layout.h"

#include <array>
#include <cstdint>
#include <string>

// The keyboard editor's working copy of the keyboard map: the character code
// that each calculator key answers to, or none. No code stands on two keys,
// and every code held has a label. Each accepted assignment rewrites
// Settings_Vars::keyEquiv from this copy, so the map never holds more than
// the editor shows.
class KeyEquivAssignments {
public:
  static constexpr std::int64_t kNone = -1;

  enum class Outcome {
    Assigned,
    SpaceRefused, // Space is kept for speaking X
    NotAllowed,   // no label for the code
  };

  // Takes the codes over from Settings_Vars::keyEquiv, leaving the map as it
  // is. Codes without a label and key indexes outside the keyboard are
  // passed over; of two codes on one key the later in the map wins.
  void BuildCurrentEquiv();

  // Gives a typed character code to a key, takes it away from any other key
  // and rebuilds the map. A refused code changes nothing.
  Outcome Assign(int keyIndex, std::int64_t typedCode);

  // Unmaps a key: its own code and every other code that the map sends to
  // it. False, with nothing done, for an index outside the keyboard.
  bool Clear(int keyIndex);

  std::int64_t Code(int keyIndex) const;
  // The label of the key's code; "" when it has none.
  std::string Label(int keyIndex) const;

private:
  // Settings_Vars::keyEquiv afresh: exactly one entry per assigned key.
  void UpdKeyEquiv() const;

  std::array<std::int64_t, FaceLayout::kKeyCount> keyAscii = filledWithNone();

  static constexpr std::array<std::int64_t, FaceLayout::kKeyCount> filledWithNone() {
    std::array<std::int64_t, FaceLayout::kKeyCount> none{};
    none.fill(kNone);
    return none;
  }
};
