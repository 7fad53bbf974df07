#pragma once

#include <QRect>

#include <optional>
#include <vector>

// What the window placement needs of the window system and of the window it
// places. The main window is the real one; the tests have a fake.
class WindowHost {
public:
  struct Screen {
    QRect geometry;
    QRect available; // the screen less task bars and docks
  };

  virtual ~WindowHost() = default;

  // Every screen, the primary first; none on a platform without screens.
  virtual std::vector<Screen> screens() const = 0;
  virtual bool tapeShown() const = 0;
  virtual bool memoryShown() const = 0;
  virtual int menuBarHeight() const = 0;
  // Whether a mouse button is down, whichever program holds the pointer (the
  // window manager, while the user drags the frame); nothing where the window
  // system cannot say.
  virtual std::optional<bool> buttonHeld() const = 0;
  // Whether a grab holds the keyboard away from the window: the window
  // manager's, while it moves or resizes the window from the keyboard or
  // shows its window menu, or a menu's; nothing where the window system
  // cannot say.
  virtual std::optional<bool> keyboardTaken() const = 0;
  // The window's inside as the window system has it at this moment, its
  // size and place from one answer; nothing where it cannot be asked (or
  // answers in other units than the toolkit's).
  virtual std::optional<QRect> windowSystemGeometry() const = 0;

  // Lays the face and the shown panels out inside the window, at once.
  virtual void layOut(double scale, int memoryHeight) = 0;
  // Asks the window system for the window's inside (menu bar and content),
  // its top left corner on the desktop; `again` after the window system
  // dropped the same request, which the toolkit may believe done.
  virtual void askGeometry(const QRect& inside, bool again) = 0;
  // Asks the window system to take the window out of its maximised state.
  virtual void leaveMaximised() = 0;
  // Lets the placement know, through WindowPlacement::quiet, once the window
  // system has reported nothing for a moment; asked again, it waits anew.
  virtual void awaitQuiet() = 0;
};
