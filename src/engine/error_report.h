#pragma once

#include <cstdint>
#include <string>

namespace Global_Methods {

// Records a failed check: the pending error with its detail (the title stays).
void SetError(const std::string& text);
// Records a failed check with its title.
void SetError(const std::string& title, const std::string& text);

// Prints, speaks and shows the pending error, then clears the flag; the texts stay.
void ShowErrorMessage();

// Sound codes: 0 click, 1 key-up click, 2..6 effects, anything else the error sound.
inline constexpr std::int64_t kSoundError = -1;
void PlaySound(std::int64_t code);

} // namespace Global_Methods
