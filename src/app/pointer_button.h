#pragma once

#include <optional>

// Whether a mouse button is down, as the window system has it: also while
// another program holds the pointer, as the window manager does while the
// user drags a window's frame, and no event of it reaches this program.
namespace PointerButton {

// Nothing where the window system cannot say (a platform other than X11).
std::optional<bool> Held();

} // namespace PointerButton
