#include "app/window_placement.h"

#include "app/main_layout.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <utility>

namespace {

qint64 overlap(const QRect& a, const QRect& b) {
  const QRect common = a.intersected(b);
  return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

qint64 distanceSquared(QPoint a, QPoint b) {
  const qint64 dx = a.x() - b.x();
  const qint64 dy = a.y() - b.y();
  return dx * dx + dy * dy;
}

double relativeChange(int from, int to) { return from > 0 ? std::abs(to - from) / double(from) : 0; }

} // namespace

WindowPlacement::WindowPlacement(WindowHost& host) : m_host(host) {}

// The screen holding most of the window's frame; off every screen, the nearest.
WindowHost::Screen WindowPlacement::screenOf(const QRect& inside) const {
  const std::vector<WindowHost::Screen> screens = m_host.screens();
  if (screens.empty())
    return {};
  const QRect window = inside.marginsAdded(frame());
  const auto most = std::max_element(screens.begin(), screens.end(), [&](const auto& a, const auto& b) {
    return overlap(a.geometry, window) < overlap(b.geometry, window);
  });
  if (overlap(most->geometry, window) > 0)
    return *most;
  return *std::min_element(screens.begin(), screens.end(), [&](const auto& a, const auto& b) {
    return distanceSquared(a.geometry.center(), window.center()) <
           distanceSquared(b.geometry.center(), window.center());
  });
}

WindowHost::Screen WindowPlacement::primaryScreen() const {
  const std::vector<WindowHost::Screen> screens = m_host.screens();
  return screens.empty() ? WindowHost::Screen{} : screens.front();
}

double WindowPlacement::fittingScale(double scale, const WindowHost::Screen& screen) const {
  scale = MainLayout::ClampScale(scale);
  if (screen.available.isEmpty())
    return scale;
  return std::min(scale, MainLayout::LargestFittingScale(screen.available, frame(), m_host.menuBarHeight(),
                                                         m_host.tapeShown(), m_host.memoryShown()));
}

// Full height, but where the smallest layout is too tall for the screen:
// there the strip takes the height the face leaves, and its lists scroll.
int WindowPlacement::memoryHeight(double scale, const WindowHost::Screen& screen) const {
  if (screen.available.isEmpty() || !m_host.memoryShown())
    return MainLayout::kMemoryHeight;
  const QMargins frame = this->frame();
  const int room = screen.available.height() - frame.top() - frame.bottom() - m_host.menuBarHeight() -
                   MainLayout::FaceSize(scale).height();
  return std::clamp(room, MainLayout::kShortestMemoryHeight, MainLayout::kMemoryHeight);
}

QSize WindowPlacement::insideSize(double scale, int memoryHeight) const {
  const QSize content = MainLayout::Compute(scale, m_host.tapeShown(), m_host.memoryShown(), memoryHeight).window;
  return content + QSize(0, m_host.menuBarHeight());
}

QSize WindowPlacement::layOut(const WindowHost::Screen& screen) {
  m_laidOutTape = m_host.tapeShown();
  m_laidOutMemory = m_host.memoryShown();
  m_scale = fittingScale(m_wanted, screen);
  const int memory = memoryHeight(m_scale, screen);
  m_host.layOut(m_scale, memory);
  return insideSize(m_scale, memory);
}

QPoint WindowPlacement::centred(QSize inside, const WindowHost::Screen& screen) const {
  if (screen.available.isEmpty())
    return m_rest.topLeft();
  const QMargins frame = this->frame();
  return MainLayout::CenteredOrigin(screen.available, inside.grownBy(frame)) + QPoint(frame.left(), frame.top());
}

QRect WindowPlacement::keptOn(QRect inside, const WindowHost::Screen& screen) const {
  if (screen.available.isEmpty())
    return inside;
  const QMargins frame = this->frame();
  inside.moveTopLeft(MainLayout::InsideOrigin(inside.marginsAdded(frame), screen.available) +
                     QPoint(frame.left(), frame.top()));
  return inside;
}

void WindowPlacement::ask(const QRect& inside) {
  m_rest = inside;
  m_movedTo.reset();
  m_asksAgain = 0;
  m_host.askGeometry(inside, false);
  m_host.awaitQuiet();
}

QRect WindowPlacement::current() const { return m_movedTo ? QRect(*m_movedTo, m_rest.size()) : m_rest; }

void WindowPlacement::userTookOver() {
  m_openingStands = false;
  m_answer.reset();
  m_panelChanges.clear();
}

void WindowPlacement::placeCentred(const WindowHost::Screen& screen) {
  const QSize size = layOut(screen);
  ask(QRect(centred(size, screen), size));
}

void WindowPlacement::placeKept(const QRect& from) {
  const WindowHost::Screen screen = screenOf(from);
  const QSize size = layOut(screen);
  ask(keptOn(QRect(from.topLeft(), size), screen));
}

// The panels as they were before the last change give back the window as
// it was, though room was made for the panel by a smaller scale or a move.
void WindowPlacement::placeForPanels() {
  m_openingStands = false;
  const QRect now = current();
  if (!m_panelChanges.empty()) {
    const PanelChange& last = m_panelChanges.back();
    if (last.after == now && last.tape == m_host.tapeShown() && last.memory == m_host.memoryShown()) {
      const QRect before = last.before;
      m_panelChanges.pop_back();
      placeKept(before);
      return;
    }
  }
  PanelChange change{now, m_laidOutTape, m_laidOutMemory, {}};
  placeKept(now);
  change.after = m_rest;
  m_panelChanges.push_back(change);
}

void WindowPlacement::placeAsOpened() { placeCentred(primaryScreen()); }

void WindowPlacement::open(double storedScale) {
  m_opened = true;
  m_panelChanges.clear();
  m_openingStands = true;
  m_wanted = MainLayout::ClampScale(storedScale);
  m_state = State::Framing;
  placeAsOpened();
}

void WindowPlacement::chooseScale(double scale, bool centre) {
  userTookOver();
  m_dragEndedAt.reset();
  m_wanted = MainLayout::ClampScale(scale);
  m_state = State::Resting;
  m_drag.reset();
  m_maximise.reset();
  if (centre)
    placeCentred(screenOf(current()));
  else
    placeKept(current());
}

void WindowPlacement::relayout() {
  if (!m_opened)
    return; // the opening lays out what has been embedded by then
  switch (m_state) {
  case State::Resting:
    placeForPanels();
    break;
  case State::Framing:
    placeAsOpened();
    break;
  case State::Dragging:
    // A panel shown or hidden wins over a drag under way, which the next
    // report of one takes up again.
    m_wanted = m_drag->before.wanted;
    m_drag.reset();
    m_state = State::Resting;
    placeForPanels();
    break;
  case State::Maximising:
    layOut(screenOf(m_rest)); // the panels show at once; the answer places the window
    break;
  }
}

void WindowPlacement::framed(const QMargins& frame) {
  const bool valid = frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
  if (m_frame || !valid || m_maximised)
    return;
  m_frame = frame;
  if (!m_opened || m_state == State::Dragging || m_state == State::Maximising)
    return;
  if (m_openingStands) {
    m_state = State::Framing;
    placeAsOpened();
  } else {
    placeKept(current());
  }
}

// A size the window system reports is the user's, but where it is the size
// asked for or the size the window system had already reported (a request
// still on its way). Which edges the user drags is read from the window
// system's own sizes against the window where the drag began: the sizes
// asked for meanwhile, granted or dropped, say nothing of it.
void WindowPlacement::reported(const QRect& inside) {
  const QRect before = m_windowSystemHas.value_or(m_rest);
  m_windowSystemHas = inside;
  m_host.awaitQuiet();
  switch (m_state) {
  case State::Resting:
    if (inside.size() == m_rest.size())
      m_movedTo = inside.topLeft(); // it becomes the window's place once it has held
    else if (inside.size() != before.size() && !windowSystemsOwnStep(inside))
      startDrag(dragStart(before, inside), inside);
    break;
  case State::Dragging:
    m_drag->dragged = inside;
    followDrag();
    break;
  case State::Framing:
    // The window system has placed the window as asked: what it reports from
    // now on, a drag begun at once included, is the user's.
    if (inside == m_rest)
      m_state = State::Resting;
    break;
  case State::Maximising:
    break;
  }
}

// The mouse button held, or the keyboard taken: a drag goes on, whether the
// user makes it with the mouse or from the keyboard.
bool WindowPlacement::windowSystemHolds() const {
  return m_host.buttonHeld().value_or(false) || m_host.keyboardTaken().value_or(false);
}

// The size a drag has just ended at, reported again while nothing holds the
// window, is the window system's own step after the drag, not a drag of the user's.
bool WindowPlacement::windowSystemsOwnStep(const QRect& inside) const {
  return m_dragEndedAt == inside.size() && !windowSystemHolds();
}

// The window as it stood when a drag began: as last asked for, or as last
// reported where the drag's first report leaves more of the latter's edges in
// place. Reports come merged while the program is busy, so that of a request
// granted just before the drag may never come, and the report read last is
// then older than the request.
QRect WindowPlacement::dragStart(const QRect& reportedBefore, const QRect& dragged) const {
  const auto edgesKept = [&](const QRect& from) {
    return 4 - std::popcount(static_cast<unsigned>(MainLayout::MovedEdges(from, dragged).toInt()));
  };
  return edgesKept(reportedBefore) > edgesKept(m_rest) ? reportedBefore : m_rest;
}

// The edges that lie elsewhere than where the drag began, read from the last
// report alone: the reports on the way can pair a new size with the place
// before (the window system moves the frame and sizes the window in steps of
// their own), so that edges the user does not hold seem to move.
Qt::Edges WindowPlacement::movingEdges(const Drag& drag) { return MainLayout::MovedEdges(drag.from, drag.dragged); }

// What the drag ends in decides whether the user changed anything.
void WindowPlacement::startDrag(const QRect& from, const QRect& dragged) {
  m_dragEndedAt.reset();
  m_drag = Drag{{current(), m_wanted, m_scale}, from, dragged};
  m_state = State::Dragging;
  followDrag();
}

// An edge sets the scale from the size across it; a corner from the side the
// user changed more, relative to the window's size before.
double WindowPlacement::draggedScale(const Drag& drag, const WindowHost::Screen& screen) const {
  const QRect& from = drag.from;
  const QRect& dragged = drag.dragged;
  const Qt::Edges moving = movingEdges(drag);
  const bool across = moving & (Qt::LeftEdge | Qt::RightEdge);
  const bool upDown = moving & (Qt::TopEdge | Qt::BottomEdge);
  const bool byWidth = across && (!upDown || relativeChange(from.width(), dragged.width()) >=
                                                 relativeChange(from.height(), dragged.height()));
  const int memory = m_host.memoryShown() ? memoryHeight(m_scale, screen) : 0;
  const double scale = byWidth ? MainLayout::ScaleForWidth(dragged.width(), m_host.tapeShown())
                               : MainLayout::ScaleForHeight(dragged.height() - m_host.menuBarHeight(), memory);
  return std::min(fittingScale(scale, screen), roomBeyond(drag, screen));
}

// The largest scale at which the window fits the screen with the edges
// opposite the moving ones where they stood when the drag began: an edge
// pushed into the screen's border ends there.
double WindowPlacement::roomBeyond(const Drag& drag, const WindowHost::Screen& screen) const {
  if (screen.available.isEmpty())
    return MainLayout::kMaxScale;
  const Qt::Edges moving = movingEdges(drag);
  const auto only = [moving](Qt::Edge edge, Qt::Edge opposite) { return (moving & edge) && !(moving & opposite); };
  const QRect stood = drag.from.marginsAdded(frame());
  QRect room = screen.available;
  if (only(Qt::LeftEdge, Qt::RightEdge))
    room.setRight(std::min(room.right(), stood.right()));
  if (only(Qt::RightEdge, Qt::LeftEdge))
    room.setLeft(std::max(room.left(), stood.left()));
  if (only(Qt::TopEdge, Qt::BottomEdge))
    room.setBottom(std::min(room.bottom(), stood.bottom()));
  if (only(Qt::BottomEdge, Qt::TopEdge))
    room.setTop(std::max(room.top(), stood.top()));
  return MainLayout::LargestFittingScale(room, frame(), m_host.menuBarHeight(), m_host.tapeShown(),
                                         m_host.memoryShown());
}

// The face and the panels follow the drag at once; the window takes their
// size once the drag ends, since a size asked for while the window system
// drags the frame can be dropped.
void WindowPlacement::followDrag() {
  const WindowHost::Screen screen = screenOf(m_drag->before.inside);
  m_wanted = draggedScale(*m_drag, screen);
  layOut(screen);
}

// A drag that ended at the size it began with (the window system's own
// sizes, come and gone, or late answers to earlier requests) changed nothing.
// Any other ends in the layout's size, the edges opposite the moving ones
// where they stood when the drag began.
void WindowPlacement::endDrag() {
  const Drag drag = *std::exchange(m_drag, std::nullopt);
  m_state = State::Resting;
  m_dragEndedAt = drag.dragged.size();
  if (drag.dragged.size() == drag.from.size())
    m_wanted = drag.before.wanted;
  else
    userTookOver();
  const WindowHost::Screen screen = screenOf(drag.before.inside);
  const QSize size = layOut(screen);
  ask(keptOn(QRect(MainLayout::AnchoredOrigin(drag.from, drag.dragged, movingEdges(drag), size), size), screen));
}

// A maximised window would take the whole screen whatever the face's
// proportions: the window system is asked to take it out of that state, and
// the request is answered once it has.
void WindowPlacement::maximisedChanged(bool maximised) {
  m_maximised = maximised;
  if (m_state == State::Maximising) {
    // Maximised again after the window system took the window out of it: asked
    // once more before the answer settled.
    if (!maximised)
      m_maximise->leftMaximised = true;
    else if (std::exchange(m_maximise->leftMaximised, false))
      m_maximise->back = !m_maximise->back;
    return;
  }
  if (maximised)
    startMaximise();
}

void WindowPlacement::startMaximise() {
  Rest before{m_rest, m_wanted, m_scale};
  if (m_drag) { // a size reported on the way to the maximise was no drag
    before = m_drag->before;
    m_wanted = before.wanted;
    m_scale = before.scale;
    m_drag.reset();
  }
  const bool answerShown = m_answer && m_answer->scale == m_scale && m_answer->tape == m_host.tapeShown() &&
                           m_answer->memory == m_host.memoryShown();
  m_openingStands = false;
  m_panelChanges.clear();
  m_maximise = Maximise{answerShown ? m_answer->before : before, answerShown, false};
  m_asksAgain = 0;
  m_state = State::Maximising;
  m_host.leaveMaximised();
  m_host.awaitQuiet();
}

void WindowPlacement::answerMaximise() {
  const Maximise maximise = *std::exchange(m_maximise, std::nullopt);
  m_state = State::Resting;
  if (maximise.back) {
    m_answer.reset();
    m_wanted = maximise.before.wanted;
    placeKept(maximise.before.inside);
    return;
  }
  m_wanted = MainLayout::kMaxScale;
  placeCentred(screenOf(maximise.before.inside));
  m_answer = Answer{maximise.before, m_scale, m_host.tapeShown(), m_host.memoryShown()};
}

// A window system that keeps the window maximised has it so: the face is
// laid out for the window's screen and the window left as it is.
void WindowPlacement::leaveMaximised() {
  if (m_asksAgain++ < kAsksAgain) {
    m_host.leaveMaximised();
    m_host.awaitQuiet();
    return;
  }
  m_maximise.reset();
  m_state = State::Resting;
  layOut(screenOf(m_rest));
}

// At rest, the window is where it was moved to, at the size asked for; a
// size the window system dropped (it may drop what is asked of it while the
// user still holds the frame) is asked for again, a few times at most.
void WindowPlacement::checkRest() {
  m_movedTo.reset();
  if (!m_windowSystemHas)
    return;
  if (m_windowSystemHas->size() == m_rest.size()) {
    m_dragEndedAt.reset(); // a drag that ends at that size from now on is the user's
    // Once framed, the window system places the window no more: a move is the user's.
    if (m_frame && m_windowSystemHas->topLeft() != m_rest.topLeft())
      m_openingStands = false;
    m_rest = *m_windowSystemHas;
    m_asksAgain = 0;
    return;
  }
  if (m_asksAgain < kAsksAgain) {
    ++m_asksAgain;
    m_host.askGeometry(m_rest, true);
    m_host.awaitQuiet();
  }
}

void WindowPlacement::quiet() {
  // A frame held still is no drag ended, and nothing is asked of the window
  // system while it holds the window: the moment comes once it lets go.
  if (windowSystemHolds()) {
    m_host.awaitQuiet();
    return;
  }
  // Reports can pair a size with a place from another moment (the window
  // system sizes the window and moves its frame in steps of their own, and
  // the toolkit asks where the window is only when it reads them), and the
  // last one may not have been read yet: where the window system says it
  // has the window elsewhere, that is its latest report, and the moment is
  // waited for again.
  if (const std::optional<QRect> now = m_host.windowSystemGeometry(); now && now != m_windowSystemHas) {
    reported(*now);
    return;
  }
  switch (m_state) {
  case State::Resting:
    checkRest();
    break;
  case State::Dragging:
    endDrag();
    break;
  case State::Maximising:
    if (m_maximised)
      leaveMaximised();
    else
      answerMaximise();
    break;
  case State::Framing:
    m_state = State::Resting;
    if (m_openingStands)
      placeAsOpened();
    break;
  }
}
