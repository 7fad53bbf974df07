#pragma once

#include <QApplication>

class QSocketNotifier;

// The Qt application of the program: an exception that an event handler
// lets out ends in one message box and the program goes on. A desktop
// logout, `kill` or Ctrl+C (SIGTERM, SIGHUP, SIGINT) quits the way Exit
// does, saving the state files and the tape; a second such signal while the
// quit runs ends the program at once.
class LumarineApplication : public QApplication {
public:
  LumarineApplication(int& argc, char** argv);
  ~LumarineApplication() override;

  bool notify(QObject* receiver, QEvent* event) override;

private:
  QSocketNotifier* m_quitSignals = nullptr;
};
