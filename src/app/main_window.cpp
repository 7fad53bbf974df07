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

namespace {

constexpr int kErrorSound = -1;
constexpr int kKeyUpClick = 1;
constexpr int kResizeEndMs = 250; // no size change for this long: the user has let go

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
  resize(m_laidOut);
}

// Asked of the window system itself: the widget may already believe the
// layout's size while the window manager kept another.
void MainWindow::askLaidOutSize() {
  if (QWindow* handle = windowHandle())
    handle->resize(m_laidOut);
}

bool MainWindow::tapeShown() const { return Global_Variables::bWinTape && m_tape; }
bool MainWindow::memoryShown() const { return Global_Variables::bWinMem && m_memory; }

QRect MainWindow::availableArea() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// Only the frame of the window as it is placed counts: a maximised window's
// frame (often without borders) is not that one, nor is the missing frame of
// a window not yet framed.
void MainWindow::noteFrame() {
  if (m_answeringMaximise || isMaximized())
    return;
  const QRect frame = frameGeometry();
  const QRect inner = geometry();
  const QMargins known(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                       frame.bottom() - inner.bottom());
  if (!known.isNull())
    m_frame = known;
}

QMargins MainWindow::frameMargins() const { return m_frame.value_or(kAssumedFrame); }

double MainWindow::fittedScale(double scale) const {
  const QRect area = availableArea();
  if (area.isEmpty())
    return scale;
  return std::min(scale,
                  MainLayout::LargestFittingScale(area, frameMargins(), chromeHeight(), tapeShown(), memoryShown()));
}

// Placed by the inside of the window and the frame known here: the toolkit's
// own idea of the frame may still be that of the window maximised.
void MainWindow::placeFrameAt(QPoint origin) {
  const QMargins frame = frameMargins();
  setGeometry(QRect(origin + QPoint(frame.left(), frame.top()), size()));
}

void MainWindow::keepOnScreen() {
  const QRect area = availableArea();
  if (area.isEmpty())
    return;
  const QRect frame = geometry().marginsAdded(frameMargins());
  const QPoint origin = MainLayout::InsideOrigin(frame, area);
  if (origin != frame.topLeft())
    placeFrameAt(origin);
}

void MainWindow::Event_Open() {
  Global_Variables::scrScale = fittedScale(MainLayout::ClampScale(Global_Variables::scrScale));
  setContentSize(MainLayout::FaceSize(Global_Variables::scrScale));
  const QRect area = availableArea();
  if (!area.isEmpty())
    move(MainLayout::CenteredOrigin(area, m_laidOut));
  UpdateLayout();
}

// The scale never outgrows the screen. While the user drags the frame the
// window system places the window; otherwise the layout keeps it on the screen.
void MainWindow::UpdateLayout() {
  noteFrame();
  if (!m_resizeEnd.isActive())
    m_askedSizes = {m_laidOut}; // outside a resize only the size before this one may still be on its way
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
  if (!m_resizeEnd.isActive())
    keepOnScreen();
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
  Global_Variables::scrScale = MainLayout::ScaleForUserSize(contentSize);
  UpdateLayout();
}

void MainWindow::Event_Resized() {
  if (!isVisible() || isMaximized())
    return;
  if (m_answeringMaximise) {
    placeAtLargestScale(); // again, now that the window system's own sizes have come and gone
    m_answeringMaximise = false;
    return;
  }
  UpdateLayout();
  askLaidOutSize();
  m_askedSizes = {m_laidOut};
}

// Where the window system has placed the window, it has framed it.
void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  noteFrame();
  if (m_answeringMaximise)
    m_resizeEnd.start(); // the window system is still undoing the maximise
}

// The sizes the window system gives the window, read where it reports them:
// the widget may already believe the layout's size while the window manager
// kept the user's, and a resize asked for then would be taken as done.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Resize)
    Guarded([&] { windowSystemSize(static_cast<QResizeEvent*>(event)->size()); });
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::windowSystemSize(QSize size) {
  if (!isVisible())
    return;
  // Whatever the window system does while a maximise is undone is its own.
  if (m_answeringMaximise || isMaximized()) {
    m_resizeEnd.start();
    return;
  }
  // The layout's own sizes, reported late as they may be, must not feed back
  // into the rule, or the window would creep; only a size the user chose
  // sets a new scale.
  if (std::find(m_askedSizes.begin(), m_askedSizes.end(), size) != m_askedSizes.end())
    return;
  m_resizeEnd.start();
  Event_Resizing(QSize(size.width(), size.height() - chromeHeight()));
  askLaidOutSize();
}

// A maximised window would take the whole screen whatever the face's
// proportions: the request is answered with the largest scale that fits.
void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !isMaximized() || m_answeringMaximise)
    return;
  m_answeringMaximise = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        Guarded([this] {
          setWindowState(windowState() & ~Qt::WindowMaximized);
          placeAtLargestScale();
          m_resizeEnd.start();
        });
      },
      Qt::QueuedConnection);
}

void MainWindow::placeAtLargestScale() {
  Global_Variables::scrScale = fittedScale(MainLayout::kMaxScale);
  UpdateLayout();
  askLaidOutSize();
  const QRect area = availableArea();
  if (!area.isEmpty())
    placeFrameAt(MainLayout::CenteredOrigin(area, geometry().marginsAdded(frameMargins()).size()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::Show && windowHandle())
    windowHandle()->installEventFilter(this); // installing it again at a later showing changes nothing
  if (event->type() == QEvent::WindowActivate) {
    m_keyInput->setFocus(Qt::ActiveWindowFocusReason);
    // The opening could only allow for a frame; once the real one is known
    // the window is fitted to it.
    if (!m_frameChecked && m_frame) {
      m_frameChecked = true;
      Guarded([this] { UpdateLayout(); });
    }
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
