#include "app/app.h"

#include "app/main_window.h"
#include "app_test_support.h"
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/memory_text.h"
#include "engine/settings_text.h"
#include "engine/settings_vars.h"
#include "face/resources.h"
#include "files/data_folder_lock.h"
#include "support/key_press.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Each start runs in a fresh process state, with the user's data folder in a temporary folder.
class AppStartTest : public ::testing::Test {
protected:
  void SetUp() override {
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    Resources::SetResourceFolder(QStringLiteral(LUMARINE_RESOURCE_DIR));
    freshProcess();
  }
  void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

  static void freshProcess() {
    ResetEngine();
    Settings_Vars::keyEquiv.clear(); // start-up must build the map itself
    Global_Variables::scrScale = 0.3;
    Global_Variables::bWinTape = Global_Variables::bWinMem = false;
  }
  QString dataFolder() const { return home.path() + "/KOVSoftware/KOV-LYN Lumarine"; }
  QString dataFile(const QString& name) const { return dataFolder() + "/" + name; }

  QTemporaryDir home;
  RecordedMessages messages;
};

TEST_F(AppStartTest, FirstStartQuitAndNextStartKeepEverything) {
  {
    App app;
    app.Event_Open();
    EXPECT_EQ(app.dataFolder(), dataFolder());
    EXPECT_TRUE(QDir(dataFolder()).exists());
    EXPECT_EQ(Global_Variables::appFolder, dataFolder().toStdString());
    EXPECT_EQ(Settings_Vars::keyEquiv.size(), 39u);
    EXPECT_EQ(Global_Variables::dspColor, (Global_Variables::Rgb{210, 230, 180}));
    EXPECT_FALSE(Global_Variables::bPrint);
    MainWindow& window = *MainWindow::getInstance();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.centralWidget()->size(), QSize(720, 420));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window.size().width(), 720);
    const QSize whole = window.frameGeometry().size(); // the face, the menu bar above it and the frame round them
    EXPECT_EQ(window.pos(), QPoint(static_cast<int>((available.width() - whole.width()) / 2.0 + available.left()),
                                   static_cast<int>((available.height() - whole.height()) / 2.0 + available.top())));
    EXPECT_TRUE(messages.texts.isEmpty());

    Calculator::Stk[1] = 15;
    Calculator::StoReg[5] = 2;
    Calculator::PrgLst[1] = "1";
    Settings_Vars::fixMode = "SCI";
    Global_Variables::scrScale = 0.5;
    app.Event_CancelClose();
  }
  const std::string settingsText = SettingsText::Write();
  const std::string memoryText = MemoryText::Write();
  EXPECT_EQ(ReadFileBytes(dataFile("Settings.txt")).toStdString(), settingsText);
  EXPECT_EQ(ReadFileBytes(dataFile("Memory.txt")).toStdString(), memoryText);

  freshProcess();
  App next;
  next.Event_Open();
  EXPECT_EQ(Calculator::Stk[1], 15);
  EXPECT_EQ(Calculator::StoReg[5], 2);
  EXPECT_EQ(Calculator::PrgLst[1], "1");
  EXPECT_EQ(Settings_Vars::fixMode, "SCI");
  EXPECT_EQ(Global_Variables::scrScale, 0.5);
  EXPECT_EQ(MainWindow::getInstance()->centralWidget()->size(), QSize(1200, 700));
  EXPECT_EQ(SettingsText::Write(), settingsText);
  EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(AppStartTest, AFirstStartInAlgebraicModeMarksTheProgramAlgebraic) {
  WriteFileBytes(dataFile("Settings.txt"), R"({"ALGM":true})");
  App app;
  app.Event_Open();
  EXPECT_EQ(Calculator::PrgLst[0], "42|26");
}

TEST_F(AppStartTest, AStoredProgramKeepsItsOwnModeMarker) {
  WriteFileBytes(dataFile("Settings.txt"), R"({"ALGM":true})");
  WriteFileBytes(dataFile("Memory.txt"), R"({"PRG-000":"42|16"})");
  App app;
  app.Event_Open();
  EXPECT_EQ(Calculator::PrgLst[0], "42|16");
}

TEST_F(AppStartTest, DamagedFilesStartWithWhatCanBeReadAndAreReportedOnce) {
  WriteFileBytes(dataFile("Settings.txt"), "{\"NDIG\":12");
  WriteFileBytes(dataFile("Memory.txt"), R"({"Stk-X":7,"REG-01":"5"})");
  WriteFileBytes(dataFile("PaperData.txt"), "[ + ] =\t 15.00\r\n\xFF\r\n");
  App app;
  app.Event_Open();
  EXPECT_TRUE(MainWindow::getInstance()->isVisible());
  EXPECT_EQ(Settings_Vars::nDigits, 10);
  EXPECT_EQ(Calculator::Stk[1], 7);
  // The notice waits for the event loop, where a quit can close it.
  EXPECT_TRUE(messages.texts.isEmpty());
  ASSERT_TRUE(EventuallyTrue([this] { return !messages.texts.isEmpty(); }));
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_TRUE(messages.texts[0].contains("Settings.txt.bad"));
  EXPECT_TRUE(messages.texts[0].contains("\"REG-01\""));
  EXPECT_TRUE(messages.texts[0].contains("Memory.txt.bad"));
  EXPECT_TRUE(messages.texts[0].contains("PaperData.txt.bad"));
  EXPECT_TRUE(QFile::exists(dataFile("Settings.txt.bad")));
  EXPECT_TRUE(QFile::exists(dataFile("Memory.txt.bad")));
  EXPECT_TRUE(QFile::exists(dataFile("PaperData.txt.bad")));
}

// Another run holds the folder: this one says so and neither reads, sets
// aside nor writes a file of it, nor shows a window.
TEST_F(AppStartTest, AFolderHeldByAnotherRunIsLeftAlone) {
  WriteFileBytes(dataFile("Settings.txt"), "{\"NDIG\":12");
  WriteFileBytes(dataFile("Memory.txt"), R"({"Stk-X":7})");
  const DataFolderLock other(dataFolder());
  ASSERT_FALSE(other.heldElsewhere());
  {
    App app;
    app.Event_Open();
    // The start ends the event loop with exit code 1 once it has said why, as
    // the program's loop ends; a start that never ends fails here, not hangs.
    QTimer neverEnded;
    neverEnded.setSingleShot(true);
    QObject::connect(&neverEnded, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    neverEnded.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 1);
    for (const QWidget* window : QApplication::topLevelWidgets())
      EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
    app.Event_CancelClose();
  }
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_TRUE(messages.texts[0].contains("already running")) << messages.texts[0].toStdString();
  EXPECT_TRUE(messages.texts[0].contains(dataFolder())) << messages.texts[0].toStdString();
  EXPECT_EQ(Calculator::Stk[1], 0);
  EXPECT_EQ(ReadFileBytes(dataFile("Settings.txt")).toStdString(), "{\"NDIG\":12");
  EXPECT_EQ(ReadFileBytes(dataFile("Memory.txt")).toStdString(), R"({"Stk-X":7})");
  EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files).size(), 3); // the two and the other run's lock
}

// No lock can be taken on the folder (its name is a folder that cannot be
// kept aside): the calculator starts all the same and says, naming the file,
// that a second start would not be stopped.
TEST_F(AppStartTest, AFolderThatCannotBeLockedStartsWithANotice) {
  const QString lock = dataFile("Lumarine.lock");
  QDir().mkpath(lock);
  TakeEveryKeptName(lock);
  WriteFileBytes(dataFile("Memory.txt"), R"({"Stk-X":7})");
  App app;
  app.Event_Open();
  EXPECT_TRUE(MainWindow::getInstance()->isVisible());
  EXPECT_EQ(Calculator::Stk[1], 7);
  ASSERT_TRUE(EventuallyTrue([this] { return !messages.texts.isEmpty(); }));
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("'%1'").arg(lock))) << messages.texts[0].toStdString();
  EXPECT_TRUE(messages.texts[0].contains("a second start on this data folder will not be stopped"));
}

// A start without its pictures and sounds says once where it looked, and computes on.
TEST_F(AppStartTest, AStartWithoutItsPicturesSaysWhereItLooked) {
  const QTemporaryDir empty;
  Resources::SetResourceFolder(empty.path());
  App app;
  app.Event_Open();
  ASSERT_TRUE(EventuallyTrue([this] { return !messages.texts.isEmpty(); }));
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("40 of the calculator's 40 pictures and sounds")))
      << messages.texts[0].toStdString();
  EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("'%1'").arg(QDir::toNativeSeparators(empty.path()))));
  ASSERT_TRUE(PressLine("2"));
  EXPECT_EQ(Calculator::Stk[1], 2);
}

// The window system's plugin says its display connection broke, then ends
// the process: the work is saved first, as at Exit, with no box.
TEST_F(AppStartTest, ADisplayThatGoesAwaySavesAsAtExit) {
  WriteFileBytes(dataFile("Settings.txt"), R"({"TRACE":true,"WTape":true})");
  App app;
  app.Event_Open();
  for (const char* line : {"8", "6", "4", "2", "36"}) // 8642 ENTER
    ASSERT_TRUE(PressLine(line));
  qWarning("The X11 connection broke (error 1). Did the X11 server die?");
  const QByteArray memory = ReadFileBytes(dataFile("Memory.txt"));
  EXPECT_TRUE(memory.contains(R"("Stk-X":8642,"Stk-Y":8642,)")) << memory.toStdString();
  EXPECT_TRUE(ReadFileBytes(dataFile("Settings.txt")).contains(R"("TRACE":true)"));
  EXPECT_TRUE(ReadFileBytes(dataFile("PaperData.txt")).contains("8,642.00\r\n"));
  for (const QWidget* window : QApplication::topLevelWidgets())
    EXPECT_FALSE(window->isModal() && window->isVisible()) << window->metaObject()->className();
}

struct PrintingCase {
  const char* settings;
  bool printing;
};

class StartPrintingTest : public AppStartTest, public ::testing::WithParamInterface<PrintingCase> {};

// Printing is on exactly when trace printing is set and the tape is shown.
TEST_P(StartPrintingTest, FollowsTraceAndTape) {
  WriteFileBytes(dataFile("Settings.txt"), GetParam().settings);
  App app;
  app.Event_Open();
  EXPECT_EQ(Global_Variables::bPrint, GetParam().printing);
}

INSTANTIATE_TEST_SUITE_P(Flags, StartPrintingTest,
                         ::testing::Values(PrintingCase{R"({"TRACE":true,"WTape":true})", true},
                                           PrintingCase{R"({"TRACE":true,"WTape":false})", false},
                                           PrintingCase{R"({"TRACE":false,"WTape":true})", false}));

TEST_F(AppStartTest, TheStoredScaleIsClampedWhenTheWindowOpens) {
  WriteFileBytes(dataFile("Settings.txt"), R"({"WScale":0.1,"BRGH":6})");
  App app;
  app.Event_Open();
  EXPECT_EQ(Global_Variables::scrScale, 0.25);
  EXPECT_EQ(MainWindow::getInstance()->centralWidget()->size(), QSize(600, 350));
  EXPECT_EQ(Global_Variables::dspColor, (Global_Variables::Rgb{174, 191, 150}));
}

} // namespace
