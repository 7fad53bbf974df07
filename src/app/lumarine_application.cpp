#include "app/lumarine_application.h"

#include "face/guarded.h"

#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler only writes a byte into this pipe: the quit itself runs in the
// event loop, where saving is safe.
int signalPipe[2] = {-1, -1};
// Set on the GUI thread when a quit signal starts its quit. A quit that Exit
// started finishes its saves on a first signal; signals that came together
// before their quit started are one request.
std::atomic<bool> signalQuitStarted = false;
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");

extern "C" void OnQuitSignal(int signal) {
  if (signalQuitStarted.load())
    _exit(128 + signal); // asked again while quitting: the user will not wait for the quit
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

bool InstallQuitSignals() {
  if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
    return false;
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kQuitSignals)
    sigaction(signal, &action, nullptr);
  return true;
}

void RestoreQuitSignals() {
  for (const int signal : kQuitSignals)
    std::signal(signal, SIG_DFL);
  for (int& end : signalPipe) {
    close(end);
    end = -1;
  }
}

} // namespace

LumarineApplication::LumarineApplication(int& argc, char** argv) : QApplication(argc, argv) {
  if (!InstallQuitSignals())
    return;
  m_quitSignals = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
  m_quitSignals->setEnabled(false); // until run(): before the event loop a quit does nothing
  connect(m_quitSignals, &QSocketNotifier::activated, this, [] {
    char byte = 0;
    while (read(signalPipe[0], &byte, 1) > 0) {
    }
    signalQuitStarted = true;
    QCoreApplication::quit(); // Exit's own road
  });
}

LumarineApplication::~LumarineApplication() {
  if (!m_quitSignals)
    return;
  delete m_quitSignals; // before its pipe closes
  RestoreQuitSignals();
}

int LumarineApplication::run() {
  if (m_quitSignals)
    m_quitSignals->setEnabled(true);
  return exec();
}

bool LumarineApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  Guarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
