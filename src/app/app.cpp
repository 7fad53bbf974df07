#include "app/app.h"

#include "app/app_messages.h"
#include "app/app_services.h"
#include "app/main_window.h"
#include "app/panel_wiring.h"
#include "engine/calculator_state.h"
#include "engine/display_colors.h"
#include "engine/display_line.h"
#include "engine/global_variables.h"
#include "engine/settings_vars.h"
#include "face/calc_container.h"
#include "face/guarded.h"
#include "face/resources.h"
#include "files/data_folder.h"
#include "files/data_folder_lock.h"
#include "files/state_files.h"
#include "tape/paper_data.h"
#include "tape/tape_container.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>

#include <cstdio>
#include <exception>
#include <functional>
#include <utility>

namespace {

App* theApp = nullptr;

// A start that finds its data folder owned by another run, or cannot tell, ends with this code.
constexpr int kFolderHeldExitCode = 1;

// Said from the event loop, where a quit signal can close the box.
void SayFromTheEventLoop(App* app, const QString& text, std::function<void()> then = {}) {
  QMetaObject::invokeMethod(
      app,
      [text, then = std::move(then)] {
        AppMessages::Show(AppMessages::Kind::Warning, text);
        if (then)
          then();
      },
      Qt::QueuedConnection);
}

QString FolderHeldText(const QString& folder) {
  return QStringLiteral("%1 is already running with the data folder '%2'. This start ends without saving anything, "
                        "so that the open window keeps its settings, memory and tape.")
      .arg(QString::fromStdString(Global_Variables::appName), QDir::toNativeSeparators(folder));
}

QString HolderUnknownText(const QString& lockFile, const QString& folder) {
  return QStringLiteral("The lock file '%1' cannot be opened, so %2 cannot tell whether another user's calculator "
                        "holds the data folder '%3'. This start ends without saving anything.")
      .arg(QDir::toNativeSeparators(lockFile), QString::fromStdString(Global_Variables::appName),
           QDir::toNativeSeparators(folder));
}

QtMessageHandler previousMessageHandler = nullptr;

// Qt's window system plugins say that their display connection broke right
// before they end the process (exit() on X11): the work is saved first, on the
// GUI thread, which owns the calculator's state, while nothing has been torn down.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const QCoreApplication* qtApp = QCoreApplication::instance();
  if (type != QtDebugMsg && type != QtInfoMsg && message.contains(u"connection broke") && theApp && qtApp &&
      QThread::currentThread() == qtApp->thread())
    theApp->saveWithoutWindows();
  if (previousMessageHandler)
    previousMessageHandler(type, context, message);
}

} // namespace

App::App() {
  theApp = this;
  previousMessageHandler = qInstallMessageHandler(OnQtMessage);
  DataFolder::SetIdentity();
  QCoreApplication::instance()->installEventFilter(this);
  // Every road out of the event loop passes here; the quit event came first unless the loop was left directly.
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { Event_CancelClose(); });
}

App::~App() {
  qInstallMessageHandler(previousMessageHandler);
  QCoreApplication::instance()->removeEventFilter(this);
  // The window takes the face and the panels with it; nothing may refer to them afterwards.
  if (m_opened) {
    delete MainWindow::getInstance();
    PanelWiring::Disconnect();
  }
  Global_Methods::InstallServices(nullptr);
  theApp = nullptr;
}

App* App::instance() { return theApp; }

void App::Event_Open() {
  using StateFiles::ReadResult;
  namespace G = Global_Variables;
  StateFiles::ReadReport settings;
  StateFiles::ReadReport memory;

  // Each step is guarded on its own, so the window still comes up after a failure.
  Guarded([&] {
    QGuiApplication::setQuitOnLastWindowClosed(true);
    m_folder = DataFolder::Locate();
    DataFolder::Ensure(m_folder);
    m_folderLock = std::make_unique<DataFolderLock>(m_folder);
  });
  // Before anything is read: even a damaged file stays as its owner left it.
  if (m_folderLock && (m_folderLock->heldElsewhere() || m_folderLock->holderUnknown())) {
    const QString why =
        m_folderLock->heldElsewhere() ? FolderHeldText(m_folder) : HolderUnknownText(m_folderLock->path(), m_folder);
    SayFromTheEventLoop(this, why, [] { QCoreApplication::exit(kFolderHeldExitCode); });
    return;
  }
  // What killed saves left, before anything is read; only in a folder this run
  // owns, since another run's save may be under way where no lock could be taken.
  Guarded([&] {
    if (m_folderLock && m_folderLock->held())
      DataFolder::RemoveUnfinishedSaves(
          m_folder, {StateFiles::kSettings, StateFiles::kMemory, QString::fromLatin1(PaperData::kFileName)});
  });
  CalcContainer& face = *CalcContainer::getInstance();
  m_opened = true;
  Guarded([&] {
    G::appFolder = m_folder.toStdString();
    Calculator::FinData = std::make_unique<TvmBrain>();
    m_services = std::make_unique<AppServices>(face);
    Global_Methods::InstallServices(m_services.get());
    Settings_Vars::InitSettings();
    Calculator::InitMemory();
  });
  Guarded([&] { settings = StateFiles::ReadSettings(m_folder); });
  Guarded([&] {
    memory = StateFiles::ReadMemory(m_folder);
    // A first start in algebraic mode: the program memory belongs to that mode.
    if (memory.result != ReadResult::Applied)
      Calculator::PrgLst[0] = Calculator::ModeMarker();
  });
  Guarded([&] { face.UpdHelpTagKeyEq(); });
  Guarded([&] {
    G::dspColor = Global_Methods::LcdColor(Settings_Vars::iDspBrth);
    G::memBackColor = {70, 70, 70};
    G::tapeBackColor = {150, 150, 150};
    Calculator::DisplayX();
    face.DspNumber(Calculator::dspLine);
    face.UpdateDisplay();
  });
  Guarded([&] {
    MainWindow& window = *MainWindow::getInstance();
    PanelWiring::Connect(face, *m_services, window, m_folder);
    window.Event_Open();
    window.show();
  });
  G::bPrint = Settings_Vars::bTrace && G::bWinTape;

  const QString notice =
      StateFiles::StartNotice(DataFolder::UnusableNameNotice(m_folder), settings, memory,
                              {m_folderLock ? m_folderLock->notice() : QString(),
                               TapeContainer::getInstance()->loadNotice(), Resources::MissingNotice()});
  if (!notice.isEmpty())
    SayFromTheEventLoop(this, notice);
}

bool App::Event_CancelClose() {
  if (m_opened && !m_quitStarted) {
    m_quitStarted = true;
    Guarded([this] { StateFiles::SaveAll(m_folder); });
    Guarded([] { PanelWiring::Close(); });
    m_quitSaved = true;
  }
  return false;
}

void App::saveWithoutWindows() {
  if (!m_opened || m_quitSaved)
    return;
  m_quitSaved = true;
  // No box and no event: the display may be gone, and an event loop here
  // would end the process once more.
  const auto tell = [](const QString& text) { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); };
  AppMessages::SetSink([tell](AppMessages::Kind, const QString& text) { tell(text); });
  StateFiles::SaveAll(m_folder); // each file under its own guard; a failure is told through the sink
  const QString tapeFailure = QStringLiteral("Error Saving Paper Tape content");
  try {
    if (!TapeContainer::getInstance()->saveFile())
      tell(tapeFailure);
  } catch (const std::exception&) {
    tell(tapeFailure);
  }
}

bool App::eventFilter(QObject* watched, QEvent* event) {
  // The quit request, before any window closes: message boxes still work here.
  if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit)
    Event_CancelClose();
  return QObject::eventFilter(watched, event);
}
