#include "app/main_window.h"

#include "app/key_focus_keeper.h"
#include "app/key_input_field.h"
#include "app/key_routing.h"
#include "app/main_layout.h"
#include "engine/calculator_state.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/number_format.h"
#include "engine/services.h"
#include "face/calc_container.h"
#include "face/guarded.h"
#include "face/modal_windows.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

constexpr int kErrorSound = -1;
constexpr int kKeyUpClick = 1;
constexpr int kResizeEndMs = 250; // no size change for this long: the user has let go
constexpr int kHeldDragMs = 1000; // or only held still, if the drag goes on within this time

// Room kept for a frame that the window system has not yet put round the window.
constexpr QMargins kAssumedFrame(4, 32, 4, 4);

std::int64_t characterCode(const QString& key) {
  const auto code = key.toUcs4();
  return code.isEmpty() ? 0 : static_cast<std::int64_t>(code.first());
}

} // namespace

MainWindow* MainWindow::getInstance() {
  if (!Instance)
    Instance = new MainWindow();
  return Instance;
}

// The panels inside go with it; the next getInstance makes a new window.
MainWindow::~MainWindow() { Instance = nullptr; }

MainWindow::MainWindow() : m_face(*CalcContainer::getInstance()) {
  setWindowTitle(QString::fromStdString(Global_Variables::appName));
  setAttribute(Qt::WA_QuitOnClose);
  ModalWindows::SetMainWindow(this);

  m_content = new QWidget(this);
  m_content->setMinimumSize(600, 338);
  m_content->setMaximumSize(4800, 2700);
  m_content->setAutoFillBackground(true);
  QPalette background = m_content->palette();
  background.setColor(QPalette::Window, QColor(50, 50, 50));
  m_content->setPalette(background);
  setCentralWidget(m_content);

  // Above the visible area: it only holds the focus.
  m_keyInput = new KeyInputField(m_content);
  m_keyInput->setGeometry(0, -50, 80, 22);
  m_keyInput->setHandlers([this](const QString& key, std::int64_t physical) { efKeyInput_KeyDown(key, physical); },
                          [this](const QString& key, std::int64_t physical) { efKeyInput_KeyUp(key, physical); });
  m_face.setParent(m_content);
  m_face.lower();
  setFocusProxy(m_keyInput);
  new KeyFocusKeeper(*this, *m_content, *m_keyInput);

  m_resizeEnd.setSingleShot(true);
  m_resizeEnd.setInterval(kResizeEndMs);
  connect(&m_resizeEnd, &QTimer::timeout, this, [this] { Guarded([this] { Event_Resized(); }); });
}

int MainWindow::chromeHeight() const {
  const QWidget* bar = menuWidget();
  // While its menus are hidden the bar holds its height through its minimum.
  return bar && !bar->isHidden() ? std::max(bar->sizeHint().height(), bar->minimumHeight()) : 0;
}

void MainWindow::setContentSize(QSize size) {
  m_laidOut = QSize(size.width(), size.height() + chromeHeight());
  if (std::find(m_askedSizes.begin(), m_askedSizes.end(), m_laidOut) == m_askedSizes.end())
    m_askedSizes.push_back(m_laidOut);
}

bool MainWindow::tapeShown() const { return Global_Variables::bWinTape && m_tape; }
bool MainWindow::memoryShown() const { return Global_Variables::bWinMem && m_memory; }

QRect MainWindow::availableArea() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// The frame is taken once: from the window system before the window is
// shown, where it knows the frame then, or else once the window has been
// activated. While the window system is still framing the window the frame
// read can be anything, and later reports may come from a maximise (often
// without borders) before the window is known to be maximised.
void MainWindow::noteFrame() {
  const QWindow* handle = windowHandle();
  if (m_frame || !handle || (isVisible() && !m_activated) || answering() || isMaximized())
    return;
  const QMargins frame = handle->frameMargins();
  if (frame.isNull() || frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
    return;
  m_frame = frame;
  m_frameToFit = true;
  if (isActiveWindow())
    QMetaObject::invokeMethod(
        this, [this] { Guarded([this] { fitToFrame(); }); }, Qt::QueuedConnection);
}

QMargins MainWindow::frameMargins() const { return m_frame.value_or(kAssumedFrame); }

void MainWindow::fitToFrame() {
  if (!m_frameToFit || !settled() || isMaximized())
    return;
  m_frameToFit = false;
  if (!m_openingScale) {
    UpdateLayout();
    return;
  }
  m_answeringOpening = true;
  placeAsOpened(*m_openingScale);
  m_resizeEnd.start();
}

void MainWindow::placeAsOpened(double scale) {
  Global_Variables::scrScale = scale;
  layOut();
  placeCentred();
}

double MainWindow::fittedScale(double scale) const {
  scale = MainLayout::ClampScale(scale);
  const QRect area = availableArea();
  if (area.isEmpty())
    return scale;
  return std::min(scale,
                  MainLayout::LargestFittingScale(area, frameMargins(), chromeHeight(), tapeShown(), memoryShown()));
}

// Asked of the window itself as well: the widget may already believe the
// layout's size while the window system kept another.
void MainWindow::placeInside(QPoint origin) {
  QRect inside(origin, m_laidOut);
  const QRect area = availableArea();
  if (!area.isEmpty()) {
    const QMargins frame = frameMargins();
    inside.moveTopLeft(MainLayout::InsideOrigin(inside.marginsAdded(frame), area) + QPoint(frame.left(), frame.top()));
  }
  setGeometry(inside);
  if (QWindow* handle = windowHandle())
    handle->setGeometry(inside);
  noteRest();
}

void MainWindow::placeCentred() {
  const QRect area = availableArea();
  if (area.isEmpty())
    return;
  const QMargins frame = frameMargins();
  placeInside(MainLayout::CenteredOrigin(area, m_laidOut.grownBy(frame)) + QPoint(frame.left(), frame.top()));
}

void MainWindow::keepChosenScale(bool centre) {
  m_openingScale.reset();
  if (!m_answeringMaximise)
    m_maximise.reset();
  if (centre)
    placeCentred();
}

void MainWindow::noteRest() {
  if (settled() && !isMaximized()) {
    m_rest = {geometry(), Global_Variables::scrScale};
    m_moved.reset();
  }
}

// A place the window was moved to counts once it has held for a moment: the
// window system may report the old size at a new place on its way to a
// maximise, before the window is known to be maximised.
MainWindow::Rest MainWindow::rest() const {
  if (m_moved && m_moved->counts.hasExpired())
    return {QRect(m_moved->to, m_rest.inside.size()), m_rest.scale};
  return m_rest;
}

// Made before it is shown, the window may already know its frame.
void MainWindow::Event_Open() {
  create();
  noteFrame();
  m_opened = true;
  Global_Variables::scrScale = MainLayout::ClampScale(Global_Variables::scrScale);
  if (!m_frame)
    m_openingScale = Global_Variables::scrScale; // fitted once more when the real frame is known
  layOut();
  placeCentred();
}

// While the user drags the frame or a maximise is answered, those place the
// window; otherwise the layout keeps it where it is, on the screen.
void MainWindow::UpdateLayout() {
  layOut();
  if (settled())
    placeInside(geometry().topLeft());
}

void MainWindow::layOut() {
  noteFrame();
  if (settled())
    m_askedSizes = {m_laidOut}; // outside a resize only the size before this one may still be on its way
  if (m_opened)
    Global_Variables::scrScale = fittedScale(Global_Variables::scrScale);
  const auto geometry = MainLayout::Compute(Global_Variables::scrScale, tapeShown(), memoryShown());
  if (tapeShown())
    m_tape->setGeometry(geometry.tape);
  if (memoryShown()) {
    m_memory->setGeometry(geometry.memory);
    if (m_memoryLayout)
      m_memoryLayout();
  }
  setContentSize(geometry.window);
  m_face.setGeometry(geometry.face);
  m_face.UpdateLayout();
  if (m_tape)
    m_tape->setVisible(tapeShown());
  if (m_memory)
    m_memory->setVisible(memoryShown());
}

void MainWindow::embedTape(QWidget* tape) {
  m_tape = tape;
  m_tape->setParent(m_content);
  UpdateLayout();
}

void MainWindow::embedMemory(QWidget* memory, std::function<void()> updLayout) {
  m_memory = memory;
  m_memory->setParent(m_content);
  m_memoryLayout = std::move(updLayout);
  UpdateLayout();
}

void MainWindow::Event_Resizing(QSize contentSize) {
  Global_Variables::scrScale = MainLayout::ScaleForDraggedSize(contentSize, tapeShown(), memoryShown());
  UpdateLayout();
}

void MainWindow::Event_Resized() {
  if (!isVisible() || isMaximized())
    return;
  // The answers, now that the window system's own sizes have come and gone.
  if (m_answeringMaximise) {
    m_answeringMaximise = false;
    answerMaximise();
    if (m_maximise->back)
      m_maximise.reset();
    return;
  }
  if (m_answeringOpening) {
    m_answeringOpening = false;
    if (const auto opening = std::exchange(m_openingScale, std::nullopt))
      placeAsOpened(*opening);
    else
      UpdateLayout(); // a scale the user chose meanwhile stands
    return;
  }
  if (!m_drag)
    return;
  const Drag drag = *std::exchange(m_drag, std::nullopt);
  layOut();
  placeInside(MainLayout::AnchoredOrigin(drag.before.inside, drag.dragged, m_laidOut));
  m_maximise.reset(); // a maximise after a drag starts from the dragged window
  m_heldDrag = drag;
  m_heldDragEnd.setRemainingTime(kHeldDragMs);
}

// Where the window system has placed the window, it has framed it; where the
// user moved it, it comes to rest.
void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  noteFrame();
  if (answering())
    m_resizeEnd.start(); // the window system is still busy with the window
  else if (settled() && !isMaximized() && geometry().topLeft() != m_rest.inside.topLeft())
    m_moved = Moved{geometry().topLeft(), QDeadlineTimer(kResizeEndMs)};
}

// The sizes the window system gives the window, read where it reports them:
// the widget may already believe the layout's size while the window manager
// kept the user's, and a resize asked for then would be taken as done.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != windowHandle())
    return QMainWindow::eventFilter(watched, event);
  switch (event->type()) {
  case QEvent::Move:
    noteFrame();
    windowSystemMove();
    break;
  case QEvent::WindowStateChange:
    if (!(windowHandle()->windowStates() & Qt::WindowMaximized))
      m_leftMaximised = true;
    break;
  case QEvent::Resize:
    Guarded([&] { windowSystemSize(static_cast<QResizeEvent*>(event)->size()); });
    break;
  default:
    break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::windowSystemSize(QSize size) {
  if (!isVisible())
    return;
  // Whatever the window system does while it takes the window on or undoes a maximise is its own.
  if (answering() || isMaximized()) {
    m_resizeEnd.start();
    return;
  }
  // The layout's own sizes, reported late as they may be, must not feed back
  // into the rule, or the window would creep; only a size the user chose
  // sets a new scale.
  if (std::find(m_askedSizes.begin(), m_askedSizes.end(), size) != m_askedSizes.end())
    return;
  const QRect dragged(windowHandle()->position(), size);
  if (!m_drag) {
    m_drag = continuesHeldDrag(dragged) ? *m_heldDrag : Drag{rest(), dragged};
    m_openingScale.reset();
  }
  m_drag->dragged = dragged;
  m_resizeEnd.start();
  // The content follows the drag at once; the window takes the layout's size
  // when the drag ends. A size asked for while the window system drags the
  // frame can be dropped by it, and the toolkit would take it as done.
  Event_Resizing(QSize(size.width(), size.height() - chromeHeight()));
}

// A drag held still past the end of a resize goes on as the same drag, as
// long as it moves no edge that drag left alone.
bool MainWindow::continuesHeldDrag(const QRect& dragged) const {
  if (!m_heldDrag || m_heldDragEnd.hasExpired())
    return false;
  const Qt::Edges heldEdges = MainLayout::MovedEdges(m_heldDrag->before.inside, m_heldDrag->dragged);
  return !(MainLayout::MovedEdges(rest().inside, dragged) & ~heldEdges);
}

// The window system may report where a dragged frame went apart from its size.
void MainWindow::windowSystemMove() {
  if (!m_drag || answering() || isMaximized())
    return;
  m_drag->dragged.moveTopLeft(windowHandle()->position());
  m_resizeEnd.start();
}

// A maximised window would take the whole screen whatever the face's
// proportions: the window is taken out of the maximised state and the
// request answered with the largest scale that fits; a second request after
// that answer goes back to the window before it.
void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !isMaximized())
    return;
  if (m_answeringMaximise) {
    // Asked again before the answer settled; a maximised state reported
    // before the window system took the window out of it is the first request's.
    if (std::exchange(m_leftMaximised, false))
      m_maximise->back = !m_maximise->back;
  } else {
    m_leftMaximised = false;
    m_answeringMaximise = true;
    m_answeringOpening = false;
    // A size reported on the way to the maximise was no drag.
    const Rest before = m_drag ? m_drag->before : rest();
    m_drag.reset();
    m_heldDrag.reset();
    m_openingScale.reset();
    const bool answerShown = m_maximise && before.scale == m_maximise->scale && tapeShown() == m_maximise->tape &&
                             memoryShown() == m_maximise->memory;
    if (answerShown)
      m_maximise->back = true;
    else
      m_maximise = Maximise{before};
  }
  QMetaObject::invokeMethod(
      this,
      [this] {
        Guarded([this] {
          setWindowState(windowState() & ~Qt::WindowMaximized);
          m_resizeEnd.start();
        });
      },
      Qt::QueuedConnection);
}

void MainWindow::answerMaximise() {
  if (m_maximise->back) {
    Global_Variables::scrScale = m_maximise->before.scale;
    layOut();
    placeInside(m_maximise->before.inside.topLeft());
    return;
  }
  Global_Variables::scrScale = MainLayout::kMaxScale;
  layOut();
  placeCentred();
  m_maximise->scale = Global_Variables::scrScale;
  m_maximise->tape = tapeShown();
  m_maximise->memory = memoryShown();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::Show && windowHandle())
    windowHandle()->installEventFilter(this); // installing it again at a later showing changes nothing
  // Once active, the window has been framed and placed: what is asked of the
  // window system now is not lost in its taking the window on.
  if (event->type() == QEvent::WindowActivate) {
    m_keyInput->setFocus(Qt::ActiveWindowFocusReason);
    m_activated = true;
    noteFrame();
    Guarded([this] { fitToFrame(); });
  }
  return QMainWindow::event(event);
}

// Space speaks X and is no key; a character without a key sounds the error.
void MainWindow::efKeyInput_KeyDown(const QString& key, std::int64_t physicalKey) {
  Guarded([&] {
    const KeyRouting::Route route = KeyRouting::RouteFor(characterCode(key));
    m_heldKeys.pressed(physicalKey, route);
    switch (route.kind) {
    case KeyRouting::Route::Kind::SpeakX:
      Global_Methods::Services().speak(Global_Methods::Display(Calculator::Stk[1]));
      break;
    case KeyRouting::Route::Kind::FaceKey:
      m_face.kbdDown(route.index);
      break;
    case KeyRouting::Route::Kind::NoKey:
      Global_Methods::PlaySound(kErrorSound);
      break;
    }
  });
}

// Every release clicks, then finishes what the same physical key's press
// began; a release whose press was not seen here goes by its own character.
void MainWindow::efKeyInput_KeyUp(const QString& key, std::int64_t physicalKey) {
  Guarded([&] {
    Global_Methods::PlaySound(kKeyUpClick);
    const KeyRouting::Route route = m_heldKeys.released(physicalKey).value_or(KeyRouting::RouteFor(characterCode(key)));
    if (route.kind == KeyRouting::Route::Kind::FaceKey)
      m_face.kbdUp(route.index);
    else if (route.kind == KeyRouting::Route::Kind::NoKey)
      Global_Methods::PlaySound(kErrorSound);
  });
}
