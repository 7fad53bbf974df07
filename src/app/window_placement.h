#pragma once

#include "app/window_host.h"

#include <QMargins>
#include <QRect>

#include <optional>
#include <vector>

// The main window's conversation with the window system: the scale the face
// is drawn at, and where the window stands and how large it is. At rest the
// window has the layout's own size for its scale, with every shown panel,
// and its frame lies on the screen holding most of it; the scale never asks
// for more than that screen holds.
//
// States, and what moves the placement from one to another:
//   Resting     A layout (a panel shown or hidden, a scale chosen) asks for
//               its size where the window stands; a panel hidden again gives
//               back the window before it was shown. A size reported other
//               than the one asked for and the one reported before (a request
//               on its way): Dragging. A maximised window: Maximising. A View
//               size chosen ends any other state but Maximising here.
//               A quiet moment checks the window: a size the window system
//               dropped is asked for again, a place the user moved the
//               window to becomes its place.
//   Dragging    The user drags the frame. The scale follows the edges moving
//               from one report to the next (at a corner, the side changed
//               more), and the face and the panels follow at once while the
//               window keeps the dragged size. Quiet: the layout's size is
//               asked for with the opposite edges kept, or the scale before
//               where the drag ended at the size it began with; Resting. A
//               drag held still past a quiet moment goes on as a drag of the
//               same edges.
//   Maximising  The window system maximised the window. It is asked to leave
//               that state, and its reports meanwhile are its own. Quiet and
//               no longer maximised: the largest scale that fits, centred,
//               or, while the window shows such an answer, the window
//               before it; Resting.
//   Framing     The window system has framed the window just opened, and its
//               reports are its own until it reports the window where asked:
//               Resting. Quiet: the opening's place and scale again, with the
//               real frame; Resting.
// Quiet means that the window system has reported nothing for a moment.
class WindowPlacement {
public:
  // Room kept for a frame that the window system has not yet put round the window.
  static constexpr QMargins kAssumedFrame{4, 32, 4, 4};
  static constexpr int kAsksAgain = 3; // a size the window system keeps dropping is asked for no more often

  explicit WindowPlacement(WindowHost& host);

  // The window opens: the stored scale as far as the primary screen holds
  // it, the window centred there.
  void open(double storedScale);
  // A View size (`centre`, on the window's screen) or step.
  void chooseScale(double scale, bool centre);
  // A panel shown, hidden or embedded: the scale the user chose, as far as
  // the screen holds it, so that a scale cut down for a panel comes back
  // when the panel goes.
  void relayout();

  // What the window system reports.
  void framed(const QMargins& frame); // the frame it put round the window, once known
  void reported(const QRect& inside); // the window's inside as it now is
  void maximisedChanged(bool maximised);
  void quiet();

  bool resting() const { return m_state == State::Resting; }
  double scale() const { return m_scale; }
  QMargins frame() const { return m_frame.value_or(kAssumedFrame); }

private:
  enum class State { Resting, Dragging, Maximising, Framing };

  struct Rest {
    QRect inside;
    double wanted = 0;
  };
  struct Drag {
    Rest before;
    QRect dragged;
    Qt::Edges moving;
  };
  struct Maximise {
    Rest before;
    bool back = false;          // the answer goes back to the window before
    bool leftMaximised = false; // the window system has taken the window out of the maximised state since
  };
  // A panel shown or hidden, which the same panels again undo while the
  // window stands where that left it.
  struct PanelChange {
    QRect before;
    bool tape = false;
    bool memory = false;
    QRect after;
  };
  // What the last answer to a maximise laid out, while it is still shown.
  struct Answer {
    Rest before;
    double scale = 0;
    bool tape = false;
    bool memory = false;
  };

  WindowHost::Screen screenOf(const QRect& inside) const;
  WindowHost::Screen primaryScreen() const;
  double fittingScale(double scale, const WindowHost::Screen& screen) const;
  int memoryHeight(double scale, const WindowHost::Screen& screen) const;
  QSize insideSize(double scale, int memoryHeight) const;
  // Lays out at the wanted scale for the screen; the window's new size.
  QSize layOut(const WindowHost::Screen& screen);
  QPoint centred(QSize inside, const WindowHost::Screen& screen) const;
  QPoint keptOn(QRect inside, const WindowHost::Screen& screen) const;
  QRect current() const; // the window at rest, where the user has just moved it included
  void ask(const QRect& inside);
  void place(bool centre);
  void placeAsOpened();
  void placeForPanels();

  void startDrag(const QRect& dragged, Qt::Edges moving);
  double draggedScale(const Drag& drag, const WindowHost::Screen& screen) const;
  void followDrag();
  void endDrag();
  void startMaximise();
  void answerMaximise();
  void checkRest();

  WindowHost& m_host;
  State m_state = State::Resting;
  bool m_opened = false;
  bool m_maximised = false;
  std::optional<QMargins> m_frame;
  bool m_openingStands = false;    // the opening's place and scale stand until the user changes them
  double m_wanted = 1;             // the scale the user asked for
  double m_scale = 1;              // the scale laid out
  QRect m_rest;                    // where the window was asked to be, or moved to
  std::optional<QPoint> m_movedTo; // where the user is moving the resting window
  std::optional<QRect> m_reported;
  std::optional<QRect> m_windowSystemHas; // the window as the window system last gave it, not as asked
  int m_asksAgain = 0;
  std::optional<Drag> m_drag;
  std::optional<Maximise> m_maximise;
  std::optional<Answer> m_answer;
  bool m_laidOutTape = false; // the panels of the last layout
  bool m_laidOutMemory = false;
  std::vector<PanelChange> m_panelChanges;
};
