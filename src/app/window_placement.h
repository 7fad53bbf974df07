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
// States, and what moves the placement from one to another. The window opens
// in Framing.
//   Framing     The window has just opened, or the window system has framed
//               it while the opening still stands (nothing the user did
//               since): its reports are its own until it reports the window
//               where asked (Resting). Quiet: the opening's place and scale
//               once more, with the frame as now known; Resting.
//   Resting     The window has the layout's own size at its place. A layout (a
//               panel shown or hidden, a scale chosen) asks for its size
//               there; a panel hidden again gives back the window before it
//               was shown. A size reported other than the one asked for and
//               the one reported before (a request still on its way), and
//               other than the size a drag just ended at (the window system's
//               own step after it) unless the window system holds the
//               window: Dragging.
//               Maximised: Maximising. Quiet: a place the user moved the
//               window to becomes its place, and a size the window system
//               dropped is asked for again, at most kAsksAgain times.
//   Dragging    The user drags the frame. The edges moving are those of the
//               last reported window that lie elsewhere than where the drag
//               began, and the scale follows them (at a corner, the side changed
//               more) as far as the screen beyond them holds it; the face and
//               the panels follow at once while the window keeps the dragged
//               size. Quiet: the layout's size with the edges opposite the
//               moving ones where they stood when the drag began, or, where
//               the drag ended at the size it began with, the window as it
//               was; Resting.
//   Maximising  The window system maximised the window. It is asked to leave
//               that state (again at each quiet moment, at most kAsksAgain
//               times), and its reports meanwhile are its own. Quiet and no
//               longer maximised: the largest scale that fits, centred, or,
//               while the window shows such an answer, the window before it;
//               Resting.
// A scale chosen from the View menu ends every state but Resting at once, and
// so does a panel shown or hidden during a drag.
// Quiet means that the window system has reported nothing for a moment and
// does not hold the window: no mouse button is held, and no grab holds the
// keyboard away from the window (the window manager's, while it moves or
// resizes the window from the keyboard, or a menu's). A drag, by the mouse or
// the keyboard, ends when the user lets go, however long the frame rests
// before. Where the window system can say neither, the moment
// alone counts. Where it can say where the window stands, that answer counts
// as its latest report before the moment does: reports can pair a size with
// a place from another moment.
// A window wider or taller than its screen's available area stands at the
// area's left or top edge, whatever placed it.
class WindowPlacement {
public:
  static constexpr int kAsksAgain = 3; // what the window system keeps refusing is asked again at most this often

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

  // What the window system reports. It may report at once from within a
  // call of the host, a request to it included.
  void framed(const QMargins& frame); // the frame it put round the window: the first one not maximised counts
  void reported(const QRect& inside); // the window's inside as it now is
  void maximisedChanged(bool maximised);
  void quiet();

  bool resting() const { return m_state == State::Resting; }

private:
  // Room kept for a frame that the window system has not yet put round the window.
  static constexpr QMargins kAssumedFrame{4, 32, 4, 4};

  enum class State { Resting, Dragging, Maximising, Framing };

  struct Rest {
    QRect inside;
    double wanted = 0;
    double scale = 0;
  };
  struct Drag {
    Rest before;
    QRect from;    // the window as the window system had it when the drag began
    QRect dragged; // and as it has it now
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
  QMargins frame() const { return m_frame.value_or(kAssumedFrame); }
  QPoint centred(QSize inside, const WindowHost::Screen& screen) const;
  QRect keptOn(QRect inside, const WindowHost::Screen& screen) const; // moved as little as puts its frame on the screen
  QRect current() const; // the window at rest, where the user has just moved it included
  void ask(const QRect& inside);
  // Lays out at the wanted scale and asks for the layout's size: centred on
  // the screen, or at the top left of `from` on the screen holding it.
  void placeCentred(const WindowHost::Screen& screen);
  void placeKept(const QRect& from);
  void placeAsOpened();
  void placeForPanels();
  void userTookOver(); // what stood until the user changed the window stands no more

  bool windowSystemHolds() const;
  bool windowSystemsOwnStep(const QRect& inside) const;
  QRect dragStart(const QRect& reportedBefore, const QRect& dragged) const;
  static Qt::Edges movingEdges(const Drag& drag);
  void startDrag(const QRect& from, const QRect& dragged);
  double draggedScale(const Drag& drag, const WindowHost::Screen& screen) const;
  double roomBeyond(const Drag& drag, const WindowHost::Screen& screen) const;
  void followDrag();
  void endDrag();
  void startMaximise();
  void answerMaximise();
  void leaveMaximised();
  void checkRest();

  WindowHost& m_host;
  State m_state = State::Resting;
  bool m_opened = false;
  bool m_maximised = false;
  std::optional<QMargins> m_frame;
  bool m_openingStands = false;           // the opening's place and scale stand until the user changes them
  double m_wanted = 1;                    // the scale the user asked for
  double m_scale = 1;                     // the scale laid out
  QRect m_rest;                           // where the window was asked to be, or moved to
  std::optional<QPoint> m_movedTo;        // where the user is moving the resting window
  std::optional<QRect> m_windowSystemHas; // the window as the window system last reported it, not as asked
  int m_asksAgain = 0;                    // what the window system refused, asked again so often
  std::optional<Drag> m_drag;
  std::optional<QSize> m_dragEndedAt; // the window system's size at the end of the last drag, until the rest holds
  std::optional<Maximise> m_maximise;
  std::optional<Answer> m_answer;
  bool m_laidOutTape = false; // the panels of the last layout
  bool m_laidOutMemory = false;
  std::vector<PanelChange> m_panelChanges;
};
