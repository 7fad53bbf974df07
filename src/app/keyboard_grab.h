#pragma once

#include <QByteArray>

#include <optional>

// Whether a grab holds the keyboard away from a window: the window manager's
// while it moves or resizes the window from the keyboard or shows its window
// menu, or a menu's. X11 tells the window in its focus events: the focus
// leaves it "by a grab" when the keyboard is taken, and comes back "by an
// ungrab" when it is let go. Any other focus change of the window shows that
// no grab holds it any more: the focus went elsewhere, or came back without one.
class KeyboardGrab {
public:
  // Reads a native event of the window; true where it ended a hold.
  bool read(const QByteArray& eventType, const void* message);
  // Nothing where the window system cannot say (a platform other than X11).
  std::optional<bool> held() const;

private:
  bool m_held = false;
};
