/*
 * Tests saving and loading whole memory files. A save made through the data dialog's Ok button
 * must load back to the same serialized text, and the load must also clear number entry and undo
 * and redraw the display once. Other tests cover overwriting, write failures, cancelled dialogs,
 * stopping a running program on load, and bad files that leave memory alone. It all runs on
 * MemfileTest's scripted dialogs and temporary folder, and ends with the file-type registration.
 */
#include "memfile/file_actions.h"

#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/memory_file_text.h"
#include "engine/settings_vars.h"
#include "memfile/ftypes.h"
#include "memfile_fixture.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

using namespace Calculator;
namespace S = Settings_Vars;
using File_Actions::MemorySections;

// Shared message for a missing file, an oversized file and malformed contents.
const std::string kUnreadable = "File Error\nCan't read the memory file";

class FileActionsTest : public MemfileTest {
protected:
  void fillMemory() {
    // These values test an exact round trip: X is 0.1 + 0.2, which prints as 0.30000000000000004,
    // and -1/3 does not terminate. The list also holds a value near the top of the range and -0.0,
    // whose sign is checked after loading.
    Stk = {0.5, 0.1 + 0.2, -1.0 / 3, 9.999999999e99, -0.0};
    FinData->PV = -1000;
    FinData->xI = 0.625;
    FinData->Begin = true;
    FinData->Group = 12;
    StoReg[0] = 1.5;
    // A very small negative value in the last register checks both precision and the top index.
    StoReg[99] = -2e-200;
    Nj[3] = 0;
    Nj[4] = 99;
    PrgLst[1] = "1";
    PrgLst[2] = "43|33|000";
    prgLine = 2;
    S::fixMode = "SCI";
    S::nDigits = 16;
    S::bDecPer = true;
  }

  static QByteArray fileText(const QString& file) {
    QFile f(file);
    // The "<missing>" marker lets tests tell a file that was never written from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  static void writeFile(const QString& file, const QByteArray& text) {
    QFile f(file);
    // An ASSERT in a void helper returns only from the helper, and the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }

  // The serialized text of every section, compared before and after an action to show whether
  // memory changed.
  static std::string state() { return File_Actions::MemoryFileText(MemorySections::All()); }
};

TEST_F(FileActionsTest, SavedFileLoadsBackExactly) {
  fillMemory();
  const std::string saved = state();
  dialogs.saveAnswer = path("Memory.lyn");
  WFileData::showFor(MemorySections::All())->buOk().click();
  EXPECT_THAT(dialogs.asked, ::testing::ElementsAre("save Memory (*.lyn) Memory.lyn"));
  EXPECT_EQ(fileText(path("Memory.lyn")).toStdString(), saved);
  EXPECT_THAT(saved,
              ::testing::StartsWith(R"({"ID":"LYN","TYPE":"MEMORY","LOGIC":"RPN","STK":{"X":0.30000000000000004,)"));

  // The engine is reset, and an open entry and an undo entry are added that the load must clear.
  ResetEngine();
  bEdit = true;
  editLine = "+12";
  UndoStack = {"STK|1|12"};
  dialogs.openAnswer = path("Memory.lyn");
  EXPECT_TRUE(File_Actions::MemoryLoad());
  EXPECT_EQ(state(), saved);
  EXPECT_TRUE(std::signbit(Stk[4]));
  EXPECT_EQ(prgLine, 0);
  EXPECT_TRUE(UndoStack.empty());
  EXPECT_FALSE(bEdit) << "number entry ends after a load";
  // The loaded SCI format fixes the display of X as 0.3 in scientific form.
  EXPECT_EQ(dspLine, " 3.000000000000-01") << "the display line follows the loaded format and digit count";
  EXPECT_EQ(services.displayUpdates, 1);
  EXPECT_TRUE(services.errorBoxes.empty());
}

TEST_F(FileActionsTest, SavingOverAnExistingFileReplacesIt) {
  // The old file is much longer than "{}", so the exact comparison shows it was truncated and not
  // only overwritten at the start.
  writeFile(path("old.lyn"), QByteArray(5000, 'x'));
  dialogs.saveAnswer = path("old.lyn");
  EXPECT_EQ(File_Actions::FileSave(Ftypes::MemType(), "Memory.lyn", "{}"), File_Actions::SaveResult::Saved);
  EXPECT_EQ(fileText(path("old.lyn")), "{}");
}

TEST_F(FileActionsTest, FailedWriteSaysSoAndLeavesNoFile) {
  // A regular file stands where a folder is expected, so writing beneath it must fail.
  writeFile(path("plain"), "not a folder");
  dialogs.saveAnswer = path("plain/Memory.lyn");
  EXPECT_EQ(File_Actions::FileSave(Ftypes::MemType(), "Memory.lyn", "{}"), File_Actions::SaveResult::Failed);
  EXPECT_THAT(services.errorBoxes, ::testing::ElementsAre("File Error\nCan't save the 'Memory.lyn' file"));
  EXPECT_EQ(fileText(path("plain")), "not a folder");
  // The failure is reported through an error box and does not set the engine error flag.
  EXPECT_FALSE(Global_Variables::bError);
}

TEST_F(FileActionsTest, CancelledDialogsAreSilent) {
  fillMemory();
  const std::string before = state();
  // Both scripted answers are empty, so each dialog is cancelled; the load returns false and the
  // save reports Cancelled.
  EXPECT_FALSE(File_Actions::MemoryLoad());
  EXPECT_EQ(File_Actions::FileSave(Ftypes::MemType(), "Memory.lyn", "{}"), File_Actions::SaveResult::Cancelled);
  EXPECT_THAT(dialogs.asked, ::testing::ElementsAre("open Memory (*.lyn)", "save Memory (*.lyn) Memory.lyn"));
  EXPECT_EQ(state(), before);
  EXPECT_TRUE(services.errorBoxes.empty());
  EXPECT_EQ(services.displayUpdates, 0);
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(FileActionsTest, OpeningAFileStopsARunningProgram) {
  bPrgRun = true;
  // The program stops both when the open dialog is cancelled and, below, when the named file is
  // missing.
  File_Actions::MemoryLoad();
  EXPECT_FALSE(bPrgRun);
  bPrgRun = true;
  File_Actions::MemoryLoad(path("missing.lyn"));
  EXPECT_FALSE(bPrgRun);
}

TEST_F(FileActionsTest, BadFilesOnDiskChangeNothing) {
  const struct {
    const char* name;
    QByteArray text;
    std::string message;
  } cases[] = {
      {"missing.lyn", {}, kUnreadable},
      {"large.lyn", QByteArray(static_cast<int>(File_Actions::kMaxMemoryFileSize) + 1, ' '), kUnreadable},
      {"broken.lyn", R"({"STK":{"X":1},"PRG":{"001":"bad"}})", kUnreadable},
      {"other.lyn", R"({"ID":"XYZ","STK":{"X":1}})", "Wrong calculator File.\nNot for LYN calculator."},
  };
  fillMemory();
  const std::string before = state();
  for (const auto& bad : cases) {
    services.errorBoxes.clear();
    // The missing case has a null text, so no file is written for it.
    if (!bad.text.isNull())
      writeFile(path(bad.name), bad.text);
    EXPECT_FALSE(File_Actions::MemoryLoad(path(bad.name))) << bad.name;
    EXPECT_THAT(services.errorBoxes, ::testing::ElementsAre(bad.message)) << bad.name;
    EXPECT_EQ(state(), before) << bad.name;
    // The missing file must stay missing, and the others must keep their exact bytes.
    EXPECT_EQ(fileText(path(bad.name)), bad.text.isNull() ? "<missing>" : bad.text) << "a failed read keeps the file";
  }
  EXPECT_EQ(services.displayUpdates, 0);
}

TEST(Ftypes, MemoryFilesAreFilteredByTheirExtension) {
  Ftypes::Initialize();
  // Initializing twice still leaves exactly two types, so a repeated call does not add duplicates.
  Ftypes::Initialize();
  ASSERT_EQ(Ftypes::pAllFileTypes.size(), 2u);
  EXPECT_EQ(Ftypes::pAllFileTypes[0], &Ftypes::Text());
  EXPECT_EQ(Ftypes::pAllFileTypes[1], &Ftypes::MemType());
  EXPECT_EQ(File_Actions::DialogFilter(Ftypes::MemType()), "Memory (*.lyn)");
  EXPECT_EQ(Ftypes::Text().macCreator, "R*ch");
}

} // namespace
