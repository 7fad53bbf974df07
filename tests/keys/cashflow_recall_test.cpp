/*
 * Exercises the recall of financial and cash-flow values through key-code lines pressed on the
 * engine fixture: the 12x and 12÷ recalls, CFo, CFj, Nj and the rate solved from a guess in X.
 * Each test sets engine globals (the stack Stk, the registers StoReg, FinData), presses keys, then
 * checks X and the levels above it, FinData, the printed tape and the error boxes that the
 * recording services collected. One parameter table runs the three plain recalls through three
 * stack situations. Another runs bad cash-flow indices through both indexed recalls.
 */
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/settings_vars.h"
#include "engine/stored_value.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"
#include "support/key_press.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Calculator::FinData;
using Calculator::Stk;
using Global_Methods::kOverflowResult;
using Tape = std::vector<RecordingServices::TapeLine>;

// Puts the flows -1000, 300, 400, 500 in R0..R3 and sets n to 3, the index of the last flow, so
// the CFj recall starts at R3 and counts down.
void setRisingFlows() {
  const std::vector<double> flows{-1000, 300, 400, 500};
  std::copy(flows.begin(), flows.end(), Calculator::StoReg.begin());
  FinData->N = 3;
}

// key is the key-code line pressed, expected the X it leaves, and keystroke and shown the tape
// line it prints.
struct RecallCase {
  const char* name;
  const char* key;
  double expected;
  const char* keystroke;
  const char* shown;
};

// Lets gtest name each case by its name field only.
void PrintTo(const RecallCase& c, std::ostream* os) { *os << c.name; }

class CashFlowRecallCases : public EngineTest, public ::testing::WithParamInterface<RecallCase> {
protected:
  // These values make the expected results checkable. [ 12x ] recalls n ÷ 12 = 36 ÷ 12 = 3, and [
  // 12÷ ] recalls i × 12 = 0.75 × 12 = 9. Printing is on so that every test here can check the
  // tape.
  void SetUp() override {
    EngineTest::SetUp();
    FinData->N = 36;
    FinData->xI = 0.75;
    Calculator::StoReg[0] = -1000;
    Global_Variables::bPrint = true;
  }
};

// A keyed 4 is still in entry, so the recall ends that number and lifts it to Y. n and i must not
// be changed by recalling them, and no key prefix may be left waiting.
TEST_P(CashFlowRecallCases, PushAFinishedNumberUp) {
  const auto& c = GetParam();
  press("4");
  press(c.key);
  EXPECT_DOUBLE_EQ(x(), c.expected);
  EXPECT_DOUBLE_EQ(Stk[2], 4);
  EXPECT_DOUBLE_EQ(FinData->N, 36);
  EXPECT_DOUBLE_EQ(FinData->xI, 0.75);
  // The keyed 4 is printed as its own line with an empty keystroke before the recall's line.
  EXPECT_EQ(services.tape, (Tape{{"", " 4.00"}, {c.keystroke, c.shown}}));
  EXPECT_TRUE(Calculator::keyPrefix.empty());
}

// The 36 after 4 leaves 4 in both X and Y with the lift disabled, so the recall overwrites X
// instead of pushing. Z stays 0.
TEST_P(CashFlowRecallCases, OverwriteXAfterEnter) {
  const auto& c = GetParam();
  press({"4", "36"});
  press(c.key);
  EXPECT_DOUBLE_EQ(x(), c.expected);
  EXPECT_DOUBLE_EQ(Stk[2], 4);
  EXPECT_DOUBLE_EQ(Stk[3], 0);
}

// In algebraic mode the recall replaces X even though the lift flag is set, so Y keeps 5 rather
// than receiving 4.
TEST_P(CashFlowRecallCases, OverwriteXInAlgebraicMode) {
  const auto& c = GetParam();
  Settings_Vars::bALG = true;
  Stk = {0, 4, 5, 6, 7};
  Calculator::bLift = true;
  press(c.key);
  EXPECT_DOUBLE_EQ(x(), c.expected);
  EXPECT_DOUBLE_EQ(Stk[2], 5);
}

INSTANTIATE_TEST_SUITE_P(CashFlowRecall, CashFlowRecallCases,
                         ::testing::Values(RecallCase{"years", "45|43|11", 3, "[ RCL ] [ 12x ] =", " 3.00"},
                                           RecallCase{"yearly_rate", "45|43|12", 9, "[ RCL ] [ 12÷ ] =", " 9.00"},
                                           RecallCase{"first_flow", "45|43|13", -1000,
                                                      "[ RCL ] [ CFo ] =", "-1,000.00"}),
                         CaseName());

// 12 × -9e99 is -1.08e101, beyond the range. The recall gives exactly the negated overflow value
// instead of the raw product.
TEST_F(EngineTest, RecallTwelveTimesTheRateKeepsTheOverflowValue) {
  Calculator::FinData->xI = -9e99;
  press("45|43|12");
  EXPECT_EQ(x(), -kOverflowResult);
}

// Each CFj recall gives R[n] and then decrements n, taking n through 3, 2, 1, 0, -1. The tape
// prints the index before the decrement.
TEST_F(EngineTest, RecallCfjWalksTheFlowsBackward) {
  Global_Variables::bPrint = true;
  setRisingFlows();
  for (const double flow : {500, 400, 300, -1000}) {
    press("45|43|14");
    EXPECT_DOUBLE_EQ(x(), flow);
  }
  EXPECT_DOUBLE_EQ(FinData->N, -1);
  // Four recalls with the lift enabled push the first one, 500, up to T.
  EXPECT_DOUBLE_EQ(Stk[4], 500); // each recall lifted the stack
  EXPECT_EQ(services.tape, (Tape{{"[ RCL ] CFj[ 03 ] =", " 500.00"},
                                 {"[ RCL ] CFj[ 02 ] =", " 400.00"},
                                 {"[ RCL ] CFj[ 01 ] =", " 300.00"},
                                 {"[ RCL ] CFj[ 00 ] =", "-1,000.00"}}));
  // A fifth recall with n = -1 is refused. X keeps the last flow and n is not moved further.
  press("45|43|14");
  EXPECT_EQ(services.errorBoxes, (std::vector<std::string>{"ERROR:'CFj' invalid argument\nNegative Cash Flow Index. "
                                                           "'n' < 0"}));
  EXPECT_DOUBLE_EQ(x(), -1000);
  EXPECT_DOUBLE_EQ(FinData->N, -1);
}

// Nj reads Nj[n] at the current index. Unlike CFj, it leaves n unchanged.
TEST_F(EngineTest, RecallNjLeavesTheIndex) {
  Global_Variables::bPrint = true;
  setRisingFlows();
  FinData->N = 12;
  Calculator::Nj[12] = 4;
  press("45|43|15");
  EXPECT_DOUBLE_EQ(x(), 4);
  EXPECT_DOUBLE_EQ(FinData->N, 12);
  EXPECT_EQ(services.tape, (Tape{{"[ RCL ] Nj[ 12 ] =", " 4.00"}}));
}

// n is stored in FinData before the recall, and detail is the second line of the error box.
struct IndexError {
  const char* name;
  double n;
  const char* detail;
};

void PrintTo(const IndexError& c, std::ostream* os) { *os << c.name; }

class IndexErrors : public EngineTest, public ::testing::WithParamInterface<IndexError> {};

// For CFj (14) and then Nj (15), a bad n must leave the keyed 7 in X with no lift and n unchanged.
// It must also end number entry. ResetEngine clears the state between the two keys.
TEST_P(IndexErrors, EndTheEntryAndChangeNothing) {
  const auto& c = GetParam();
  for (const std::string key : {"14", "15"}) {
    ResetEngine();
    FinData->N = c.n;
    press("7");
    press("45|43|" + key);
    const std::string title = key == "14" ? "ERROR:'CFj' invalid argument" : "ERROR:'Nj' invalid argument";
    // The ASSERT stops the iteration before back() could be called on an empty vector.
    ASSERT_FALSE(services.errorBoxes.empty());
    EXPECT_EQ(services.errorBoxes.back(), title + "\n" + c.detail);
    EXPECT_DOUBLE_EQ(x(), 7);
    EXPECT_DOUBLE_EQ(Stk[2], 0);
    EXPECT_DOUBLE_EQ(FinData->N, c.n);
    EXPECT_FALSE(Calculator::bEdit);
  }
}

INSTANTIATE_TEST_SUITE_P(CashFlowRecall, IndexErrors,
                         ::testing::Values(IndexError{"negative", -3, "Negative Cash Flow Index. 'n' < 0"},
                                           IndexError{"negative_fraction", -0.5, "Non-integer Cash Flow Index 'n'"},
                                           IndexError{"fraction", 2.5, "Non-integer Cash Flow Index 'n'"},
                                           IndexError{"past_99", 100, "Cash Flow Index Overflow. 'n' > 99."},
                                           IndexError{"fraction_past_99", 100.5,
                                                      "Cash Flow Index Overflow. 'n' > 99."}),
                         CaseName());

// With an error already flagged, CFj shows its own title over the earlier text. It recalls
// nothing, so n stays 3 and X stays 0.
TEST_F(EngineTest, RecallCfjStopsOnAPendingError) {
  setRisingFlows();
  Global_Variables::bError = true;
  Global_Variables::errTitle = "ERROR: earlier";
  Global_Variables::errText = "kept";
  press("45|43|14");
  EXPECT_EQ(services.errorBoxes.back(), "ERROR:'CFj' invalid argument\nkept");
  EXPECT_DOUBLE_EQ(FinData->N, 3);
  EXPECT_DOUBLE_EQ(x(), 0);
}

// The keyed 10 is the guess in percent. The solved rate of -1000, 300, 400, 500 (about 8.8963)
// goes to both X and i, and the guess lifts to Y. The tape prints the guess, then the seed line
// with an empty value.
TEST_F(EngineTest, RecallRsSolvesFromTheGuessInX) {
  Global_Variables::bPrint = true;
  setRisingFlows();
  press({"1", "0", "45|43|31"});
  EXPECT_NEAR(x(), 8.8963, 5e-5);
  EXPECT_DOUBLE_EQ(FinData->xI, x());
  EXPECT_DOUBLE_EQ(Stk[2], 10);
  EXPECT_EQ(services.tape, (Tape{{"", " 10.00"}, {"[ IRR seed ]", ""}}));
}

// The answer is the r where 60/(1+r) + 60/(1+r)² = 100, i.e. 13.0662386292 %. A start at 50 must
// converge to that same root.
TEST_F(EngineTest, RecallRsFromAFarGuessFindsTheSameRate) {
  const std::vector<double> flows{-100, 60, 60};
  std::copy(flows.begin(), flows.end(), Calculator::StoReg.begin());
  FinData->N = 2;
  press({"5", "0", "45|43|31"});
  EXPECT_DOUBLE_EQ(x(), 13.0662386292);
}

// With n = 0 the solve is refused with the NPV error. The guess stays in X and still in entry, i
// keeps 2, and the prefix 45|43 stays pending. The tape prints the error title between asterisks.
TEST_F(EngineTest, RecallRsRefusalKeepsTheGuessInEntry) {
  Global_Variables::bPrint = true;
  FinData->N = 0;
  FinData->xI = 2;
  press({"1", "0", "45|43|31"});
  EXPECT_EQ(services.errorBoxes.back(), "ERROR: 'NPV' calculation\nIllegal 'n'. Must be an integer in range 1...99");
  EXPECT_DOUBLE_EQ(x(), 10);
  EXPECT_DOUBLE_EQ(FinData->xI, 2);
  EXPECT_TRUE(Calculator::bEdit);
  EXPECT_EQ(Calculator::keyPrefix, "45|43");
  EXPECT_EQ(services.tape, (Tape{{"", " 10.00"}, {"*ERROR: 'NPV' calculation*", ""}}));
}

} // namespace
