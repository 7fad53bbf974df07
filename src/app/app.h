#pragma once

#include <QObject>
#include <QString>

#include <memory>

class AppServices;
class DataFolderLock;

// The application: start-up builds the run-time state in a fixed order and
// shows the main window; quitting writes Settings.txt and Memory.txt. A start
// on a data folder that another run owns says so and ends, touching nothing.
class App : public QObject {
public:
  // Names the application after its company and product; there is one per run.
  App();
  ~App() override;

  static App* instance();

  // Data folder, financial registers, face, settings and memory (reset, then
  // read), colours, the first display, the main window, printing; a notice
  // about what could not be read follows from the event loop.
  void Event_Open();
  // Saves both state files, once per run; never vetoes the quit.
  bool Event_CancelClose();
  // The quit's saves when the program is to end without its quit, as when
  // the display goes away and the window system's plugin ends the process:
  // the state files and the tape are written as at Exit, with no window and
  // no event; a failure is written to the error output. Nothing when the
  // quit has saved already.
  void saveWithoutWindows();

  // The real services; valid after Event_Open.
  AppServices* services() { return m_services.get(); }
  QString dataFolder() const { return m_folder; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::unique_ptr<DataFolderLock> m_folderLock; // first, so that it is given back last
  std::unique_ptr<AppServices> m_services;
  QString m_folder;
  bool m_opened = false;
  bool m_quitStarted = false;
  bool m_quitSaved = false;
};
