// The ui tests run on the offscreen platform, with its screen as the build
// describes it, inside one QApplication. After each test the process is put
// back as the first test found it, so that the tests pass in any order: the
// windows a test left are closed (the panel singletons make new ones on next
// use), every installed hook and seam is removed, the engine, the settings
// and the process-wide variables are reset, and the clipboard and the data
// folder are the machine's again, and so is the locale.
#include "app/app_messages.h"
#include "engine/global_variables.h"
#include "engine/services.h"
#include "memfile/memory_file_dialogs.h"
#include "settings/key_equiv_hooks.h"
#include "settings/settings_window.h"
#include "support/key_press.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QStandardPaths>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class ProcessStateReset final : public ::testing::EmptyTestEventListener {
public:
  ProcessStateReset() { captureGlobals(); }

  void OnTestEnd(const ::testing::TestInfo&) override {
    closeWindows();
    Global_Methods::InstallServices(nullptr);
    AppMessages::SetSink({});
    File_Actions::InstallDialogs(nullptr);
    SettingsWindow::InstallHooks({});
    KeyEquivHooks::SetHelpTagWriter({});
    ResetEngine();
    restoreGlobals();
    QGuiApplication::clipboard()->clear();
    QLocale::setDefault(locale);
    QStandardPaths::setTestModeEnabled(false);
    qunsetenv("XDG_DATA_HOME");
  }

private:
  static void closeWindows() {
    // Windows with a parent (the dialogs of the main window) go with it, so
    // the list is taken before the first delete.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (!window->parentWidget())
        windows << window;
    for (const QPointer<QWidget>& window : windows)
      delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void captureGlobals() {
    scrScale = Global_Variables::scrScale;
    bWinMem = Global_Variables::bWinMem;
    bWinTape = Global_Variables::bWinTape;
    dspColor = Global_Variables::dspColor;
    memBackColor = Global_Variables::memBackColor;
    tapeBackColor = Global_Variables::tapeBackColor;
    appFolder = Global_Variables::appFolder;
  }

  void restoreGlobals() const {
    Global_Variables::scrScale = scrScale;
    Global_Variables::bWinMem = bWinMem;
    Global_Variables::bWinTape = bWinTape;
    Global_Variables::dspColor = dspColor;
    Global_Variables::memBackColor = memBackColor;
    Global_Variables::tapeBackColor = tapeBackColor;
    Global_Variables::appFolder = appFolder;
  }

  double scrScale = 0;
  bool bWinMem = false;
  bool bWinTape = false;
  Global_Variables::Rgb dspColor, memBackColor, tapeBackColor;
  std::string appFolder;
  QLocale locale; // the system's, as the first test found it
};

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", LUMARINE_UI_TEST_PLATFORM);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
  return RUN_ALL_TESTS();
}
