// What the four lists show for a given engine state.
#include "memory_panel_fixture.h"

#include "engine/settings_vars.h"

namespace {

using MemoryRowsTest = MemoryPanelTest;

TEST_F(MemoryRowsTest, ConstructionShowsNamesAndPlaceholdersUntilTheFirstRefresh) {
  MemoryContainer fresh;
  EXPECT_TRUE(fresh.isHidden());
  const QStringList stack{"T", "Z", "Y", "X", "Lst"}, financial{"n", "i%", "PV", "PMT", "FV"};
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(cell(fresh.lbStk(), row, 0), stack[row]);
    EXPECT_EQ(cell(fresh.lbFin(), row, 0), financial[row]);
    EXPECT_EQ(cell(fresh.lbStk(), row, 1), "+8,888,888,888,888.000");
  }
  EXPECT_EQ(fresh.lbReg().model()->rowCount(), 100);
  EXPECT_EQ(fresh.lbPrg().model()->rowCount(), 1000);
}

// The stack rows run in reverse of Stk: row 0 (T) shows Stk[4], row 3 (X) shows Stk[1] and row 4
// (Lst) shows Stk[0]. X gains an up arrow while lift is on. Only the X row is bold, in both
// columns.
TEST_F(MemoryRowsTest, StackRowsShowTZYXAndLastXWithTheLiftMark) {
  Calculator::Stk = {-0.5, 1234.5, 2, 3, 4};
  Calculator::bLift = true;
  panel->UpdValues();
  const QStringList values{" 4.00", " 3.00", " 2.00", " 1,234.50", "-0.50"};
  for (int row = 0; row < 5; ++row)
    EXPECT_EQ(cell(panel->lbStk(), row, 1), values[row]) << row;
  EXPECT_EQ(cell(panel->lbStk(), 3, 0), QString::fromUtf8("X\u2191"));
  Calculator::bLift = false;
  panel->UpdValues();
  EXPECT_EQ(cell(panel->lbStk(), 3, 0), "X");
  EXPECT_TRUE(panel->lbStk().model()->index(3, 0).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_TRUE(panel->lbStk().model()->index(3, 1).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(panel->lbStk().model()->index(2, 1).data(Qt::FontRole).value<QFont>().bold());
}

// SCI shows six decimals with an E exponent, and the rate row adds "%". Under FIX with a decimal
// comma and point grouping, -100000 shows as "-100.000,00".
TEST_F(MemoryRowsTest, FinancialRowsFollowTheNumberFormatAndMarkTheRate) {
  TvmBrain& fin = *Calculator::FinData;
  fin.N = 360;
  fin.xI = 12.5;
  fin.PV = -100000;
  fin.PMT = 1067.6;
  fin.FV = 0;
  Settings_Vars::fixMode = "SCI";
  panel->UpdValues();
  EXPECT_EQ(cell(panel->lbFin(), 0, 1), " 3.600000E+02");
  EXPECT_EQ(cell(panel->lbFin(), 1, 1), " 1.250000E+01%");
  Settings_Vars::fixMode = "FIX";
  Settings_Vars::decSep = ",";
  Settings_Vars::thSep = ".";
  panel->UpdValues();
  const QStringList values{" 360,00", " 12,50%", "-100.000,00", " 1.067,60", " 0,00"};
  for (int row = 0; row < 5; ++row)
    EXPECT_EQ(cell(panel->lbFin(), row, 1), values[row]) << row;
}

// The columns are register number, value and count. An untouched register shows count 1. A change
// to nDecs rewrites rows whose values stayed the same: register 0 goes to " 0.0000".
TEST_F(MemoryRowsTest, RegisterRowsShowNumberValueAndCount) {
  Calculator::StoReg[5] = 2.5;
  Calculator::Nj[5] = 12;
  Calculator::StoReg[99] = -1;
  panel->UpdValues();
  EXPECT_EQ(cell(panel->lbReg(), 5, 0), "5");
  EXPECT_EQ(cell(panel->lbReg(), 5, 1), " 2.50");
  EXPECT_EQ(cell(panel->lbReg(), 5, 2), "12");
  EXPECT_EQ(cell(panel->lbReg(), 0, 2), "1");
  EXPECT_EQ(cell(panel->lbReg(), 99, 0), "99");
  EXPECT_EQ(cell(panel->lbReg(), 99, 1), "-1.00");
  // A format change rewrites registers whose values did not change.
  Settings_Vars::nDecs = 4;
  panel->UpdValues();
  EXPECT_EQ(cell(panel->lbReg(), 0, 1), " 0.0000");
}

TEST_F(MemoryRowsTest, ProgramRowsShowKeyNamesAndNumberedCodes) {
  Calculator::PrgLst[7] = "42|11";
  Calculator::PrgLst[8] = "36";
  Calculator::PrgLst[9] = "43|33|012";
  panel->UpdValues();
  EXPECT_EQ(cell(panel->lbPrg(), 0, 0), "Logic Mode ->");
  EXPECT_EQ(cell(panel->lbPrg(), 0, 1), "RPN");
  EXPECT_EQ(cell(panel->lbPrg(), 7, 0), "[ f ] [ AMORT ]");
  EXPECT_EQ(cell(panel->lbPrg(), 7, 1), "007,   42  11");
  EXPECT_EQ(cell(panel->lbPrg(), 8, 0), "[ ENTER ]");
  EXPECT_EQ(cell(panel->lbPrg(), 9, 1).left(4), "009,");
  EXPECT_FALSE(cell(panel->lbPrg(), 9, 0).isEmpty());
  EXPECT_EQ(cell(panel->lbPrg(), 12, 0), "");
  EXPECT_EQ(cell(panel->lbPrg(), 12, 1), "012,");
  EXPECT_EQ(cell(panel->lbPrg(), 999, 1), "999,");

  // Algebraic mode names ENTER "=" even where the line did not change.
  Settings_Vars::bALG = true;
  Calculator::PrgLst[0] = "42|26";
  panel->UpdValues();
  EXPECT_EQ(cell(panel->lbPrg(), 0, 1), "ALG");
  EXPECT_EQ(cell(panel->lbPrg(), 8, 0), "[ = ]");

  // Any marker other than "42|26", including an empty or unknown one, reads as RPN.
  for (const char* marker : {"42|16", "", "junk"}) {
    Calculator::PrgLst[0] = marker;
    panel->UpdValues();
    EXPECT_EQ(cell(panel->lbPrg(), 0, 1), "RPN") << marker;
  }
  Calculator::PrgLst[7].clear();
  panel->UpdValues();
  EXPECT_EQ(cell(panel->lbPrg(), 7, 0), "");
  EXPECT_EQ(cell(panel->lbPrg(), 7, 1), "007,");
}

// A refresh with nothing changed emits no dataChanged. After one register changes, exactly one
// signal covers only row 42.
TEST_F(MemoryRowsTest, ARefreshReportsOnlyTheRowsThatChanged) {
  std::vector<std::pair<int, int>> reported;
  QObject::connect(panel->lbReg().model(), &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& from, const QModelIndex& to) {
                     reported.push_back({from.row(), to.row()});
                   });
  panel->UpdValues();
  EXPECT_TRUE(reported.empty());
  Calculator::StoReg[42] = 1;
  panel->UpdValues();
  ASSERT_EQ(reported.size(), 1U);
  EXPECT_EQ(reported[0], std::make_pair(42, 42));
}

// Showing the panel refreshes it without an UpdValues call, so a value changed while it was hidden
// appears once it is shown again.
TEST_F(MemoryRowsTest, ShowingThePanelRefreshesIt) {
  Calculator::StoReg[3] = 7;
  panel->show();
  EXPECT_EQ(cell(panel->lbReg(), 3, 1), " 7.00");
  panel->hide();
  Calculator::StoReg[3] = 8;
  panel->show();
  EXPECT_EQ(cell(panel->lbReg(), 3, 1), " 8.00");
}

} // namespace
