#pragma once

#include <QApplication>

class QSocketNotifier;

// The Qt application of the program: an exception that an event handler
// lets out ends in one message box and the program goes on. A desktop
// logout, `kill` or Ctrl+C (SIGTERM, SIGHUP, SIGINT) quits the way Exit
// does, saving the state files and the tape, at any moment of the run; a
// second such signal, once the first one's quit has started, ends the program
// at once. A quit that Exit started finishes its saves on a first signal.
class LumarineApplication : public QApplication {
public:
  LumarineApplication(int& argc, char** argv);
  ~LumarineApplication() override;

  // Runs the event loop. Quit signals are taken from here on, where a quit
  // can run (and close any box that is open); one that came while the program
  // started waits for it.
  int run();

  bool notify(QObject* receiver, QEvent* event) override;

private:
  QSocketNotifier* m_quitSignals = nullptr;
};
