/*
 * Tests CLX, backspace, Undo and the f-prefixed CLEAR keys by pressing key codes through the
 * EngineTest fixture. After each press the tests check X, the display, the printed tape, the flags
 * bUndo, bLift and bEdit, and UndoStack. A clearing key pushes records onto UndoStack and lights
 * bUndo. Undo replays those records only while bUndo is lit, and a key that ends number entry
 * turns it off. Program-mode tests write PrgLst and prgLine directly and enter program mode with
 * 42|31, which makes later keys edit program lines.
 */
#include "engine/calculator_state.h"
#include "engine/clearing_keys.h"
#include "engine/global_variables.h"
#include "engine/program_run.h"
#include "engine/settings_vars.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Calculator;
using Tape = std::vector<RecordingServices::TapeLine>;

// A code with a bar is a prefix key and the key it modifies, pressed as one line; the tests treat
// 43 as the g prefix.
constexpr const char* kClx = "35";
constexpr const char* kUndo = "43|10";
constexpr const char* kBackspace = "43|30";

class ClearingKeysTest : public EngineTest {
protected:
  // Printing makes the keys that print add lines to services.tape, which several tests compare
  // whole.
  void printing() { Global_Variables::bPrint = true; }

  // Distinct values in every place a clearing key touches.
  void fillMemory() {
    // Register k holds k + 0.5 and its count holds k + 2, so register 3 holds 3.5 with count 5. No
    // register then matches the 0 and count 1 that a clear leaves, and every restore shows.
    for (std::size_t k = 0; k < StoReg.size(); ++k) {
      StoReg[k] = 0.5 + static_cast<double>(k);
      Nj[k] = static_cast<std::int64_t>(k) + 2;
    }
    // X is Stk[1], here 1/3, whose two-decimal form 0.33 is what the Undo line after Clear REG
    // prints.
    Stk = {0.1, 1.0 / 3.0, -2, 3e-300, 4e300};
    // Each financial register is nonzero, so the clears can be seen zeroing it; Group is 12 so its
    // reset to 1 shows.
    FinData->N = 360;
    FinData->xI = 0.1;
    FinData->PV = -1e5;
    FinData->PMT = 877.57;
    FinData->FV = 1;
    FinData->Group = 12;
  }
};

TEST_F(ClearingKeysTest, UndoBringsBackWhatClxCleared) {
  printing();
  // After CLX, X is 0 and its old 5 is recorded. bLift is off, so the next number replaces X
  // rather than pushing it, and keyPrefix still holds the CLX code.
  press({"5", kClx});
  EXPECT_EQ(x(), 0);
  EXPECT_TRUE(bUndo);
  EXPECT_EQ(keyPrefix, "35");
  EXPECT_FALSE(bLift);
  press(kUndo);
  EXPECT_EQ(x(), 5);
  EXPECT_FALSE(bUndo);
  EXPECT_EQ(display(), " 5.00      ");
  // Each tape line pairs the key's label with X after that key: 0 after CLX, 5 after Undo.
  EXPECT_EQ(services.tape, (Tape{{"[ CLX ] ", " 0.00"}, {"[ Undo ]", " 5.00"}}));
}

TEST_F(ClearingKeysTest, ClxTwiceInARowForgetsTheRecord) {
  // A pending operation is seeded to show that the second CLX also empties OpStack.
  OpStack = {"+2.0E+00", "40"};
  // A second CLX in a row discards the first one's records and turns bUndo off, so the Undo after
  // it restores nothing.
  press({"5", kClx, kClx});
  EXPECT_TRUE(UndoStack.empty());
  EXPECT_TRUE(OpStack.empty());
  EXPECT_FALSE(bUndo);
  EXPECT_FALSE(bLift);
  press(kUndo);
  EXPECT_EQ(x(), 0);
  press(kClx); // a third CLX records again
  // The record names stack position 1 and the value it held before the clear, here 0.
  EXPECT_EQ(UndoStack, (std::vector<std::string>{"STK|1|0"}));
  EXPECT_TRUE(bUndo);
}

// While the indicator is lit only number entry came after the clearing key:
// Undo replays the records and takes the keyed number back with them.
TEST_F(ClearingKeysTest, UndoActsExactlyWhileTheIndicatorIsLit) {
  // The 1 starts an entry but leaves bUndo lit, so Undo still restores the 5 and drops the keyed
  // 1.
  press({"5", kClx, "1"});
  EXPECT_TRUE(bUndo);
  press(kUndo);
  EXPECT_EQ(x(), 5);
  EXPECT_FALSE(bUndo);
  EXPECT_FALSE(bEdit);

  // A backspace inside an entry records the edit line as it stood; the 4 keyed after it does not
  // turn bUndo off.
  press({"1", "2", "3", kBackspace, "4"});
  EXPECT_TRUE(bUndo);
  press(kUndo); // the edit line before the backspace, still open
  EXPECT_EQ(editLine, "+123");
  EXPECT_EQ(x(), 123);
  EXPECT_TRUE(bEdit);
  EXPECT_FALSE(bUndo);
  press("5");
  EXPECT_EQ(editLine, "+1235");

  press({"5", kClx, "36"}); // a key that ends the entry turns the indicator off
  EXPECT_FALSE(bUndo);
  press(kUndo);
  EXPECT_EQ(x(), 0);
}

TEST_F(ClearingKeysTest, OldRecordsNeverOverwriteNewerData) {
  // The first Undo brings back 5, then 3 replaces it and 36 ends the entry. The second CLX records
  // 3, so its Undo restores 3 and not the older 5.
  press({"5", kClx, kUndo, "3", "36", kClx, kUndo});
  EXPECT_EQ(x(), 3); // the first CLX's record of 5 is gone
  // No record is left, so X stays 3.
  press(kUndo);
  EXPECT_EQ(x(), 3);
}

TEST_F(ClearingKeysTest, BackspacesAndUndosStepThroughTheEditLine) {
  printing();
  press({"1", "2", "3"});
  // Each backspace drops one digit and each Undo puts one back in reverse order. The entry stays
  // open throughout, and the steps print nothing and leave UndoStack empty.
  const std::vector<std::pair<const char*, const char*>> steps{
      {kBackspace, " 12.       "}, {kBackspace, " 1.        "}, {kBackspace, " 0.         "},
      {kUndo, " 1.        "},      {kUndo, " 12.       "},      {kUndo, " 123.      "},
  };
  for (const auto& [key, shown] : steps) {
    press(key);
    EXPECT_EQ(display(), shown) << key;
    EXPECT_TRUE(bEdit);
  }
  EXPECT_EQ(x(), 123);
  EXPECT_FALSE(bUndo);
  EXPECT_TRUE(UndoStack.empty());
  EXPECT_TRUE(services.tape.empty());
  press("4"); // the entry goes on
  EXPECT_EQ(editLine, "+1234");
}

TEST_F(ClearingKeysTest, BackspaceStepsThroughTheExponent) {
  // The keys build +1E-05. Backspace then removes the exponent digit (leaving 00), the exponent's
  // minus, the E and the mantissa digit, down to a lone sign whose value is 0.
  press({"1", "26", "5", "16"});
  for (const char* expected : {"+1E-00", "+1E+00", "+1", "+"}) {
    press(kBackspace);
    EXPECT_EQ(editLine, expected);
  }
  EXPECT_EQ(x(), 0);
  // +1.5E+12 loses its last exponent digit and the first shifts right, giving +1.5E+01 and X = 15.
  press({"1", "48", "5", "26", "1", "2"});
  press(kBackspace);
  EXPECT_EQ(editLine, "+1.5E+01");
  EXPECT_DOUBLE_EQ(x(), 15);
}

TEST_F(ClearingKeysTest, BackspaceOnALoneSignOrNoEntryActsAsClx) {
  // The first backspace leaves a lone sign. The second acts as CLX: it ends the entry, zeroes X
  // and lights bUndo.
  press({"8", kBackspace, kBackspace});
  EXPECT_EQ(x(), 0);
  EXPECT_FALSE(bEdit);
  EXPECT_TRUE(bUndo);
  // With the entry ended by 36, backspace clears X as CLX does and records the old 9.
  press({"9", "36", kBackspace});
  EXPECT_EQ(x(), 0);
  EXPECT_EQ(UndoStack, (std::vector<std::string>{"STK|1|9"}));
  EXPECT_TRUE(keyPrefix.empty()); // the key handler drops the g
}

TEST_F(ClearingKeysTest, ClearRegAndUndoRestoreRegistersStackAndFinancialRegisters) {
  printing();
  fillMemory();
  const auto regs = StoReg;
  const auto counts = Nj;
  const auto stack = Stk;
  press("42|35");
  // Every register is zeroed with count 1, the stack takes its default value and the f prefix is
  // used up.
  EXPECT_EQ(UndoStack.size(), 110u);
  for (std::size_t k = 0; k < StoReg.size(); ++k)
    ASSERT_TRUE(StoReg[k] == 0 && Nj[k] == 1) << k;
  EXPECT_EQ(Stk, (decltype(Stk){}));
  EXPECT_EQ(FinData->PV, 0);
  EXPECT_EQ(FinData->Group, 1);
  EXPECT_TRUE(keyPrefix.empty());
  press(kUndo);
  EXPECT_EQ(StoReg, regs);
  EXPECT_EQ(Nj, counts);
  EXPECT_EQ(Stk, stack);
  EXPECT_EQ(FinData->N, 360);
  EXPECT_EQ(FinData->xI, 0.1);
  EXPECT_EQ(FinData->PV, -1e5);
  EXPECT_EQ(FinData->PMT, 877.57);
  EXPECT_EQ(FinData->FV, 1);
  EXPECT_EQ(FinData->Group, 1); // the group size is not a register
  // The Undo line prints the restored X, which is 1/3 at two decimals.
  EXPECT_EQ(services.tape, (Tape{{"Clear [ REG ]", " 0.00"}, {"[ Undo ]", " 0.33"}}));
}

TEST_F(ClearingKeysTest, ClearSumTouchesOnlyTheStatisticsRegistersAndTheStack) {
  printing();
  fillMemory();
  const auto regs = StoReg;
  const auto stack = Stk;
  press("42|32");
  // Clear Σ zeroes registers 1 to 6 with count 1 and leaves registers 0 and 7 alone.
  EXPECT_EQ(StoReg[0], regs[0]);
  EXPECT_EQ(StoReg[7], regs[7]);
  for (std::size_t k = 1; k <= 6; ++k)
    EXPECT_TRUE(StoReg[k] == 0 && Nj[k] == 1) << k;
  // Stk[0] keeps its value while positions 1 to 4 are zeroed.
  EXPECT_EQ(Stk, (decltype(Stk){stack[0], 0, 0, 0, 0}));
  EXPECT_EQ(UndoStack.size(), 10u);
  press(kUndo);
  EXPECT_EQ(StoReg, regs);
  EXPECT_EQ(Stk, stack);
  EXPECT_EQ(services.tape.front(), (RecordingServices::TapeLine{"Clear [ ∑ ]", " 0.00"}));
}

TEST_F(ClearingKeysTest, ClearFinPrintsTheKeyedNumberAndKeepsTheStack) {
  printing();
  fillMemory();
  // The keyed 42 is printed on its own line before the Clear FIN line, and X stays 42 while N goes
  // to 0.
  press({"4", "2", "42|34"});
  EXPECT_EQ(x(), 42);
  EXPECT_EQ(FinData->N, 0);
  EXPECT_EQ(services.tape, (Tape{{"", " 42.00"}, {"Clear [ FIN ]", ""}}));
  press(kUndo);
  EXPECT_EQ(FinData->N, 360);
  EXPECT_EQ(FinData->PMT, 877.57);
}

TEST_F(ClearingKeysTest, ClxAfterAClearKeyJoinsItsRecords) {
  // CLX right after Clear Σ adds its record to those of the clear, so one Undo replays both.
  press({"9", "42|32", kClx, kUndo});
  EXPECT_EQ(x(), 9); // the CLX record, then the older one of CLEAR ∑
  press({"9", "42|32", "5", kClx, kUndo});
  EXPECT_EQ(x(), 9); // a number keyed in between is undone with them
}

// The f before the second clearing key replaces any mark, keyed or on a
// program line: the second run records the zeros the first one left.
TEST_F(ClearingKeysTest, ClearKeyTwiceInAProgramRecordsAsKeyedTwice) {
  // For Clear Σ, Clear FIN and Clear REG, pressing the key twice gives the reference UndoStack.
  for (const char* line : {"42|32", "42|34", "42|35"}) {
    fillMemory();
    press({line, line});
    const auto keyed = UndoStack;
    fillMemory();
    // A pending operation and bPending are set first, to check that the run empties OpStack but
    // leaves bPending on.
    OpStack = {"+1.0E+00", "20"};
    bPending = true;
    PrgLst[1] = PrgLst[2] = line;
    prgLine = 1;
    ExecuteCommand();
    ExecuteCommand();
    EXPECT_EQ(UndoStack, keyed) << line;
    EXPECT_TRUE(bUndo) << line;
    EXPECT_TRUE(OpStack.empty()) << line;
    EXPECT_TRUE(bPending) << line;
  }
}

TEST_F(ClearingKeysTest, ClearPrgmAndUndoRestoreEveryLine) {
  printing();
  PrgLst[0] = "42|26"; // keyed in algebraic mode
  PrgLst[1] = "43|33|012";
  PrgLst[2] = "44|40|3";
  PrgLst[999] = "36";
  const auto program = PrgLst;
  press("42|31");
  prgLine = 2;
  press("42|33");
  EXPECT_EQ(PrgLst[0], "42|16");
  EXPECT_EQ(PrgLst[1], "");
  EXPECT_EQ(PrgLst[999], "");
  EXPECT_EQ(prgLine, 0);
  EXPECT_TRUE(bUndo);
  EXPECT_EQ(UndoStack.size(), 4u);
  press(kUndo);
  EXPECT_EQ(PrgLst, program);
  EXPECT_EQ(services.tape.at(1), (RecordingServices::TapeLine{"Clear [ PRGM ]", ""}));
}

TEST_F(ClearingKeysTest, ClearPrgmOutsideProgramModeOnlyResetsThePointer) {
  PrgLst[1] = "40";
  prgLine = 1;
  // Outside program mode the lines stay and nothing is recorded; only prgLine goes to 0.
  press("42|33");
  EXPECT_EQ(PrgLst[1], "40");
  EXPECT_EQ(prgLine, 0);
  EXPECT_FALSE(bUndo);
}

TEST_F(ClearingKeysTest, UndoOnAnEmptyListEndsTheEntry) {
  printing();
  // With nothing recorded, Undo still ends the entry of 6 and prints an Undo line.
  press({"6", kUndo});
  EXPECT_FALSE(bEdit);
  EXPECT_FALSE(bUndo);
  EXPECT_EQ(x(), 6);
  EXPECT_EQ(services.tape, (Tape{{"[ Undo ]", " 6.00"}}));
}

TEST_F(ClearingKeysTest, BackspaceInProgramModeDeletesTheLine) {
  for (std::size_t k = 1; k <= 3; ++k)
    PrgLst[k] = std::to_string(k);
  PrgLst[999] = "9";
  press("42|31");
  prgLine = 2;
  press(kBackspace);
  EXPECT_EQ(PrgLst[1], "1");
  EXPECT_EQ(PrgLst[2], "3");
  EXPECT_EQ(PrgLst[3], "");
  EXPECT_EQ(PrgLst[998], "9");
  EXPECT_EQ(PrgLst[999], "");
  EXPECT_EQ(prgLine, 2);
  EXPECT_EQ(display(), "+002,      3");
  EXPECT_TRUE(UndoStack.empty());
  prgLine = 0;
  press(kBackspace); // the mode marker is never deleted
  EXPECT_EQ(PrgLst[0], "42|16");
  EXPECT_EQ(PrgLst[1], "1");
  // A pointer past the last line is reset to 0 and nothing is deleted.
  prgLine = 1000;
  press(kBackspace);
  EXPECT_EQ(prgLine, 0);
  EXPECT_EQ(PrgLst[1], "1");
}

TEST_F(ClearingKeysTest, DelDigitSwapsClxAndBackspace) {
  // With bDelDigit on, CLX deletes a digit and g ← clears X, the reverse of the usual roles.
  Settings_Vars::bDelDigit = true;
  press({"1", "2", kClx}); // the CLX key deletes the last digit
  EXPECT_EQ(editLine, "+1");
  press(kBackspace); // g ← clears X
  EXPECT_EQ(x(), 0);
  EXPECT_FALSE(bEdit);
  press("42|31");
  press({kClx, kBackspace}); // in program mode both store CLX
  EXPECT_EQ(PrgLst[1], "35");
  EXPECT_EQ(PrgLst[2], "35");
  Settings_Vars::bDelDigit = false;
  // With the setting off, DelDigitLine returns each key unchanged.
  EXPECT_EQ(DelDigitLine(kClx), kClx);
  EXPECT_EQ(DelDigitLine(kBackspace), kBackspace);
}

} // namespace
