/*
 * Exercises the paper-tape panel through the TapeTest fixture. Lines reach the panel either by
 * pressing calculator keys with printing on and replaying the recorded services' tape lines into
 * PrintKey, or by calling PrintKey directly, and lines() reads them back. Tool buttons are driven
 * with synthetic mouse events, while sounds and message-box texts are checked from what the
 * recording services and the fixture captured. Persistence tests close and reopen the panel on the
 * temporary data folder and compare PaperData.txt byte for byte, including damaged, full and
 * unreachable files. Engine globals such as bPrint, bEdit and bTrace are set directly and checked
 * after each action.
 */
#include "tape/tape_container.h"

#include "app/app_test_support.h"
#include "engine/calculator_state.h"
#include "engine/settings_vars.h"
#include "tape_fixture.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QScrollBar>

#include <functional>
#include <string>
#include <unistd.h>

namespace {

// Builds an expected TapeLine from UTF-8 literals, keystroke first and display second, the same
// order the fixture's lines() returns.
TapeLine Line(const char* keystroke, const char* display) {
  return {QString::fromUtf8(keystroke), QString::fromUtf8(display)};
}

// 12 ENTER 3 + with trace on, each line the engine prints handed to the panel
// as the application's services do.
void PrintTwelvePlusThree(RecordingServices& services, TapeContainer& tape) {
  // Printing is switched on before any key, so that the presses below leave tape lines in
  // services.tape for the loop to replay.
  Global_Variables::bPrint = true;
  // A failed press returns from this helper through ASSERT_TRUE before anything is handed to the
  // panel.
  for (const char* key : {"1", "2", "36", "3", "40"})
    ASSERT_TRUE(PressLine(key));
  // The panel receives the lines only after every key has been pressed, in the order the services
  // recorded them.
  for (const RecordingServices::TapeLine& line : services.tape)
    tape.PrintKey(line.keystroke, line.display);
}

using TapePanel = TapeTest;

TEST_F(TapePanel, TraceShowsTheOperationsAndPrintAddsX) {
  PrintTwelvePlusThree(services, *tape);
  // The middle line has an empty keystroke column: a number entered with no operation prints only
  // its display.
  EXPECT_EQ(lines(),
            (std::vector<TapeLine>{Line("[ ENTER ]", " 12.00"), Line("", " 3.00"), Line("[ + ] =", " 15.00")}));

  // Print appends the X register with "L" in the display column, and the button must not stay
  // latched down afterwards.
  click(tape->buPrintDsp());
  EXPECT_EQ(lines().back(), Line("X =  15.00", "L"));
  EXPECT_FALSE(tape->buPrintDsp().down); // released again

  click(tape->buCopy());
  // Copy joins the two columns with a tab and separates lines with a bare carriage return, so five
  // lines give four \r and no trailing one.
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("[ ENTER ]\t 12.00\r\t 3.00\r[ + ] =\t 15.00\rX =  15.00\tL"));

  click(tape->buClear());
  EXPECT_TRUE(lines().empty());
  // Copying an empty tape puts an empty string on the clipboard rather than leaving the previous
  // text there.
  click(tape->buCopy());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

TEST_F(TapePanel, PrintEndsNumberEntryAndPrintsWhilePrintingIsOff) {
  ASSERT_TRUE(PressLine("7"));
  ASSERT_TRUE(Calculator::bEdit);
  click(tape->buPrintDsp());
  // Print ends digit entry and prints even though bPrint was never set, giving the single line for
  // the entered 7.
  EXPECT_FALSE(Calculator::bEdit);
  EXPECT_EQ(lines(), std::vector<TapeLine>{Line("X =  7.00", "L")});
}

TEST_F(TapePanel, PrintInProgramModePrintsTheProgramDisplay) {
  Calculator::bPrgMode = true;
  Calculator::dspLine = "+001,    40";
  Calculator::bEdit = true;
  click(tape->buPrintDsp());
  // Unlike the run-mode case, program mode prints dspLine exactly as set and leaves bEdit
  // untouched.
  EXPECT_TRUE(Calculator::bEdit);
  EXPECT_EQ(lines(), std::vector<TapeLine>{Line("+001,    40", "L")});
}

TEST_F(TapePanel, PrintDuringARunOnlyStopsIt) {
  Calculator::bPrgRun = true;
  services.sounds.clear();
  click(tape->buPrintDsp());
  EXPECT_FALSE(Calculator::bPrgRun);
  EXPECT_TRUE(lines().empty());
  // Sounds were cleared before the click, so one entry proves that no TypeReturn was played and
  // that the run was stopped without printing.
  ASSERT_EQ(services.sounds.size(), 1u); // only the release click
  EXPECT_EQ(services.sounds[0].sound, EngineServices::Sound::ClickUp);
}

TEST_F(TapePanel, ToolButtonsSoundTheirClickAndTheRelease) {
  Settings_Vars::bClickSnd = true;
  Settings_Vars::bEffSnd = true;
  using S = EngineServices::Sound;
  // Each button is paired with the exact sounds one click must play with click and effect sounds
  // on; Print plays TypeReturn twice before the release click.
  const struct {
    buToolMaster& button;
    std::vector<S> sounds;
  } cases[] = {{tape->buClear(), {S::Click, S::ClickUp}},
               {tape->buCopy(), {S::Click, S::ClickUp}},
               {tape->buTrace(), {S::Click, S::ClickUp}},
               {tape->buPrintDsp(), {S::TypeReturn, S::TypeReturn, S::ClickUp}}};
  for (const auto& c : cases) {
    services.sounds.clear();
    click(c.button);
    std::vector<S> played;
    for (const auto& s : services.sounds)
      played.push_back(s.sound);
    // The button title is streamed so that a failing case names its button.
    EXPECT_EQ(played, c.sounds) << c.button.TitleNormal.toStdString();
  }
}

// A press dragged off the button: the pressed look goes as the pointer
// leaves, and the release out there does nothing and plays nothing.
TEST_F(TapePanel, APressDraggedOffTheButtonLetsGoAtOnce) {
  buToolMaster& copy = tape->buCopy();
  // Sends one event straight to the button, with the global point mapped from the local one so
  // both positions agree.
  const auto mouse = [&copy](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, copy.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&copy, &event);
  };
  EXPECT_EQ(copy.cursor().shape(), Qt::PointingHandCursor); // the button's own, not the program's
  mouse(QEvent::MouseButtonPress, {25, 15}, Qt::LeftButton);
  ASSERT_TRUE(copy.down);
  mouse(QEvent::MouseMove, {40, 20}, Qt::LeftButton); // still on the button
  EXPECT_TRUE(copy.down);
  services.sounds.clear();
  // At x = 80 the pointer is past the 50-pixel-wide button, so this move leaves it: the press must
  // drop at once and no override cursor may remain.
  mouse(QEvent::MouseMove, {80, 20}, Qt::LeftButton);
  EXPECT_FALSE(copy.down);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  mouse(QEvent::MouseButtonRelease, {80, 20}, Qt::NoButton);
  EXPECT_FALSE(copy.down);
  // Sounds were cleared before leaving the button, so an empty list shows that neither the leave
  // nor the release played anything.
  EXPECT_TRUE(services.sounds.empty());
}

TEST_F(TapePanel, TraceSwitchesPrintingAndTwoPressesRestoreIt) {
  // The fixture starts with trace off; each press below must flip the setting, bPrint and the
  // selected look together.
  ASSERT_FALSE(Settings_Vars::bTrace);
  click(tape->buTrace());
  EXPECT_TRUE(Settings_Vars::bTrace);
  EXPECT_TRUE(Global_Variables::bPrint);
  EXPECT_TRUE(tape->buTrace().bSelect);
  click(tape->buTrace());
  EXPECT_FALSE(Settings_Vars::bTrace);
  EXPECT_FALSE(Global_Variables::bPrint);
  EXPECT_FALSE(tape->buTrace().bSelect);
}

TEST_F(TapePanel, OpenTakesTheTraceSettingAndCloseStopsPrinting) {
  Settings_Vars::bTrace = true;
  bool checked = false;
  // A fresh panel replaces the fixture's one so the signal is connected before Event_Open emits
  // it.
  tape = std::make_unique<TapeContainer>();
  QObject::connect(tape.get(), &TapeContainer::viewTapeCheck, [&](bool on) { checked = on; });
  tape->Event_Open(dataDir.path());
  EXPECT_TRUE(Global_Variables::bPrint);
  EXPECT_TRUE(tape->buTrace().bSelect);
  EXPECT_TRUE(checked);
  // Closing stops printing and reports the view unchecked, yet keeps bTrace saved for the next
  // open.
  tape->Event_Close();
  EXPECT_FALSE(Global_Variables::bPrint);
  EXPECT_TRUE(Settings_Vars::bTrace);
  EXPECT_FALSE(checked);
}

TEST_F(TapePanel, ClosingAPanelThatNeverOpenedWritesNothing) {
  TapeContainer unopened;
  unopened.setMessageBox([this](const QString& text) { messages << text; });
  unopened.PrintKey(QStringLiteral("a"), QStringLiteral("b"));
  unopened.Event_Close();
  // The relative name checks the working directory, since this panel was never given a data
  // folder.
  EXPECT_FALSE(QFile::exists(QStringLiteral("PaperData.txt")));
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TapePanel, TapeComesBackByteIdenticalAfterARestart) {
  PrintTwelvePlusThree(services, *tape);
  // The non-ASCII arrow checks UTF-8 saving: it appears as three bytes, E2 87 84, in the expected
  // file.
  tape->PrintKey(QStringLiteral("[ X⇄Y ]"), QStringLiteral(" 3.00"));
  // An empty display still gets its tab and line end, as the expected "*ERROR...*\t\r\n" shows.
  tape->PrintKey(QStringLiteral("*ERROR: 'n' calculation*"), QString());
  const std::vector<TapeLine> printed = lines();
  restart();
  const QByteArray firstSave = paperBytes();
  // The file ends every line with \r\n, unlike the clipboard's bare \r.
  EXPECT_EQ(firstSave, QByteArray("[ ENTER ]\t 12.00\r\n\t 3.00\r\n[ + ] =\t 15.00\r\n[ X\xE2\x87\x84Y ]\t 3.00\r\n"
                                  "*ERROR: 'n' calculation*\t\r\n"));
  EXPECT_EQ(lines(), printed);
  // A second restart must write back exactly the bytes it read, so reading followed by saving
  // changes nothing.
  restart();
  EXPECT_EQ(paperBytes(), firstSave);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TapePanel, ClearedTapeSavesAnEmptyFile) {
  tape->PrintKey(QStringLiteral("a"), QStringLiteral("b"));
  click(tape->buClear());
  restart();
  // A cleared tape still saves a zero-byte file, so the old lines cannot come back at the next
  // start.
  EXPECT_TRUE(QFile::exists(paperPath()));
  EXPECT_EQ(paperBytes(), QByteArray());
}

// Each damaged file is read as far as it goes and kept as it was under a
// name of its own: the first damaged tape is never lost to the second.
TEST_F(TapePanel, DamagedFilesAreReadKeptAsideAndToldOnce) {
  // \xFF is never valid UTF-8; reading replaces it with U+FFFD and keeps the rest of the line, as
  // the expected lines show.
  const QByteArray first("[ + ] =\t 15.00\r\n\xFF\t 3.00\r\n");
  writePaper(first);
  Settings_Vars::bTrace = true;
  openTape();
  EXPECT_EQ(lines(), (std::vector<TapeLine>{Line("[ + ] =", " 15.00"), Line("\xEF\xBF\xBD", " 3.00")}));
  EXPECT_TRUE(Global_Variables::bPrint); // the steps after reading still run
  EXPECT_TRUE(tape->buTrace().bSelect);
  // The first damaged file is kept under the ".bad" name, and the notice names it.
  EXPECT_TRUE(tape->loadNotice().contains(QStringLiteral("'PaperData.txt.bad'")));
  EXPECT_TRUE(messages.isEmpty()); // the start-up notice tells it, once
  tape->PrintKey(QStringLiteral("new"), QString());
  restart();
  // The restart rewrites the file from the repaired lines, so the replacement character is now
  // saved as valid bytes EF BF BD.
  EXPECT_EQ(paperBytes(), QByteArray("[ + ] =\t 15.00\r\n\xEF\xBF\xBD\t 3.00\r\nnew\t\r\n"));
  // The rewritten file reads cleanly, so no notice is left.
  EXPECT_TRUE(tape->loadNotice().isEmpty());

  // \xC3 opens a two-byte UTF-8 sequence that "(" does not complete.
  const QByteArray second("\xC3(\r\n");
  // Closing before writing keeps this panel from saving over the damaged file written next.
  tape->Event_Close();
  writePaper(second);
  openTape();
  // ".bad" is already taken by the first file, so the second is kept as ".bad.1".
  EXPECT_TRUE(tape->loadNotice().contains(QStringLiteral("'PaperData.txt.bad.1'")));
  QFile kept(paperPath() + QStringLiteral(".bad"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), first);
  QFile keptLater(paperPath() + QStringLiteral(".bad.1"));
  ASSERT_TRUE(keptLater.open(QIODevice::ReadOnly));
  EXPECT_EQ(keptLater.readAll(), second);
}

TEST_F(TapePanel, FailedSaveShowsTheMessageAndKeepsPrintingOn) {
  writePaper("old\tline\r\n");
  tape = std::make_unique<TapeContainer>();
  tape->setMessageBox([this](const QString& text) { messages << text; });
  // The "gone" folder is never created, so the save on close fails.
  tape->Event_Open(dataDir.filePath(QStringLiteral("gone")));
  // Trace is off, so printing is switched on by hand to check that a failed save leaves it on.
  Global_Variables::bPrint = true;
  tape->PrintKey(QStringLiteral("x"), QString());
  tape->Event_Close();
  EXPECT_EQ(messages, QStringList{QStringLiteral("Error Saving Paper Tape content")});
  EXPECT_TRUE(Global_Variables::bPrint);
  // The old file in the real data folder is untouched, since the panel was opened on the other
  // folder.
  EXPECT_EQ(paperBytes(), QByteArray("old\tline\r\n"));
}

struct ResizeCase {
  const char* name;
  bool scrolledBack; // the user scrolled to the oldest line before the resizes
  // Lets gtest print the case name in failure messages instead of raw bytes.
  friend void PrintTo(const ResizeCase& c, std::ostream* out) { *out << c.name; }
};

class TapeResize : public TapeTest, public ::testing::WithParamInterface<ResizeCase> {};

// The window grows and then shrinks the panel, as the medium and then the
// smallest size do with the memory panel shown: a tape that showed its
// newest line still shows it; one scrolled back stays where the user left it.
TEST_P(TapeResize, TheNewestLineStaysInViewWhereItWas) {
  // The panel starts at 720 pixels high, then grows to 860 and shrinks to 650 below.
  tape->resize(250, 720);
  for (int i = 0; i < 40; ++i)
    tape->PrintKey(QStringLiteral("[ + ] ="), QString::number(i));
  // Processes pending events so that the list's layout and scroll range settle before the bar is
  // read.
  QApplication::processEvents();
  TapeList& list = tape->lbList();
  QScrollBar& bar = *list.verticalScrollBar();
  if (GetParam().scrolledBack)
    bar.setValue(0);
  for (const int height : {860, 650})
    tape->resize(250, height);
  QApplication::processEvents();
  if (GetParam().scrolledBack) {
    EXPECT_EQ(bar.value(), 0);
  } else {
    // With 40 rows of 25 pixels, the newest row's bottom is (40 - top) * 25 pixels below the
    // viewport top; a top row of 14 gives 26 * 25 = 650.
    const int newestBottom = (39 - bar.value() + 1) * 25; // rows of 25 pixels from the top row shown
    EXPECT_LE(newestBottom, list.viewport()->height()) << "top row " << bar.value();
  }
}

INSTANTIATE_TEST_SUITE_P(Panels, TapeResize,
                         ::testing::Values(ResizeCase{"showing_the_newest", false}, ResizeCase{"scrolled_back", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TapePanel, LongTapeKeepsEveryLineAndShowsTheNewest) {
  tape->resize(250, 340);
  // Twenty thousand lines check that the default panel keeps every line rather than trimming the
  // oldest.
  constexpr int kLines = 20000;
  for (int i = 0; i < kLines; ++i)
    tape->PrintKey(QStringLiteral("[ + ] ="), QString::number(i));
  ASSERT_EQ(lines().size(), std::size_t{kLines});
  EXPECT_EQ(lines().back().display, QStringLiteral("19999"));
  QApplication::processEvents();
  QScrollBar& bar = *tape->lbList().verticalScrollBar();
  // The bar at its maximum shows the newest line, and a maximum above zero proves the list really
  // scrolls.
  EXPECT_EQ(bar.value(), bar.maximum());
  EXPECT_GT(bar.maximum(), 0);
  restart();
  EXPECT_EQ(lines().size(), std::size_t{kLines});
  EXPECT_EQ(lines().front().display, QStringLiteral("0"));
  // After reading at start-up, the list starts at its top row, not at the newest line.
  EXPECT_EQ(tape->lbList().verticalScrollBar()->value(), 0); // reading shows the oldest first
}

// A tape stops at its largest size: printing stops with one notice, and the
// saved tape reads back whole at the next start, with nothing set aside.
TEST_F(TapePanel, AFullTapeStopsPrintingOnceAndReadsBackWhole) {
  // A 1000-unit limit passed to the constructor lets 200 short lines overfill the tape.
  static constexpr qsizetype kLargest = 1000;
  const auto open = [this] {
    tape = std::make_unique<TapeContainer>(nullptr, kLargest);
    tape->setMessageBox([this](const QString& text) { messages << text; });
    tape->Event_Open(dataDir.path());
  };
  open();
  for (int i = 0; i < 200; ++i)
    tape->PrintKey(QStringLiteral("[ + ] ="), QStringLiteral(" %1.00").arg(i));
  QApplication::processEvents();
  // Many prints are refused, but the full notice is shown exactly once.
  EXPECT_EQ(messages, QStringList{"The paper tape is full: nothing more is printed until it is cleared."});
  const std::vector<TapeLine> printed = lines();
  // The kept text stops within one line of the limit and never passes it; 20 is larger than any
  // one line printed here.
  EXPECT_GT(tape->tape().fileText().size(), kLargest - 20);
  EXPECT_LE(tape->tape().fileText().size(), kLargest);

  tape->Event_Close();
  open();
  EXPECT_EQ(lines(), printed);
  // A tape cut at its limit is still whole on disk, so reading it raises no notice and sets no
  // file aside.
  EXPECT_TRUE(tape->loadNotice().isEmpty()) << tape->loadNotice().toStdString();
  EXPECT_FALSE(QFileInfo::exists(paperPath() + QStringLiteral(".bad")));

  click(tape->buClear());
  tape->PrintKey(QStringLiteral("[ + ] ="), QStringLiteral(" 1.00"));
  // Clearing lifts the stop, and the single message shows that no second full notice is shown.
  EXPECT_EQ(lines().size(), 1u); // a cleared tape prints again
  EXPECT_EQ(messages.size(), 1);
}

// A saved tape the panel could neither read whole and set aside, nor reach,
// stays as it is: the start tells it once and closing says nothing more.
struct LeftAloneTape {
  const char* name;
  std::function<void(const QString& folder)> make; // builds the data folder's state
  const char* told;                                // a part of the panel's notice
};

// Lets gtest name each file-state case in failure output.
void PrintTo(const LeftAloneTape& c, std::ostream* os) { *os << c.name; }

class LeftAloneTapeTest : public TapeTest, public ::testing::WithParamInterface<LeftAloneTape> {};

TEST_P(LeftAloneTapeTest, IsToldOnceAndNotSavedOver) {
  const QString folder = dataDir.filePath(QStringLiteral("data"));
  GetParam().make(folder);
  const QString paper = folder + QStringLiteral("/PaperData.txt");
  const QString before = Entry(paper);
  tape = std::make_unique<TapeContainer>();
  tape->setMessageBox([this](const QString& text) { messages << text; });
  tape->Event_Open(folder);
  // The start-up notice must contain the case's fragment; the full notice is streamed on failure.
  EXPECT_TRUE(tape->loadNotice().contains(QString::fromUtf8(GetParam().told))) << tape->loadNotice().toStdString();
  tape->PrintKey(QStringLiteral("new"), QString());
  tape->Event_Close();
  // Closing must report nothing through the message box for any of these states.
  EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
  EXPECT_EQ(Entry(paper), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LeftAloneTapeTest,
    ::testing::Values(LeftAloneTape{"DamagedNotKept",
                                    [](const QString& folder) {
                                      // The \xFF line makes the file damaged, so reading it would
                                      // normally set it aside.
                                      WriteFileBytes(folder + "/PaperData.txt", "a\tb\r\n\xFF\r\n");
                                      TakeEveryKeptName(folder + "/PaperData.txt");
                                    },
                                    "could not be kept aside"},
                      LeftAloneTape{"DanglingLink",
                                    [](const QString& folder) {
                                      QDir().mkpath(folder);
                                      // The link points into a folder that is never created, so it
                                      // dangles.
                                      Symlink(folder + "/gone/PaperData.txt", folder + "/PaperData.txt");
                                    },
                                    "'PaperData.txt' is a link to a file that cannot be reached"},
                      LeftAloneTape{"FolderLinkedToItself", [](const QString& folder) { Symlink(folder, folder); },
                                    "cannot be reached"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
