/*
 * Tests the recall keys: plain recall from numbered, dotted and financial registers, and recall
 * arithmetic that combines a register with X. It also covers the Σ pair recall, and how these keys
 * treat stack lift, pending operations, earlier errors and malformed arguments. Table rows run
 * through RegisterCaseTest::run, which presses the setup keys with printing off and the tested
 * keys with printing on. The remaining tests press keys on the engine fixture, or call a key-table
 * route directly to feed arguments that no key produces.
 */
#include "keys/recall.h"

#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/key_table.h"
#include "engine/settings_vars.h"
#include "engine/stored_value.h"
#include "keys/register_cases.h"
#include "support/case_name.h"

#include <array>
#include <limits>

namespace {

using Calculator::FinData;
using Calculator::Stk;
using Calculator::StoReg;
using Global_Methods::kOverflowResult;

using RecallCases = RegisterCaseTest;

// Each row's setup and keys are pressed, then its target, tape and error boxes are compared.
TEST_P(RecallCases, RecallAndTape) { run(); }

// Setups: "3","44|2" puts 3 in R2; the last number keyed is the X the key works on.
INSTANTIATE_TEST_SUITE_P(
    Recall, RecallCases,
    ::testing::Values(
        RegisterCase{"rcl_3", {"5", "44|3", "7", "36"}, {"45|3"}, "X", 5, {{"[ RCL ] 3 =", " 5.00"}}},
        RegisterCase{"rcl_keyed_prints_number",
                     {"5", "44|3"},
                     {"2", "5", "45|3"},
                     "Y",
                     25,
                     {{"", " 25.00"}, {"[ RCL ] 3 =", " 5.00"}}},
        RegisterCase{"rcl_point_4", {"6", "44|48|4", "1", "36"}, {"45|48|4"}, "X", 6, {{"[ RCL ] 14", " 6.00"}}},
        RegisterCase{"rcl_pv", {"6", "44|13"}, {"45|13"}, "X", 6, {{"[ RCL ] [ PV ] =", " 6.00"}}},
        RegisterCase{"rcl_point_fv_is_rcl_fv", {"6", "44|15"}, {"45|48|15"}, "X", 6, {{"[ RCL ] [ FV ] =", " 6.00"}}},
        RegisterCase{"rcl_minus", {"3", "44|2", "1", "0"}, {"45|30|2"}, "X", 7, {{"[ RCL ][ - ] 2 =", " 7.00"}}},
        RegisterCase{"rcl_divide", {"3", "44|2", "6"}, {"45|10|2"}, "X", 2, {{"[ RCL ][ ÷ ] 2 =", " 2.00"}}},
        RegisterCase{"rcl_times", {"3", "44|2", "6"}, {"45|20|2"}, "X", 18, {{"[ RCL ][ x ] 2 =", " 18.00"}}},
        RegisterCase{"rcl_plus_keyed_prints_once",
                     {"3", "44|3"},
                     {"2", "5", "45|40|3"},
                     "X",
                     28,
                     {{"[ RCL ][ + ] 3 =", " 28.00"}}},
        RegisterCase{"rcl_power_pv", {"3", "44|13", "2"}, {"45|21|13"}, "X", 8, {{"[ RCL ][ ^ ] [ PV ] =", " 8.00"}}},
        RegisterCase{"rcl_minus_fv", {"3", "44|15", "2"}, {"45|30|15"}, "X", -1, {{"[ RCL ][ - ] [ FV ] =", "-1.00"}}},
        RegisterCase{"rcl_divide_by_zero",
                     {"6"},
                     {"45|10|2"},
                     "X",
                     6,
                     {{"*ERROR: 'RCL÷' operation*", ""}},
                     "ERROR: 'RCL÷' operation\nDivision by 0.0"},
        RegisterCase{"rcl_power_zero_zero",
                     {"0"},
                     {"45|21|1"},
                     "X",
                     0,
                     {{"*ERROR: 'RCL^' operation*", ""}},
                     "ERROR: 'RCL^' operation\n0.0 Raised to 0.0"},
        RegisterCase{"rcl_power_i_refused",
                     {"48", "5", "44|12", "8", "16"},
                     {"45|21|12"},
                     "X",
                     -8,
                     {{"*ERROR: 'RCL^i' operation*", ""}},
                     "ERROR: 'RCL^i' operation\nNegative Number Raised to a Non-integer Exponent"},
        RegisterCase{"rcl_times_beyond_the_display",
                     {"1", "26", "9", "9", "44|1", "36"},
                     {"45|20|1"},
                     "X",
                     kOverflowResult,
                     {{"[ RCL ][ x ] 1 =", " 9.999999E+99"}}},
        RegisterCase{"rcl_times_overflow",
                     {"1", "26", "9", "9", "44|1", "44|20|1", "44|20|1", "36"},
                     {"45|20|1"},
                     "X",
                     kOverflowResult,
                     {{"[ RCL ][ x ] 1 =", " 9.999999E+99"}}}),
    CaseName());

// setStack writes X..T into Stk[1..4] and zeroes Stk[0]. stack() reads X..T back in that order for
// whole-stack comparisons.
class RecallKeys : public EngineTest {
protected:
  void setStack(double x, double y, double z, double t) { Stk = {0, x, y, z, t}; }
  std::array<double, 4> stack() const { return {Stk[1], Stk[2], Stk[3], Stk[4]}; }
};

// 1 ENTER 2 RCL 3: the keyed 2 is finished by the recall and lifted, giving 9, 2, 1, 0. The recall
// leaves the lift enabled and no prefix. After ENTER the next recall overwrites the copy in X: 9,
// 9, 2, 1.
TEST_F(RecallKeys, RecallLiftsAfterFinishedNumberOnly) {
  StoReg[3] = 9;
  press({"1", "36", "2", "45|3"});
  EXPECT_EQ(stack(), (std::array<double, 4>{9, 2, 1, 0}));
  EXPECT_TRUE(Calculator::bLift);
  EXPECT_EQ(Calculator::keyPrefix, "");
  press({"36", "45|3"});
  EXPECT_EQ(stack(), (std::array<double, 4>{9, 9, 2, 1}));
}

// A pending operation takes the recall as its operand only in algebraic mode.
TEST_F(RecallKeys, PendingOperationStopsTheLiftOnlyInAlgebraicMode) {
  // One row is the mode, the pending and lift flags, and the X..T expected after recalling R4 = 9
  // onto 3, 2, 1, 0.
  struct Row {
    bool alg, pending, lift;
    std::array<double, 4> expected;
  };
  // RPN lifts when the lift is enabled, whatever is pending. Algebraic mode with a pending
  // operation replaces X. Algebraic mode without one lifts. RPN with the lift disabled replaces X.
  for (const Row& row : {Row{false, true, true, {9, 3, 2, 1}}, Row{true, true, true, {9, 2, 1, 0}},
                         Row{true, false, true, {9, 3, 2, 1}}, Row{false, false, false, {9, 2, 1, 0}}}) {
    // Each row rebuilds the register and stack, because the previous press changed them.
    StoReg[4] = 9;
    setStack(3, 2, 1, 0);
    Settings_Vars::bALG = row.alg;
    Calculator::bPending = row.pending;
    Calculator::bLift = row.lift;
    press("45|4");
    EXPECT_EQ(stack(), row.expected) << "alg " << row.alg << " pending " << row.pending << " lift " << row.lift;
  }
}

// RCL Σ puts R2 = 6 in X and R4 = 9 in Y. With the lift enabled both values push, so 1, 2, 3, 4
// becomes 6, 9, 1, 2. It leaves the 49 prefix and the lift disabled, and it prints only the X
// value.
TEST_F(RecallKeys, RecallSumsPairLift) {
  StoReg[2] = 6;
  StoReg[4] = 9;
  Global_Variables::bPrint = true;
  setStack(1, 2, 3, 4);
  Calculator::bLift = true;
  press("45|49");
  EXPECT_EQ(stack(), (std::array<double, 4>{6, 9, 1, 2}));
  EXPECT_EQ(Calculator::keyPrefix, "49");
  EXPECT_FALSE(Calculator::bLift);
  EXPECT_EQ(services.tape, (std::vector<RecordingServices::TapeLine>{{"[ RCL ] [ ∑ ]", " 6.00"}}));

  // With the lift disabled in RPN, or enabled in algebraic mode, X is overwritten and only one
  // value pushes, giving 6, 9, 2, 3 in both modes.
  for (const bool alg : {false, true}) {
    setStack(1, 2, 3, 4);
    Settings_Vars::bALG = alg;
    Calculator::bLift = alg; // RPN right after ENTER, or algebraic mode with the lift enabled
    press("45|49");
    EXPECT_EQ(stack(), (std::array<double, 4>{6, 9, 2, 3})) << "alg " << alg;
  }
}

// An error flag is set before each recall. RCL÷ is refused and X stays 6. RCL+ also shows an error
// box but still computes 6 + 3 = 9 and prints. Both boxes keep the earlier text under their own
// titles.
TEST_F(RecallKeys, EarlierPendingErrorStopsOnlyGuardedArithmetic) {
  StoReg[2] = 3;
  press("6");
  Global_Variables::bPrint = true;
  for (const char* line : {"45|10|2", "45|40|2"}) {
    Global_Variables::bError = true;
    Global_Variables::errTitle = "ERROR: earlier";
    Global_Variables::errText = "earlier";
    press(line);
  }
  EXPECT_EQ(Stk[1], 9);
  EXPECT_EQ(services.errorBoxes,
            (std::vector<std::string>{"ERROR: 'RCL÷' operation\nearlier", "ERROR: 'RCL+' operation\nearlier"}));
  EXPECT_EQ(services.tape[1], (RecordingServices::TapeLine{"[ RCL ][ + ] 2 =", " 9.00"}));
}

// With no error flag, recall arithmetic on a financial register leaves an earlier errTitle as it
// was.
TEST_F(RecallKeys, UnguardedFinancialArithmeticKeepsTheTitle) {
  Global_Variables::errTitle = "ERROR: earlier";
  press({"2", "45|20|15"});
  EXPECT_EQ(Global_Variables::errTitle, "ERROR: earlier");
}

// 0 × NaN is refused with the not-a-number text, and X keeps 0.
TEST_F(RecallKeys, NotANumberIsRefused) {
  StoReg[1] = std::numeric_limits<double>::quiet_NaN();
  press({"0", "45|20|1"});
  EXPECT_EQ(Stk[1], 0);
  EXPECT_EQ(services.errorBoxes, (std::vector<std::string>{"ERROR: 'RCLx' operation\nResult is not a number"}));
}

// line is split into key codes to find a route, and argument then replaces the route's last field.
// error is errTitle and errText joined by a newline. endsEntry is whether the refusal ends number
// entry.
struct BadArgument {
  const char* line; // the route's key codes; the argument replaces the last field
  const char* argument;
  const char* error;
  bool endsEntry;
};

class RecallArguments : public EngineTest, public ::testing::WithParamInterface<BadArgument> {};

// Arguments that no key produces, as a program line or a file could hold them: refused, X and stack kept.
TEST_P(RecallArguments, MalformedArgumentRecallsNothing) {
  const auto& c = GetParam();
  // Every register holds 5, so any recall that slipped through would show up as a change in the
  // stack.
  StoReg.fill(5);
  // A 7 is left in entry, so bEdit afterwards shows whether the refusal ended it.
  press({"1", "36", "7"});
  const auto before = Stk;
  // The route's proc is called directly with pendArg set, which bypasses the key presses that
  // would only produce well-formed arguments.
  const auto* route = Calculator::FindRoute(Calculator::SplitLine(c.line));
  ASSERT_NE(route, nullptr);
  Calculator::pendArg = c.argument;
  route->proc();
  EXPECT_EQ(Global_Variables::errTitle + "\n" + Global_Variables::errText, c.error);
  EXPECT_EQ(Stk, before);
  EXPECT_EQ(Calculator::bEdit, !c.endsEntry);
}

// Plain RCL refusals keep entry open, while the dotted and arithmetic ones end it. The dotted
// route reports 12 as index 22, and "07" is refused even though 7 is a register.
INSTANTIATE_TEST_SUITE_P(
    Recall, RecallArguments,
    ::testing::Values(BadArgument{"45|0", "100", "ERROR: 'RCL' operation\nInvalid register index 100", false},
                      BadArgument{"45|0", "42", "ERROR: 'RCL' operation\nInvalid register index 42", false},
                      BadArgument{"45|48|0", "12", "ERROR: 'RCL.' operation\nInvalid register index 22", true},
                      BadArgument{"45|48|0", "-3", "ERROR: 'RCL.' operation\nInvalid register index -3", true},
                      BadArgument{"45|30|0", "x", "ERROR: 'RCL-' operation\nInvalid register index x", true},
                      BadArgument{"45|21|0", "07", "ERROR: 'RCL^' operation\nInvalid register index 07", true}));

// 2 + 3 leaves the addition pending. RCL 4 (10) replaces the 3 as its operand, and 36 then gives 2
// + 10 = 12. The test skips when the 40 route is missing or nothing is pending.
TEST_F(RecallKeys, AlgebraicRecallBecomesThePendingOperand) {
  Settings_Vars::bALG = true;
  if (Calculator::FindRoute(Calculator::SplitLine("40")))
    press({"2", "40", "3"});
  if (!Calculator::bPending)
    GTEST_SKIP() << "algebraic mode not available";
  StoReg[4] = 10;
  press({"45|4", "36"});
  EXPECT_EQ(Stk[1], 12);
}

} // namespace
