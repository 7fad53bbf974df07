// The register and program lists' clicks and commands.
#include "memory_panel_fixture.h"

#include "engine/memory_text.h"
#include "engine/settings_vars.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLocale>
#include <QMouseEvent>
#include <QSaveFile>
#include <QTemporaryDir>

#include <functional>

namespace {

using Calculator::Nj;
using Calculator::PrgLst;
using Calculator::StoReg;

// Registers 0 to 98 get value r + 0.5 and count r + 2. Register 99 keeps its reset state of 0 with
// count 1, which the insert tests rely on. Stk[1] is the X row, so 42 is the value Insert stores.
class RegisterListTest : public MemoryPanelTest {
protected:
  void SetUp() override {
    MemoryPanelTest::SetUp();
    for (int r = 0; r < 99; ++r) {
      StoReg[r] = r + 0.5;
      Nj[r] = r + 2;
    }
    Calculator::Stk[1] = 42;
  }
  // The fixture's menu chooser returns `answer`, so a click runs that entry, and "" dismisses the
  // menu. Clicking the row that is already selected only unselects it, so tests clear the
  // selection before clicking the same row again.
  void choose(int row, const char* entry) {
    answer = QString::fromUtf8(entry);
    panel->lbReg_CellClick(row, {});
  }
};

// No hooks are installed, so every entry ending in "..." is disabled and all the others are
// enabled.
TEST_F(RegisterListTest, MenuListsEveryEntryWithFileEntriesDisabledUntilHooked) {
  choose(4, "");
  EXPECT_EQ(lastMenu(), (QStringList{"Insert", "Delete", "-", "Copy", "Paste", "Clear", "-", "Load File...",
                                     "Save File...", "-", "Reset Registers"}));
  for (const MemoryMenuEntry& entry : offered.back())
    EXPECT_EQ(entry.enabled, !entry.text.endsWith("...")) << entry.text.toStdString();
  // A disabled entry chosen anyway does nothing.
  panel->lbReg().setSelectedRow(-1);
  const int updates = services.displayUpdates;
  choose(4, "Load File...");
  // An unchanged display-update count shows the entry did nothing.
  EXPECT_EQ(services.displayUpdates, updates);
}

// Inserting at row 0 stores X, 42, with count 1. Each old register r moves to r + 1 along with its
// count: row 1 now holds 0.5 with count 2. Old row 98 lands in row 99, so its count cell reads
// "100".
TEST_F(RegisterListTest, InsertAtTheTopMovesEveryRegisterWithItsCount) {
  choose(0, "Insert");
  EXPECT_EQ(StoReg[0], 42);
  EXPECT_EQ(Nj[0], 1);
  for (int r = 1; r < 100; ++r) {
    EXPECT_EQ(StoReg[r], r - 0.5) << r;
    EXPECT_EQ(Nj[r], r + 1) << r;
  }
  // Non-negative values carry a leading space where the minus sign would go.
  EXPECT_EQ(cell(panel->lbReg(), 0, 1), " 42.00");
  EXPECT_EQ(cell(panel->lbReg(), 99, 2), "100");
}

// At the last row nothing moves down, so row 98 keeps 98.5.
TEST_F(RegisterListTest, InsertIntoAnEmptyLastRegisterMovesNothing) {
  choose(99, "Insert");
  EXPECT_EQ(StoReg[99], 42);
  EXPECT_EQ(Nj[99], 1);
  EXPECT_EQ(StoReg[98], 98.5);
}

// Register 99 counts as holding data if either its value is not 0 or its count is not 1; both
// cases are tried. A refusal changes no register or count, leaves entry running and plays exactly
// one Error sound.
TEST_F(RegisterListTest, InsertRefusesWhenTheLastRegisterHoldsData) {
  for (const auto& [value, count] : {std::pair{1.0, std::int64_t{1}}, std::pair{0.0, std::int64_t{3}}}) {
    StoReg[99] = value;
    Nj[99] = count;
    // Whole-array copies let the refusal be checked across all 100 registers at once.
    const auto registers = StoReg;
    const auto counts = Nj;
    PressLine("7"); // a number being keyed stays in entry
    services.sounds.clear();
    panel->lbReg().setSelectedRow(-1);
    choose(10, "Insert");
    EXPECT_EQ(StoReg, registers);
    EXPECT_EQ(Nj, counts);
    EXPECT_TRUE(Calculator::bEdit);
    EXPECT_EQ(services.sounds, std::vector{EngineServices::Sound::Error});
  }
}

// Deleting row 0 pulls each register up one row: row 0 gets 1.5 with count 3, and row 99's 9 lands
// in row 98. Row 99 is left at 0 with count 1. Deleting row 98 then moves that empty row 99 into
// 98.
TEST_F(RegisterListTest, DeleteMovesTheRestDownAndEmptiesTheLast) {
  StoReg[99] = 9;
  Nj[99] = 9;
  choose(0, "Delete");
  EXPECT_EQ(StoReg[0], 1.5);
  EXPECT_EQ(Nj[0], 3);
  EXPECT_EQ(StoReg[98], 9);
  EXPECT_EQ(Nj[98], 9);
  EXPECT_EQ(StoReg[99], 0);
  EXPECT_EQ(Nj[99], 1);
  panel->lbReg().setSelectedRow(-1);
  choose(98, "Delete");
  EXPECT_EQ(StoReg[97], 98.5);
  EXPECT_EQ(StoReg[98], 0);
  EXPECT_EQ(Nj[98], 1);
}

// Clear and Paste change only the value, so register 5 keeps count 7. Paste trims the spaces and
// reads the exponent: " -1.25E2 " gives -125. Reset Registers sets every value to 0 and every
// count to 1 but leaves the stack's X alone.
TEST_F(RegisterListTest, ValueCommandsKeepTheCountAndResetRestoresEveryRegister) {
  choose(5, "Clear");
  EXPECT_EQ(StoReg[5], 0);
  EXPECT_EQ(Nj[5], 7);
  QApplication::clipboard()->setText(" -1.25E2 ");
  panel->lbReg().setSelectedRow(-1);
  choose(5, "Paste");
  EXPECT_EQ(StoReg[5], -125);
  EXPECT_EQ(Nj[5], 7);
  panel->lbReg().setSelectedRow(-1);
  choose(5, "Reset Registers");
  for (int r = 0; r < 100; ++r) {
    EXPECT_EQ(StoReg[r], 0);
    EXPECT_EQ(Nj[r], 1);
  }
  EXPECT_EQ(Calculator::Stk[1], 42);
}

// Each text is refused with one Error sound, and register 3 keeps 3.5. "1,5" is refused while "
// -100,000.00" below is taken, so a comma is accepted only as a thousands group.
TEST_F(RegisterListTest, PasteOfAnythingButAFiniteNumberChangesNothing) {
  for (const char* text : {"", "hello", "nan", "inf", "1,5", "12abc", "1 000"}) {
    QApplication::clipboard()->setText(QString::fromUtf8(text));
    services.sounds.clear();
    panel->lbReg().setSelectedRow(-1);
    choose(3, "Paste");
    EXPECT_EQ(StoReg[3], 3.5) << text;
    EXPECT_EQ(services.sounds, std::vector{EngineServices::Sound::Error}) << text;
  }
}

// What the lists and the tape show pastes back as the number shown.
TEST_F(RegisterListTest, PasteTakesTheNumberAsTheListShowsIt) {
  // "1e999" is not refused as out of range; it becomes 9.999999999e99.
  for (const auto& [text, value] : {std::pair{" -100,000.00", -1e5}, std::pair{"1e999", 9.999999999e99}}) {
    QApplication::clipboard()->setText(QString::fromUtf8(text));
    panel->lbReg().setSelectedRow(-1);
    choose(3, "Paste");
    EXPECT_EQ(StoReg[3], value) << text;
  }
}

// 0.1 + 0.2 is copied with 17 significant digits, enough to paste back as the identical double.
TEST_F(RegisterListTest, CopyPastesBackExactly) {
  StoReg[8] = 0.1 + 0.2;
  choose(8, "Copy");
  EXPECT_EQ(QApplication::clipboard()->text(), "0.30000000000000004");
  panel->lbReg().setSelectedRow(-1);
  choose(9, "Paste");
  EXPECT_EQ(StoReg[9], StoReg[8]);
}

// Under a locale that writes a decimal comma and groups with a point, the
// panel's own copies paste back exactly and texts from elsewhere read the
// locale's way.
TEST_F(RegisterListTest, UnderAGermanLocaleCopiesPasteBackExactlyAndOtherTextsReadTheGermanWay) {
  // A row with no foreign text gets its clipboard from the panel's own Copy of register 8.
  const struct {
    const char* foreign; // a text from another program; none: Copy of the value
    double value;
  } rows[] = {
      {nullptr, 1.234}, {nullptr, -123.456}, {nullptr, 1234.5}, {"1.234", 1234}, {"1,234", 1.234},
  };
  // German conventions: "1.234" reads as 1234 because the point groups, and "1,234" reads as
  // 1.234.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  for (const auto& row : rows) {
    StoReg[8] = row.value;
    if (row.foreign) {
      QApplication::clipboard()->setText(QString::fromUtf8(row.foreign));
    } else {
      panel->lbReg().setSelectedRow(-1);
      choose(8, "Copy");
    }
    // After a foreign row, row 9 is still selected from the previous iteration's paste. Without
    // this reset the click would only unselect it.
    panel->lbReg().setSelectedRow(-1);
    choose(9, "Paste");
    EXPECT_EQ(StoReg[9], row.value) << (row.foreign ? row.foreign : "a copy");
  }
}

// First click: row 6 is selected and a menu is offered and dismissed. Second click: the row is
// unselected with no menu. Third click: the row is selected again and a second menu is offered.
TEST_F(RegisterListTest, ClickOnTheSelectedRowUnselectsItAndOpensNoMenu) {
  answer = "";
  panel->lbReg_CellClick(6, {});
  EXPECT_EQ(panel->lbReg().selectedRow(), 6);
  EXPECT_EQ(offered.size(), 1U);
  panel->lbReg_CellClick(6, {});
  EXPECT_EQ(panel->lbReg().selectedRow(), -1);
  EXPECT_EQ(offered.size(), 1U);
  panel->lbReg_CellClick(6, {});
  EXPECT_EQ(panel->lbReg().selectedRow(), 6);
  EXPECT_EQ(offered.size(), 2U);
}

TEST_F(RegisterListTest, DismissingTheMenuLeavesEntryAndSelection) {
  // A dismissed menu leaves the keyed 5 in entry and row 2 selected.
  PressLine("5");
  choose(2, "");
  EXPECT_TRUE(Calculator::bEdit);
  EXPECT_EQ(panel->lbReg().selectedRow(), 2);
}

// The running entry "12" is ended and becomes X, so Insert stores 12 in row 50 and stack lift
// turns on. The undo list is emptied and bUndo is cleared.
TEST_F(RegisterListTest, ACommandEndsEntryStoresTheKeyedValueAndEmptiesTheUndoList) {
  PressLine("1");
  PressLine("2");
  Calculator::UndoStack = {"REG|5|1|1"};
  Calculator::bUndo = true;
  choose(50, "Insert");
  EXPECT_EQ(StoReg[50], 12);
  EXPECT_FALSE(Calculator::bEdit);
  EXPECT_TRUE(Calculator::bLift);
  EXPECT_TRUE(Calculator::UndoStack.empty());
  EXPECT_FALSE(Calculator::bUndo);
}

// While the calculator is off, a click neither selects nor offers a menu. While a program runs, a
// click only clears bPrgRun: there is no menu and register 4 keeps 4.5.
TEST_F(RegisterListTest, OffCalculatorIgnoresClicksAndARunningProgramOnlyStops) {
  Global_Variables::bOFF = true;
  choose(4, "Clear");
  EXPECT_EQ(panel->lbReg().selectedRow(), -1);
  EXPECT_TRUE(offered.empty());
  Global_Variables::bOFF = false;
  Calculator::bPrgRun = true;
  choose(4, "Clear");
  EXPECT_FALSE(Calculator::bPrgRun);
  EXPECT_EQ(StoReg[4], 4.5);
  EXPECT_TRUE(offered.empty());
}

// A real left press at the centre of row 2's value cell is sent to the viewport. It reaches the
// same click handling, so the Clear answer zeroes register 2.
TEST_F(RegisterListTest, AMousePressOnACellIsAClickOnItsRow) {
  MemoryListView& list = panel->lbReg();
  const QPoint at = list.visualRect(list.model()->index(2, 1)).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  answer = "Clear";
  QApplication::sendEvent(list.viewport(), &press);
  EXPECT_EQ(list.selectedRow(), 2);
  EXPECT_EQ(StoReg[2], 0);
}

TEST_F(RegisterListTest, FileEntriesCallTheApplicationWithTheRegisterSection) {
  int loads = 0;
  std::vector<MemoryContainer::SaveChoice> saves;
  // The hook set's first member is left empty, the second counts loads and the third records save
  // choices.
  panel->setHooks({{}, [&] { ++loads; }, [&](const MemoryContainer::SaveChoice& c) { saves.push_back(c); }});
  choose(1, "Load File...");
  EXPECT_EQ(loads, 1);
  panel->lbReg().setSelectedRow(-1);
  choose(1, "Save File...");
  ASSERT_EQ(saves.size(), 1U);
  // A save from the register list proposes only the register section; every other SaveChoice field
  // keeps its default.
  EXPECT_EQ(saves[0], MemoryContainer::SaveChoice{.registers = true});
}

// The pasted register is written out through MemoryText and committed by QSaveFile. The engine is
// then reset, which zeroes register 5, and reading the file back restores 123.456 with its count
// of 7, from the fixture's 5 + 2.
TEST_F(RegisterListTest, AnEditedRegisterSurvivesQuittingAndStartingAgain) {
  QTemporaryDir dataFolder;
  ASSERT_TRUE(dataFolder.isValid());
  const QString memoryFile = dataFolder.filePath("Memory.txt");
  QApplication::clipboard()->setText("123.456");
  choose(5, "Paste");
  {
    QSaveFile out(memoryFile);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::fromStdString(MemoryText::Write()));
    ASSERT_TRUE(out.commit());
  }
  ResetEngine();
  ASSERT_EQ(StoReg[5], 0);
  QFile in(memoryFile);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  ASSERT_TRUE(MemoryText::Read(in.readAll().toStdString()));
  EXPECT_EQ(StoReg[5], 123.456);
  EXPECT_EQ(Nj[5], 7);
}

class ProgramListTest : public MemoryPanelTest {
protected:
  void SetUp() override {
    MemoryPanelTest::SetUp();
    for (int line = 1; line <= 5; ++line)
      PrgLst[line] = std::to_string(line);
  }
  void choose(int row, const char* entry) {
    answer = QString::fromUtf8(entry);
    panel->lbPrg_CellClick(row, {});
  }
};

// A click moves prgLine to the clicked row. Only lines above 0 get the line commands. The already
// marked line ignores clicks altogether, with no menu and no command, unlike the register list,
// which unselects.
TEST_F(ProgramListTest, ClickMovesThePointerAndOffersLineCommandsBelowLineZero) {
  choose(3, "");
  EXPECT_EQ(Calculator::prgLine, 3);
  EXPECT_EQ(lastMenu(), (QStringList{"Load File...", "Save File...", "-", "Insert Line", "Delete Line", "Clear Line",
                                     "-", "Reset Program"}));
  EXPECT_EQ(panel->lbPrg().markedRow(), 3);
  // The marked line: nothing at all.
  choose(3, "Reset Program");
  EXPECT_EQ(offered.size(), 1U);
  EXPECT_EQ(PrgLst[3], "3");
  choose(0, "");
  EXPECT_EQ(Calculator::prgLine, 0);
  EXPECT_EQ(lastMenu(), (QStringList{"Load File...", "Save File...", "-", "Reset Program"}));
  // Line 0 has no line commands, whatever the menu answers.
  Calculator::prgLine = 4;
  choose(0, "Clear Line");
  EXPECT_EQ(PrgLst[0], "42|16");
}

TEST_F(ProgramListTest, LineCommandsMoveLinesAsTheyAre) {
  const struct {
    const char* entry;
    int line;
    std::vector<std::string> firstSix;
    const char* lastBefore;
    const char* lastAfter;
  } cases[] = {
      {"Insert Line", 2, {"42|16", "1", "", "2", "3", "4"}, "", ""},
      {"Delete Line", 2, {"42|16", "1", "3", "4", "5", ""}, "31", ""},
      {"Clear Line", 2, {"42|16", "1", "", "3", "4", "5"}, "31", "31"},
      {"Delete Line", 1, {"42|16", "2", "3", "4", "5", ""}, "31", ""},
  };
  for (const auto& c : cases) {
    // SetUp is run again, so each case also gets a new panel and the fixture's program lines.
    ResetEngine();
    SetUp();
    PrgLst[999] = c.lastBefore;
    choose(c.line, c.entry);
    for (std::size_t line = 0; line < c.firstSix.size(); ++line)
      EXPECT_EQ(PrgLst[line], c.firstSix[line]) << c.entry << " line " << line;
    EXPECT_EQ(Calculator::prgLine, c.line);
    EXPECT_EQ(PrgLst[999], c.lastAfter) << c.entry;
  }
  EXPECT_EQ(PrgLst[998], "31"); // the last delete moved line 999 down
}

TEST_F(ProgramListTest, InsertLineRefusesWhenTheLastLineHoldsAStep) {
  PrgLst[999] = "31";
  const auto program = PrgLst;
  choose(2, "Insert Line");
  EXPECT_EQ(PrgLst, program);
  EXPECT_EQ(services.sounds, std::vector{EngineServices::Sound::Error});
  choose(999, "Insert Line");
  EXPECT_EQ(PrgLst[999], "31");
  PrgLst[999].clear();
  choose(5, "Insert Line");
  EXPECT_EQ(PrgLst[6], "5");
}

TEST_F(ProgramListTest, LastLineCommandsOnlyEmptyIt) {
  for (const char* entry : {"Delete Line", "Clear Line"}) {
    PrgLst[999] = "31";
    Calculator::prgLine = 0;
    choose(999, entry);
    EXPECT_EQ(PrgLst[999], "") << entry;
    EXPECT_EQ(PrgLst[998], "") << entry;
  }
}

TEST_F(ProgramListTest, ResetProgramWritesTheCurrentModeMarker) {
  for (const bool algebraic : {false, true}) {
    Settings_Vars::bALG = algebraic;
    Calculator::prgLine = 0;
    choose(4, "Reset Program");
    EXPECT_EQ(PrgLst[0], algebraic ? "42|26" : "42|16");
    EXPECT_EQ(PrgLst[1], "");
    EXPECT_EQ(Calculator::prgLine, 0);
    EXPECT_EQ(cell(panel->lbPrg(), 0, 1), algebraic ? "ALG" : "RPN");
  }
}

// In program mode the click draws dspLine through dspNumber. The display starts with the clicked
// line number, "+003,". With printing on, the tape gains two lines.
TEST_F(ProgramListTest, InProgramModeAClickShowsAndPrintsTheClickedLine) {
  Calculator::bPrgMode = true;
  Global_Variables::bPrint = true;
  choose(3, "");
  EXPECT_EQ(services.drawn.front(), Calculator::dspLine);
  EXPECT_EQ(Calculator::dspLine.substr(0, 5), "+003,");
  EXPECT_EQ(services.tape.size(), 2U); // the click's display and the ending of entry
  // The command's two further lines bring the tape to four.
  choose(5, "Clear Line");
  EXPECT_EQ(services.tape.size(), 4U); // the command's ending shows the now empty line: no print
}

TEST_F(ProgramListTest, AClickWhileAProgramRunsOnlyStopsIt) {
  Calculator::bPrgRun = true;
  Calculator::prgLine = 2;
  choose(4, "Clear Line");
  EXPECT_FALSE(Calculator::bPrgRun);
  EXPECT_EQ(Calculator::prgLine, 2);
  EXPECT_EQ(PrgLst[4], "4");
}

TEST_F(ProgramListTest, SaveFileProposesTheProgramSection) {
  std::vector<MemoryContainer::SaveChoice> saves;
  panel->setHooks({{}, {}, [&](const MemoryContainer::SaveChoice& c) { saves.push_back(c); }});
  choose(1, "Save File...");
  ASSERT_EQ(saves.size(), 1U);
  // A save from the program list proposes only the program section.
  EXPECT_EQ(saves[0], MemoryContainer::SaveChoice{.program = true});
}

} // namespace
