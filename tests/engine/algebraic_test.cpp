/*
 * Tests the engine's algebraic mode by pressing keys through the engine fixture, then checking X,
 * the stack, the pending flag, the operation stack, the tape and any error boxes. Keys are named
 * by strings such as "40", or "43|44" for two keys pressed in turn. Two parameter tables cover
 * chain results and chain errors. Single tests cover the tape, stack lift, overflow, NaN,
 * switching between RPN and ALG while a chain waits, and parentheses stored in a program.
 */
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/number_format.h"
#include "engine/settings_vars.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"
#include "support/key_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Calculator::Stk;
using Tape = std::vector<RecordingServices::TapeLine>;

class AlgebraicMode : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // This runs after the base setup, so every test starts in algebraic mode. The program test
    // calls SetUp again between its two runs to get this state back.
    Settings_Vars::bALG = true;
  }
  // Keys are pressed in order. Each one is handled before the next, just as a person would key
  // them.
  void pressAll(const std::vector<const char*>& keys) {
    for (const char* key : keys)
      press(key);
  }
};

// Key names for the tables.
constexpr const char* kPlus = "40";
constexpr const char* kMinus = "30";
constexpr const char* kTimes = "20";
constexpr const char* kDivide = "10";
constexpr const char* kPower = "21";
constexpr const char* kEquals = "36";
// The program test's face-key codes show "(" as 43 then 44, and ")" as 43 then 45.
constexpr const char* kOpen = "43|44";
constexpr const char* kClose = "43|45";
constexpr const char* kPoint = "48";
constexpr const char* kChs = "16";

// x is X after the keys. pending says whether an operation still waits; the test also requires
// OpStack to be non-empty exactly when it does.
struct ChainCase {
  const char* name;
  std::vector<const char*> keys;
  double x;
  bool pending;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ChainCases : public AlgebraicMode, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainCases, EvaluatesStrictlyLeftToRight) {
  const auto& c = GetParam();
  pressAll(c.keys);
  EXPECT_DOUBLE_EQ(x(), c.x);
  EXPECT_EQ(Calculator::bPending, c.pending);
  // The pending flag and the operation stack must agree, so a chain that ends with "=" leaves
  // nothing behind.
  EXPECT_EQ(Calculator::OpStack.empty(), !c.pending);
  EXPECT_TRUE(services.errorBoxes.empty());
}

// The chain has no precedence: 2 + 3 × 4 = gives 20 (2 + 3 is 5, then 5 × 4), not 14. A second
// operator replaces the first, so 2 + × 3 = is 6. A ")" with no open group ends the chain as "="
// would.
INSTANTIATE_TEST_SUITE_P(
    Alg, ChainCases,
    ::testing::Values(
        ChainCase{"no_precedence", {"2", kPlus, "3", kTimes, "4", kEquals}, 20, false},
        ChainCase{"operator_replaced", {"2", kPlus, kTimes, "3", kEquals}, 6, false},
        ChainCase{"function_ends_replacement", {"2", kPlus, "9", "43|21", kTimes, "3", kEquals}, 15, false},
        ChainCase{"running_result", {"2", kPlus, "3", kTimes}, 5, true},
        ChainCase{"subtract_divide", {"1", "0", kMinus, "4", kDivide, "2", kEquals}, 3, false},
        ChainCase{"power", {"2", kPower, "1", "0", kEquals}, 1024, false},
        ChainCase{"zero_to_zero", {"0", kPower, "0", kEquals}, 1, false},
        ChainCase{"group_after_operator", {"2", kTimes, kOpen, "3", kPlus, "4", kClose, kEquals}, 14, false},
        ChainCase{"group_first", {kOpen, "3", kPlus, "4", kClose, kTimes, "5", kEquals}, 35, false},
        ChainCase{
            "chain_goes_on_after_group", {"2", kTimes, kOpen, "3", kPlus, "4", kClose, kPlus, "1", kEquals}, 15, false},
        ChainCase{"group_of_one_number", {"2", kTimes, kOpen, "5", kClose, kEquals}, 10, false},
        ChainCase{"close_shows_group", {"2", kTimes, kOpen, "3", kPlus, "4", kClose}, 7, true},
        ChainCase{"nested_groups",
                  {"2", kMinus, kOpen, "1", "0", kMinus, kOpen, "3", kPlus, "4", kClose, kClose, kEquals},
                  -1,
                  false},
        ChainCase{"group_inside_group",
                  {"2", kTimes, kOpen, kOpen, "3", kPlus, "4", kClose, kTimes, "5", kClose, kEquals},
                  70,
                  false},
        ChainCase{"equals_closes_open_groups", {"2", kTimes, kOpen, "3", kPlus, "4", kEquals}, 14, false},
        ChainCase{"equals_with_nothing_pending", {"7", kEquals}, 7, false},
        ChainCase{"close_without_group", {"2", kPlus, "3", kClose}, 5, false}),
    CaseName());

// When × is pressed, the running result 5.00 goes on the tape before the operator line.
TEST_F(AlgebraicMode, TapeShowsKeyedNumbersOperatorsAndTheIntermediateResult) {
  Global_Variables::bPrint = true;
  pressAll({"2", kPlus, "3", kTimes, "4", kEquals});
  EXPECT_EQ(
      services.tape,
      (Tape{
          {"", " 2.00"}, {"[ + ]", ""}, {"", " 3.00"}, {"", " 5.00"}, {"[ x ]", ""}, {"", " 4.00"}, {"=", " 20.00"}}));
}

TEST_F(AlgebraicMode, TapeOfTheParentheses) {
  Global_Variables::bPrint = true;
  pressAll({"2", kTimes, "9", kOpen, "3", kPlus, "4", kClose});
  EXPECT_EQ(services.tape, (Tape{{"", " 2.00"},
                                 {"[ x ]", ""},
                                 {"[ ( ] ", "("},
                                 {"", " 3.00"},
                                 {"[ + ]", ""},
                                 {"", " 4.00"},
                                 {"[ ) ] ", " 7.00"}}));
}

// After 7 =, keying 2 and then 3 does not lift the stack. The 7 stays in Stk[2], and Stk[0] holds
// the 2, which the test name calls last X.
TEST_F(AlgebraicMode, NumberAfterAnOperatorDoesNotLiftButSavesLastX) {
  pressAll({"7", kEquals, "2", kPlus, "3"});
  EXPECT_EQ(x(), 3);
  EXPECT_EQ(Stk[2], 7);
  EXPECT_EQ(Stk[0], 2);
}

struct ChainErrorCase {
  const char* name;
  std::vector<const char*> keys;
  const char* title;
  const char* detail;
  double x;
};

void PrintTo(const ChainErrorCase& c, std::ostream* os) { *os << c.name; }

class ChainErrorCases : public AlgebraicMode, public ::testing::WithParamInterface<ChainErrorCase> {};

TEST_P(ChainErrorCases, StopTheEvaluationAndStillPrintEquals) {
  const auto& c = GetParam();
  Global_Variables::bPrint = true;
  pressAll(c.keys);
  EXPECT_EQ(x(), c.x);
  // Exactly one error box is shown, with title and detail on separate lines.
  ASSERT_EQ(services.errorBoxes.size(), 1u);
  EXPECT_EQ(services.errorBoxes[0], std::string(c.title) + "\n" + c.detail);
  ASSERT_GE(services.tape.size(), 2u);
  // The tape's second-to-last line is "=" with X as Display formats it, so "=" is printed even
  // though the step failed.
  EXPECT_EQ(services.tape[services.tape.size() - 2], (RecordingServices::TapeLine{"=", Global_Methods::Display(c.x)}));
}

INSTANTIATE_TEST_SUITE_P(Alg, ChainErrorCases,
                         ::testing::Values(ChainErrorCase{"divide_by_zero",
                                                          {"5", kDivide, "0", kEquals},
                                                          "ERROR: Division Operation",
                                                          "Division by 0.0",
                                                          0},
                                           ChainErrorCase{"negative_to_fraction",
                                                          {"8", kChs, kPower, "0", kPoint, "5", kEquals},
                                                          "ERROR: Y^X Operation",
                                                          "Negative Number raised to Non-Integer.",
                                                          0.5},
                                           ChainErrorCase{"zero_to_negative",
                                                          {"0", kPower, "1", kChs, kEquals},
                                                          "ERROR: Y^X Operation",
                                                          "0.0 raised to Negative Number",
                                                          -1}),
                         CaseName());

// 5 ÷ 0 fails inside the group and X shows 0. The earlier 2 × is kept pending, so 4 = gives 2 × 4
// = 8.
TEST_F(AlgebraicMode, FailedStepKeepsTheOperationsBeforeIt) {
  pressAll({"2", kTimes, kOpen, "5", kDivide, "0", kEquals});
  EXPECT_EQ(x(), 0);
  EXPECT_TRUE(Calculator::bPending);
  pressAll({"4", kEquals});
  EXPECT_EQ(x(), 8);
  EXPECT_FALSE(Calculator::bPending);
}

// Stk[1] is set as the operand before each key. -1e300 × 1e300 and -1e99 × 1e99 both go past what
// can be shown, and both are stored as -9.999999999E+99.
TEST_F(AlgebraicMode, OverflowIsStoredAsTheLargestShownValue) {
  for (const double operand : {1e300, 1e99}) {
    Stk[1] = -operand;
    press(kTimes);
    Stk[1] = operand;
    press(kEquals);
    EXPECT_EQ(x(), -9.999999999E+99) << operand;
  }
}

// 0 × NaN raises the multiplication error, and the NaN stays in X.
TEST_F(AlgebraicMode, NotANumberIsRefusedAndXKept) {
  Stk[1] = 0;
  press(kTimes);
  Stk[1] = std::numeric_limits<double>::quiet_NaN();
  press(kEquals);
  EXPECT_TRUE(std::isnan(x()));
  ASSERT_EQ(services.errorBoxes.size(), 1u);
  EXPECT_EQ(services.errorBoxes[0], "ERROR: Multiplication Operation\nResult is not a number");
}

// "42|16" turns ALG off and "42|26" turns it back on, and each logs a mode line on the tape. The
// pending 2 + is kept through both switches, so = with 3 still in X gives 5.
TEST_F(AlgebraicMode, ModeKeysSwitchWithoutTouchingPendingOperations) {
  Global_Variables::bPrint = true;
  pressAll({"2", kPlus, "3", "42|16"});
  EXPECT_FALSE(Settings_Vars::bALG);
  EXPECT_TRUE(Calculator::bPending);
  EXPECT_EQ(services.tape.back(), (RecordingServices::TapeLine{"[ RPN ] Mode", ""}));
  press("42|26");
  EXPECT_TRUE(Settings_Vars::bALG);
  EXPECT_EQ(services.tape.back(), (RecordingServices::TapeLine{"[ ALG ] Mode", ""}));
  press(kEquals);
  EXPECT_EQ(x(), 5);
}

TEST_F(AlgebraicMode, RpnModeOperatorsWorkOnTheStackWhileTheChainWaits) {
  // In RPN, "36" acts on the stack, so 3, 36, 4 × gives 12. The waiting 2 + chain keeps its two
  // OpStack entries.
  pressAll({"2", kPlus, "3", "42|16", "36", "4", kTimes});
  EXPECT_EQ(x(), 12);
  EXPECT_EQ(Calculator::OpStack.size(), 2u);
}

// A second "(" at the very start adds no marker, and stack lift is off.
TEST_F(AlgebraicMode, OpenParenthesisAtTheStartLeavesOneMarker) {
  pressAll({kOpen, kOpen});
  EXPECT_EQ(Calculator::OpStack, (std::vector<std::string>{"("}));
  EXPECT_TRUE(Calculator::bPending);
  EXPECT_FALSE(Calculator::bLift);
}

// ( 2 + 3 ) × ( 4 − 1 ) = STO 3 keyed into a program, by face keys and by
// key-code lines alike: the parentheses are program lines like every other
// key, so the run gives 15 (without them the chain would give 19).
TEST_F(AlgebraicMode, ParenthesesKeyedIntoAProgramAreStoredAndRun) {
  // The same program as key-code lines: ( 2 + 3 ) × ( 4 − 1 ) = STO 3.
  const std::vector<std::string> lines{kOpen, "2",    kPlus, "3",    kClose,  kTimes, kOpen,
                                       "4",   kMinus, "1",   kClose, kEquals, "44|3"};
  // The same program as face-key codes, pressed one code at a time, with 43 before the parenthesis
  // keys and 44 before 3 for STO.
  const std::vector<std::int64_t> faceKeys{43, 44, 2, 40, 3, 43, 45, 20, 43, 44, 4, 30, 1, 43, 45, 36, 44, 3};
  for (const bool byFaceKeys : {true, false}) {
    // SetUp is called again so the second run starts from a fresh state in ALG mode.
    SetUp();
    // "42|31" is pressed before keying and again before 31. The lines keyed in between are then
    // read back from PrgLst.
    press("42|31");
    if (byFaceKeys) {
      for (const std::int64_t code : faceKeys)
        KeyDriver::Press(code);
    } else {
      for (const auto& line : lines)
        press(line);
    }
    // The keyed lines are read from the second PrgLst entry onward, and both ways of keying must
    // give the same lines.
    const auto first = Calculator::PrgLst.begin() + 1;
    EXPECT_EQ(std::vector<std::string>(first, first + lines.size()), lines);
    press({"42|31", "31"});
    // With the groups, the run gives (2 + 3) × (4 − 1) = 15. Chained left to right without them,
    // it would give 19.
    EXPECT_EQ(Calculator::StoReg[3], 15) << (byFaceKeys ? "face keys" : "key-code lines");
  }
}

} // namespace
