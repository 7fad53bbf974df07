// Every window that blocks the calculator is a dialog of the main window:
// transient for it, modal to the program, without a minimise or maximise
// button, so that the window manager never hides it alone.
#include "app/about_window.h"
#include "app/app_messages.h"
#include "app/main_window.h"
#include "face/face_fixture.h"
#include "face/guarded.h"
#include "face/modal_watch.h"
#include "face/resources.h"
#include "memfile/ftypes.h"
#include "memfile/memory_file_dialogs.h"
#include "memfile/w_file_data.h"
#include "settings/key_equiv_hooks.h"
#include "settings/settings_window.h"
#include "support/key_press.h"
#include "tape/tape_container.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWindow>

#include <functional>
#include <ostream>
#include <stdexcept>

namespace {

// open either shows the window or waits inside it. title is compared after trimming, and closeBox
// is whether the close-button hint is expected.
struct ModalCase {
  const char* name;
  std::function<void()> open;
  const char* title; // as it reads, blanks aside
  bool closeBox;
};

// GoogleTest calls this to print a parameter, so a failing row is reported by its name and not as
// raw bytes.
void PrintTo(const ModalCase& row, std::ostream* out) { *out << row.name; }

class ModalWindowsTest : public ::testing::TestWithParam<ModalCase> {
protected:
  void SetUp() override {
    // Engine state, the file types and the resource folder are set before the main window exists.
    // The window is then opened and shown, so that it has a window handle for the transient-parent
    // comparison.
    ResetEngine();
    Ftypes::Initialize();
    Resources::SetResourceFolder(BuiltResourceFolder());
    main = MainWindow::getInstance();
    main->Event_Open();
    main->show();
  }
  // QPointer turns null if the main window is deleted.
  QPointer<MainWindow> main;
};

TEST_P(ModalWindowsTest, IsADialogOfTheMainWindowThatCannotBeMinimised) {
  const ModalCase& row = GetParam();
  // SeenWhileOpen polls every 5 ms for the active modal widget, records it and closes it, and
  // gives nullopt if nothing appears within five seconds.
  const auto seen = SeenWhileOpen(row.open);
  ASSERT_TRUE(seen) << "no modal window opened";
  // A dialog must be transient for the main window's QWindow, so that the window manager keeps it
  // with its owner.
  EXPECT_EQ(seen->transientParent, main->windowHandle());
  EXPECT_EQ(seen->modality, Qt::ApplicationModal);
  // Neither a minimise nor a maximise hint may be set.
  EXPECT_FALSE(seen->flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(seen->flags.testFlag(Qt::WindowCloseButtonHint), row.closeBox);
  EXPECT_EQ(seen->title.trimmed(), QString::fromUtf8(row.title));
}

// The SaveMemory row asks for every memory section.
const File_Actions::MemorySections kAllSections = File_Actions::MemorySections::All();

INSTANTIATE_TEST_SUITE_P(
    EveryModalWindow, ModalWindowsTest,
    ::testing::Values(
        ModalCase{"Settings", [] { SettingsWindow::Open(); }, "Calculator Settings", true},
        ModalCase{"About", [] { AboutWindow::WAbout()->showModal(); }, "", false},
        ModalCase{"SaveMemory", [] { WFileData::showFor(kAllSections); }, "Untitled", true},
        ModalCase{"ErrorBox",
                  [] { AppMessages::Show(AppMessages::Kind::Error, QStringLiteral("ERROR: 'x' operation\nDivision")); },
                  "", true},
        ModalCase{"UnhandledExceptionBox", [] { Guarded([] { throw std::runtime_error("disk on fire"); }); }, "", true},
        ModalCase{
            "MemoryFileMessage",
            [] { File_Actions::Dialogs().showMessage(QStringLiteral("At least One data type should be selected")); },
            "", true},
        ModalCase{"OpenFileDialog", [] { File_Actions::Dialogs().openFileName(Ftypes::MemType()); }, "Open", true},
        ModalCase{"SaveFileDialog",
                  [] { File_Actions::Dialogs().saveFileName(Ftypes::MemType(), QStringLiteral("Memory.lyn")); },
                  "Save As", true},
        ModalCase{"KeyEquivalentsMessage", [] { KeyEquivHooks::ShowMessage(QStringLiteral("Key not allowed ")); },
                  "KOV-LYN Lumarine", true},
        ModalCase{"TapeMessage",
                  [] {
                    // The file path names an entry absent from a fresh temporary folder, and the
                    // message awaited comes from opening or closing the tape with it. The folder
                    // is removed when the lambda returns.
                    QTemporaryDir home;
                    TapeContainer tape;
                    tape.Event_Open(home.filePath(QStringLiteral("gone")));
                    tape.Event_Close();
                  },
                  "", true}),
    [](const ::testing::TestParamInfo<ModalCase>& info) { return std::string(info.param.name); });

} // namespace
