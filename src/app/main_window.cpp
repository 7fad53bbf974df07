#include "app/main_window.h"

#include "app/key_focus_keeper.h"
#include "app/key_input_field.h"
#include "app/key_routing.h"
#include "app/main_layout.h"
#include "app/window_system_query.h"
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
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

constexpr int kErrorSound = -1;
constexpr int kKeyUpClick = 1;
// No report for this long, and the window system holds the window no more: the user has let go.
constexpr int kQuietMs = 250;
constexpr int kQuietLateMs = 100; // a timer running out later than this ran out while the program was busy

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
MainWindow::~MainWindow() {
  if (QWindow* handle = windowHandle())
    handle->removeEventFilter(this);
  Instance = nullptr;
}

MainWindow::MainWindow() : m_face(*CalcContainer::getInstance()), m_placement(*this) {
  setWindowTitle(QString::fromStdString(Global_Variables::appName));
  setAttribute(Qt::WA_QuitOnClose);
  ModalWindows::SetMainWindow(this);

  m_content = new QWidget(this);
  m_content->setMinimumSize(MainLayout::FaceSize(MainLayout::kMinScale));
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

  m_quiet.setSingleShot(true);
  m_quiet.setInterval(kQuietMs);
  connect(&m_quiet, &QTimer::timeout, this, [this] {
    // A timer that ran out late ran out while the program was busy (laying the
    // face out for a drag, say), and reports may have queued up meanwhile:
    // they are read before the moment counts as quiet.
    if (m_quietSince.elapsed() > kQuietMs + kQuietLateMs)
      awaitQuiet();
    else
      Guarded([this] { Event_Resized(); });
  });
}

std::vector<WindowHost::Screen> MainWindow::screens() const {
  std::vector<Screen> screens;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary)
    screens.push_back({primary->geometry(), primary->availableGeometry()});
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != primary)
      screens.push_back({screen->geometry(), screen->availableGeometry()});
  return screens;
}

bool MainWindow::tapeShown() const { return Global_Variables::bWinTape && m_tape; }
bool MainWindow::memoryShown() const { return Global_Variables::bWinMem && m_memory; }

int MainWindow::menuBarHeight() const {
  const QWidget* bar = menuWidget();
  // While its menus are hidden the bar holds its height through its minimum.
  return bar && !bar->isHidden() ? std::max(bar->sizeHint().height(), bar->minimumHeight()) : 0;
}

std::optional<bool> MainWindow::buttonHeld() const { return WindowSystemQuery::ButtonHeld(); }
std::optional<bool> MainWindow::keyboardTaken() const { return m_keyboardGrab.held(); }

// Like the reports, which the window gives only while it is shown.
std::optional<QRect> MainWindow::windowSystemGeometry() const {
  const QWindow* handle = windowHandle();
  return handle && isVisible() ? WindowSystemQuery::Inside(*handle) : std::nullopt;
}

QSize MainWindow::smallestContent() const {
  const int memoryHeight = m_memory ? m_memory->height() : MainLayout::kMemoryHeight;
  return MainLayout::Compute(MainLayout::kMinScale, tapeShown(), memoryShown(), memoryHeight).window;
}

void MainWindow::layOut(double scale, int memoryHeight) {
  Global_Variables::scrScale = scale;
  const auto geometry = MainLayout::Compute(scale, tapeShown(), memoryShown(), memoryHeight);
  if (tapeShown())
    m_tape->setGeometry(geometry.tape);
  if (memoryShown()) {
    m_memory->setGeometry(geometry.memory);
    if (m_memoryLayout)
      m_memoryLayout();
  }
  m_face.setGeometry(geometry.face);
  m_face.UpdateLayout();
  if (m_tape)
    m_tape->setVisible(tapeShown());
  if (m_memory)
    m_memory->setVisible(memoryShown());
  // Lowered at once, raised only with the size asked for: a smallest size
  // above the window's own would have the toolkit resize it unasked.
  m_content->setMinimumSize(m_content->minimumSize().boundedTo(smallestContent()));
}

void MainWindow::askGeometry(const QRect& inside, bool again) {
  QWindow* handle = windowHandle();
  // The toolkit sends nothing for a geometry it believes the window has,
  // though the window system dropped that request.
  if (again && handle && handle->geometry() == inside)
    handle->setGeometry(inside.adjusted(0, 0, 0, -1));
  setGeometry(inside);
  if (handle)
    handle->setGeometry(inside); // the widget may already believe the size while the window system kept another
  // Raised with the size, so that the window system stops a drag of the frame at the smallest layout.
  m_content->setMinimumSize(smallestContent());
}

void MainWindow::leaveMaximised() {
  QMetaObject::invokeMethod(
      this, [this] { Guarded([this] { setWindowState(windowState() & ~Qt::WindowMaximized); }); },
      Qt::QueuedConnection);
}

void MainWindow::awaitQuiet() {
  m_quiet.start();
  m_quietSince.start();
}

// Made before it is shown, the window may already know its frame; where it
// does not, the frame reads as none until the window system has framed it.
void MainWindow::Event_Open() {
  create();
  const QMargins frame = windowHandle()->frameMargins();
  if (!frame.isNull())
    m_placement.framed(frame);
  m_placement.open(Global_Variables::scrScale);
}

void MainWindow::UpdateLayout() { m_placement.relayout(); }

void MainWindow::ChooseScale(double scale, bool centre) { m_placement.chooseScale(scale, centre); }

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

void MainWindow::Event_Resizing(const QRect& inside) { m_placement.reported(inside); }

void MainWindow::Event_Resized() { m_placement.quiet(); }

// The sizes and places the window system gives the window, read where it
// reports them: the widget may already believe the layout's size while the
// window manager kept the user's.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != windowHandle() || !isVisible())
    return QMainWindow::eventFilter(watched, event);
  switch (event->type()) {
  case QEvent::Move:
    Guarded([this] { Event_Resizing(windowHandle()->geometry()); });
    break;
  case QEvent::Resize:
    Guarded([&] { Event_Resizing(QRect(windowHandle()->position(), static_cast<QResizeEvent*>(event)->size())); });
    break;
  case QEvent::WindowStateChange:
    Guarded([this] { m_placement.maximisedChanged(windowHandle()->windowStates() & Qt::WindowMaximized); });
    break;
  default:
    break;
  }
  return QMainWindow::eventFilter(watched, event);
}

// The window manager letting go of the keyboard ends a move or resize made
// from there: a quiet moment awaited counts from then, once its last step is in.
bool MainWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  if (m_keyboardGrab.read(eventType, message) && m_quiet.isActive())
    awaitQuiet();
  return QMainWindow::nativeEvent(eventType, message, result);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void MainWindow::keyPressEvent(QKeyEvent* event) { QCoreApplication::sendEvent(m_keyInput, event); }
void MainWindow::keyReleaseEvent(QKeyEvent* event) { QCoreApplication::sendEvent(m_keyInput, event); }

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::Show && windowHandle())
    windowHandle()->installEventFilter(this); // installing it again at a later showing changes nothing
  if (event->type() == QEvent::WindowActivate) {
    m_keyInput->setFocus(Qt::ActiveWindowFocusReason);
    // Once active, the window has been framed.
    if (windowHandle())
      Guarded([this] { m_placement.framed(windowHandle()->frameMargins()); });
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
