// The financial and stack lists' clicks and commands.
#include "engine/stored_value.h"
#include "memory_panel_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>

#include <array>

namespace {

using Global_Methods::kOverflowResult;

// Seeds the stack and the financial registers with values that all differ, so each check can tell
// which slot a command touched.
class StackFinancialTest : public MemoryPanelTest {
protected:
  void SetUp() override {
    MemoryPanelTest::SetUp();
    Calculator::Stk = {9, 1, 2, 3, 4}; // last X 9, X 1, Y 2, Z 3, T 4
    TvmBrain& fin = *Calculator::FinData;
    fin.N = 30;
    fin.xI = 6;
    fin.PV = 100;
    fin.PMT = -5;
    fin.FV = 7;
  }
  // Sets the menu's pick, then clicks a stack row. Unselecting first matters, because a click on
  // the row that is already selected unselects it and opens no menu.
  void chooseStack(int row, const char* entry) {
    panel->lbStk().setSelectedRow(-1);
    answer = QString::fromUtf8(entry);
    panel->lbStk_CellClick(row, {});
  }
  void chooseFinancial(int row, const char* entry) {
    panel->lbFin().setSelectedRow(-1);
    answer = QString::fromUtf8(entry);
    panel->lbFin_CellClick(row, {});
  }
  // Returns N, I, PV, PMT and FV in the order of the financial list's rows 0 to 4.
  static std::array<double, 5> financial() {
    const TvmBrain& f = *Calculator::FinData;
    return {f.N, f.xI, f.PV, f.PMT, f.FV};
  }
};

TEST_F(StackFinancialTest, MenusListEveryEntry) {
  chooseStack(0, "");
  EXPECT_EQ(lastMenu(), (QStringList{"Copy", "Paste", "Clear", "-", QString::fromUtf8("\u2191Roll Up"),
                                     QString::fromUtf8("\u2193Roll Down"), "-", "Load File...", "Save File...", "-",
                                     "Reset Stack"}));
  chooseFinancial(0, "");
  EXPECT_EQ(lastMenu(), (QStringList{"Copy", "Paste", "Clear", "-", "x12", QString::fromUtf8("\u00f712"), "-",
                                     "Load File...", "Save File...", "-", "Reset Financial"}));
}

// X, Y, Z, T at 1, 2, 3, 4 roll up to 4, 1, 2, 3. Two rolls down then give 1, 2, 3, 4 and then 2,
// 3, 4, 1, while last X in slot 0 stays 9.
TEST_F(StackFinancialTest, RollsMoveTZYXAndLeaveLastX) {
  chooseStack(2, "\u2191Roll Up");
  EXPECT_EQ(Calculator::Stk, (decltype(Calculator::Stk){9, 4, 1, 2, 3}));
  chooseStack(2, "\u2193Roll Down");
  chooseStack(2, "\u2193Roll Down");
  EXPECT_EQ(Calculator::Stk, (decltype(Calculator::Stk){9, 2, 3, 4, 1}));
  // The list's rows run T, Z, Y, X, last X from the top, so row 0 shows T, which is now 1.
  EXPECT_EQ(cell(panel->lbStk(), 0, 1), " 1.00");
}

// Row 4 is last X on the stack list and FV on the financial list, and row 0 of the stack list is
// T.
TEST_F(StackFinancialTest, ValueCommandsActOnTheClickedRowOnly) {
  QApplication::clipboard()->setText("2.5");
  chooseStack(4, "Paste");
  EXPECT_EQ(Calculator::Stk, (decltype(Calculator::Stk){2.5, 1, 2, 3, 4}));
  chooseFinancial(4, "Paste");
  EXPECT_EQ(financial(), (std::array<double, 5>{30, 6, 100, -5, 2.5}));
  chooseFinancial(2, "Clear");
  EXPECT_EQ(financial(), (std::array<double, 5>{30, 6, 0, -5, 2.5}));
  chooseStack(0, "Clear");
  EXPECT_EQ(Calculator::Stk, (decltype(Calculator::Stk){2.5, 1, 2, 3, 0}));
}

// Y ends at 0 instead of the seeded 2, which shows that typing 5 after the clear lifted the stack
// even though lift was off before.
TEST_F(StackFinancialTest, ClearingXLeavesLiftOnSoTheNextNumberLifts) {
  Calculator::bLift = false;
  chooseStack(3, "Clear");
  EXPECT_EQ(Calculator::Stk[1], 0);
  EXPECT_EQ(cell(panel->lbStk(), 3, 0), QString::fromUtf8("X\u2191"));
  PressLine("5");
  EXPECT_EQ(Calculator::Stk[1], 5);
  EXPECT_EQ(Calculator::Stk[2], 0);
}

// German formatting writes a comma for the decimal point. The default locale is restored straight
// after the click, so no later check or test runs under it.
TEST_F(StackFinancialTest, CopyOfTheRateIsThePlainNumberWhateverTheLocale) {
  Calculator::FinData->xI = 5.25;
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  chooseFinancial(1, "Copy");
  QLocale::setDefault(before);
  EXPECT_EQ(QApplication::clipboard()->text(), "5.25");
  EXPECT_EQ(Calculator::FinData->xI, 5.25);
}

TEST_F(StackFinancialTest, TwelveConversionsChangeOnlyNAndIWhicheverRowWasClicked) {
  for (int row = 0; row < 5; ++row) {
    chooseFinancial(row, "x12");
    EXPECT_EQ(financial(), (std::array<double, 5>{360, 0.5, 100, -5, 7})) << row;
    chooseFinancial(row, "\u00f712");
    EXPECT_EQ(financial(), (std::array<double, 5>{30, 6, 100, -5, 7})) << row;
  }
  EXPECT_EQ(cell(panel->lbFin(), 1, 1), " 6.00%");

  // Beyond the display's range the product is the overflow value, as 12x and 12÷ on the keys give.
  Calculator::FinData->N = 9E99;
  // 9E99 times 12 is 1.08E101, which is beyond the display's range.
  chooseFinancial(0, "x12");
  EXPECT_EQ(Calculator::FinData->N, kOverflowResult);
  Calculator::FinData->xI = -9E99;
  chooseFinancial(0, "\u00f712");
  EXPECT_EQ(Calculator::FinData->xI, -kOverflowResult);
}

// Reset Financial zeroes the five registers and sets Group back to 1, but it leaves Begin and Odd
// set.
TEST_F(StackFinancialTest, ResetsClearTheirWholeList) {
  Calculator::FinData->Begin = true;
  Calculator::FinData->Odd = true;
  Calculator::FinData->Group = 12;
  chooseFinancial(3, "Reset Financial");
  EXPECT_EQ(financial(), (std::array<double, 5>{}));
  EXPECT_EQ(Calculator::FinData->Group, 1);
  EXPECT_TRUE(Calculator::FinData->Begin);
  EXPECT_TRUE(Calculator::FinData->Odd);
  chooseStack(1, "Reset Stack");
  EXPECT_EQ(Calculator::Stk, (decltype(Calculator::Stk){}));
}

TEST_F(StackFinancialTest, ClickOnTheSelectedRowUnselectsItAndOpensNoMenu) {
  for (MemoryListView* list : {&panel->lbStk(), &panel->lbFin()}) {
    offered.clear();
    const auto click = [&](int row) {
      if (list == &panel->lbStk())
        panel->lbStk_CellClick(row, {});
      else
        panel->lbFin_CellClick(row, {});
    };
    list->setSelectedRow(-1);
    answer = "";
    // The first click selects row 2 and opens a menu that picks nothing. The second click
    // unselects it without a menu, and the third selects it again and opens the second menu.
    click(2);
    click(2);
    EXPECT_EQ(list->selectedRow(), -1);
    EXPECT_EQ(offered.size(), 1U);
    click(2);
    EXPECT_EQ(list->selectedRow(), 2);
    EXPECT_EQ(offered.size(), 2U);
    // After a command the row stays selected.
    answer = "Clear";
    click(1);
    EXPECT_EQ(list->selectedRow(), 1);
  }
}

// With 4 being entered, dismissed menus on both lists keep the entry open and keep the clicked row
// selected.
TEST_F(StackFinancialTest, DismissingKeepsANumberInEntry) {
  PressLine("4");
  chooseStack(3, "");
  chooseFinancial(3, "");
  EXPECT_TRUE(Calculator::bEdit);
  EXPECT_EQ(panel->lbFin().selectedRow(), 3);
}

TEST_F(StackFinancialTest, SaveFileProposesOnlyTheListsOwnSection) {
  std::vector<MemoryContainer::SaveChoice> saves;
  int loads = 0;
  // The hooks go in the order focus, load, save.
  panel->setHooks({{}, [&] { ++loads; }, [&](const MemoryContainer::SaveChoice& c) { saves.push_back(c); }});
  chooseStack(0, "Save File...");
  chooseFinancial(0, "Save File...");
  chooseStack(0, "Load File...");
  ASSERT_EQ(saves.size(), 2U);
  EXPECT_EQ(saves[0], MemoryContainer::SaveChoice{.stack = true});
  EXPECT_EQ(saves[1], MemoryContainer::SaveChoice{.financial = true});
  EXPECT_EQ(loads, 1);
}

TEST_F(StackFinancialTest, EveryCommandGivesTheFocusBackAndRedraws) {
  int focusCalls = 0;
  panel->setHooks({[&] { ++focusCalls; }, {}, {}});
  const int updates = services.displayUpdates;
  chooseStack(3, "Copy");
  EXPECT_EQ(focusCalls, 1);
  EXPECT_EQ(services.displayUpdates, updates + 1);
}

} // namespace
