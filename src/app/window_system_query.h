#pragma once

#include <QRect>

#include <optional>

class QWindow;

// What the program asks the window system directly, rather than reads from
// the events it sends: the answer holds at this moment, also while another
// program (the window manager, while the user drags a window's frame) holds
// the pointer, and whatever the toolkit has not yet read. Nothing where the
// window system cannot be asked (a platform other than X11), or answers in
// other units than the toolkit's (a device pixel ratio other than 1).
namespace WindowSystemQuery {

// Whether a mouse button is down.
std::optional<bool> ButtonHeld();

// The window's inside (the menu bar and the content) on the desktop, its
// size and its place as one answer.
std::optional<QRect> Inside(const QWindow& window);

} // namespace WindowSystemQuery
