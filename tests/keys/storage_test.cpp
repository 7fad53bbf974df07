/*
 * Tests the storage keys: plain stores into numbered, decimal-point and financial registers, and
 * the arithmetic stores that combine a register with X. Each parameterized case keys its setup,
 * then the keys under test, then checks one register, the printed tape and, for a refused store,
 * the error box. The fixture tests cover lift after a store, STO EEX toggling the odd-period flag,
 * NaN in X, malformed program arguments sent straight to a route's proc, lines with no route, and
 * a store in algebraic mode.
 */
#include "keys/storage.h"

#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/key_table.h"
#include "engine/settings_vars.h"
#include "engine/stored_value.h"
#include "keys/register_cases.h"
#include "support/case_name.h"

#include <limits>

namespace {

using Calculator::FinData;
using Calculator::Stk;
using Calculator::StoReg;
using Global_Methods::kOverflowResult;

using StorageCases = RegisterCaseTest;

// In the cases below an arithmetic store combines the register with X and leaves X alone. In
// sto_divide, R3 holds 10 and X is 4, so R3 becomes 10 ÷ 4 = 2.5; sto_power gives 10^2 = 100. The
// point prefix adds ten to the register number, so 44|48|3 fills R13. A refused store, such as
// dividing by zero, leaves R3 at 10 and prints only the error line.
TEST_P(StorageCases, StoreAndTape) { run(); }

// Setups: "1","0","44|3" puts 10 in R3; the last number keyed is the X the key works on.
INSTANTIATE_TEST_SUITE_P(
    Store, StorageCases,
    ::testing::Values(
        RegisterCase{"sto_7", {"2", "48", "5"}, {"44|7"}, "R7", 2.5, {{"[ STO ] 7", " 2.50"}}},
        RegisterCase{"sto_keyed_prints_once", {}, {"2", "5", "44|3"}, "R3", 25, {{"[ STO ] 3", " 25.00"}}},
        RegisterCase{
            "sto_point_keyed", {}, {"1", "2", "48", "5", "44|48|3"}, "R13", 12.5, {{"", " 12.50"}, {"[ STO ] 13", ""}}},
        RegisterCase{"sto_point_finished", {"7", "36"}, {"44|48|0"}, "R10", 7, {{"[ STO ] 10", ""}}},
        // No key makes the line 44|10, but a program line read from a file can hold it.
        RegisterCase{"sto_register_ten_line", {"7", "36"}, {"44|10"}, "R10", 7, {{"[ STO ] 10", " 7.00"}}},
        RegisterCase{"sto_pv", {}, {"2", "44|13"}, "PV", 2, {{"[ STO ] [ PV ]", " 2.00"}}},
        RegisterCase{"sto_point_fv_is_sto_fv", {"4"}, {"44|48|15"}, "FV", 4, {{"[ STO ] [ FV ]", " 4.00"}}},
        RegisterCase{"sto_minus", {"1", "0", "44|3", "4"}, {"44|30|3"}, "R3", 6, {{"[ STO ][ - ] 3", " 4.00"}}},
        RegisterCase{"sto_divide", {"1", "0", "44|3", "4"}, {"44|10|3"}, "R3", 2.5, {{"[ STO ][ ÷ ] 03", " 4.00"}}},
        RegisterCase{"sto_times", {"1", "0", "44|3", "4"}, {"44|20|3"}, "R3", 40, {{"[ STO ][ x ] 3", " 4.00"}}},
        RegisterCase{"sto_power", {"1", "0", "44|3", "2"}, {"44|21|3"}, "R3", 100, {{"[ STO ][ ^ ] 3", " 2.00"}}},
        RegisterCase{"sto_plus", {"1", "0", "44|3", "4"}, {"44|40|3"}, "R3", 14, {{"[ STO ][ + ] 3", " 4.00"}}},
        RegisterCase{"sto_times_zero", {"5", "44|4", "0"}, {"44|20|4"}, "R4", 0, {{"[ STO ][ x ] 4", " 0.00"}}},
        RegisterCase{"sto_plus_zero", {"5", "44|4", "0"}, {"44|40|4"}, "R4", 5, {{"[ STO ][ + ] 4", " 0.00"}}},
        RegisterCase{"sto_divide_by_zero",
                     {"1", "0", "44|3"},
                     {"0", "44|10|3"},
                     "R3",
                     10,
                     {{"*ERROR: 'STO÷' operation*", ""}},
                     "ERROR: 'STO÷' operation\n'STO÷' with stack-X = 0.0"},
        RegisterCase{"sto_power_zero_zero",
                     {"0"},
                     {"44|21|2"},
                     "R2",
                     0,
                     {{"*ERROR: 'STO^' operation*", ""}},
                     "ERROR: 'STO^' operation\n0.0 Raised to 0.0"},
        RegisterCase{"sto_power_overflow_keeps_sign",
                     {"1", "26", "9", "9", "44|1"},
                     {"44|21|1"},
                     "R1",
                     kOverflowResult,
                     {{"[ STO ][ ^ ] 1", " 1.000000E+99"}}},
        RegisterCase{"sto_times_beyond_the_display",
                     {"1", "26", "9", "9", "44|1"},
                     {"44|20|1"},
                     "R1",
                     kOverflowResult,
                     {{"[ STO ][ x ] 1", " 1.000000E+99"}}},
        RegisterCase{"sto_plus_n_beyond_the_display",
                     {"6", "26", "9", "9", "44|11"},
                     {"44|40|11"},
                     "n",
                     kOverflowResult,
                     {{"[ STO ][ + ] [ n ]", " 6.000000E+99"}}},
        RegisterCase{
            "sto_divide_pv", {"5", "44|13", "3"}, {"44|10|13"}, "PV", 5.0 / 3, {{"[ STO ][ ÷ ] [ PV ]", " 3.00"}}},
        RegisterCase{"sto_divide_pv_by_zero",
                     {"5", "44|13"},
                     {"0", "44|10|13"},
                     "PV",
                     5,
                     {{"*ERROR: 'STO÷PV' operation*", ""}},
                     "ERROR: 'STO÷PV' operation\nDivision by 0.0"},
        RegisterCase{"sto_power_n_refused",
                     {"8", "16", "44|11", "48", "5"},
                     {"44|21|11"},
                     "n",
                     -8,
                     {{"*ERROR: 'STO^n' operation*", ""}},
                     "ERROR: 'STO^n' operation\nNegative Number Raised to a Non-integer Exponent"},
        RegisterCase{"sto_plus_n_twice",
                     {"3", "44|11", "1"},
                     {"44|40|11", "44|40|11"},
                     "n",
                     5,
                     {{"[ STO ][ + ] [ n ]", " 1.00"}, {"[ STO ][ + ] [ n ]", " 1.00"}}},
        RegisterCase{
            "sto_minus_pmt", {"3", "44|14", "1"}, {"44|30|14"}, "PMT", 2, {{"[ STO ][ - ] [ PMT ]", " 1.00"}}}),
    CaseName());

// Unparameterized tests that drive the engine through press and inspect globals and the recorded
// services directly.
class StorageKeys : public EngineTest {};

TEST_F(StorageKeys, StoreLeavesStackAndEnablesLift) {
  // The setup keys 1, then 36, then 2.5, so the stack holds X = 2.5 and Y = 1 when the store runs.
  press({"1", "36", "2", "48", "5", "44|7"});
  EXPECT_EQ(Stk[1], 2.5);
  EXPECT_EQ(Stk[2], 1);
  // The store leaves lift on, and the empty keyPrefix shows the 44 prefix was consumed rather than
  // left pending.
  EXPECT_TRUE(Calculator::bLift);
  EXPECT_EQ(Calculator::keyPrefix, "");
  // Because lift is on, keying 3 pushes 2.5 up into Stk[2] instead of overwriting it.
  press("3");
  EXPECT_EQ(Stk[2], 2.5);
}

TEST_F(StorageKeys, StoEexTogglesOddPeriod) {
  // Printing must be on for the key to write to the tape.
  Global_Variables::bPrint = true;
  // Two presses return Odd to false, and a third turns it on, so each press flips the flag.
  press({"44|26", "44|26"});
  EXPECT_FALSE(FinData->Odd);
  press("44|26");
  EXPECT_TRUE(FinData->Odd);
  // Each of the three presses prints the same line with an empty value column.
  EXPECT_EQ(services.tape, (std::vector<RecordingServices::TapeLine>(3, {"[ STO ] [ EEX ]", ""})));
}

TEST_F(StorageKeys, NotANumberIsRefused) {
  StoReg[1] = 5;
  FinData->PV = 7;
  // NaN is put straight into X because no key sequence produces it.
  Stk[1] = std::numeric_limits<double>::quiet_NaN();
  // STO- is tried against both a numbered register and PV.
  press({"44|30|1", "44|30|13"});
  EXPECT_EQ(StoReg[1], 5);
  EXPECT_EQ(FinData->PV, 7);
  // Each refusal raises its own box, and both registers keep the values set before the presses.
  EXPECT_EQ(services.errorBoxes, (std::vector<std::string>{"ERROR: 'STO-' operation\nResult is not a number",
                                                           "ERROR: 'STO-PV' operation\nResult is not a number"}));
}

// One malformed program line and the exact title and text of the error it must raise.
struct BadArgument {
  const char* line; // the route's key codes; the argument replaces the last field
  const char* argument;
  // Title and text joined by a newline, matching how the test compares them.
  const char* error;
};

// Runs the same body once for each BadArgument listed below.
class StorageArguments : public EngineTest, public ::testing::WithParamInterface<BadArgument> {};

// Arguments that no key produces, as a program line or a file could hold them: refused, nothing written.
TEST_P(StorageArguments, MalformedArgumentWritesNothing) {
  const auto& c = GetParam();
  // Puts 9 in R17 through STO . 7, so the snapshot holds a nonzero register that a stray write
  // would change.
  press({"9", "44|48|7"});
  const auto before = StoReg;
  // Number entry is left open so the test can check that the route closes it.
  Calculator::bEdit = true;
  // FindRoute chooses the handler from the split line, and pendArg then supplies the argument it
  // reads. This bypasses the key parser, which could never produce these arguments.
  const auto* route = Calculator::FindRoute(Calculator::SplitLine(c.line));
  ASSERT_NE(route, nullptr);
  Calculator::pendArg = c.argument;
  route->proc();
  EXPECT_TRUE(Global_Variables::bError);
  // For 44|48|0 with argument 12 the message reports 22, because the point route adds ten before
  // checking the index.
  EXPECT_EQ(Global_Variables::errTitle + "\n" + Global_Variables::errText, c.error);
  // Comparing the whole register array shows that no register changed, not only the one named.
  EXPECT_EQ(StoReg, before);
  EXPECT_FALSE(Calculator::bEdit) << "the storage keys end the entry before they test";
}

INSTANTIATE_TEST_SUITE_P(
    Store, StorageArguments,
    ::testing::Values(BadArgument{"44|0", "100", "ERROR: 'STO' operation\nInvalid register index 100"},
                      BadArgument{"44|0", "42", "ERROR: 'STO' operation\nInvalid register index 42"},
                      BadArgument{"44|0", "-5", "ERROR: 'STO' operation\nInvalid register index -5"},
                      BadArgument{"44|0", "2.7", "ERROR: 'STO' operation\nInvalid register index 2.7"},
                      BadArgument{"44|48|0", "12", "ERROR: 'STO.' operation\nInvalid register index 22"},
                      BadArgument{"44|48|0", "-3", "ERROR: 'STO.' operation\nInvalid register index -3"},
                      BadArgument{"44|48|0", "", "ERROR: 'STO.' operation\nInvalid register index "},
                      BadArgument{"44|40|0", "x", "ERROR: 'STO+' operation\nInvalid register index x"},
                      BadArgument{"44|10|0", "11", "ERROR: 'STO÷' operation\nInvalid register index 11"}));

// STO . PV is stored as 44|48|13 and runs as STO PV, as it did from the keyboard.
TEST_F(StorageKeys, PointFinancialLineRunsAsPlainStore) {
  // The point prefix before a financial key makes no difference: PV gets X and R13 keeps its reset
  // value of 0.
  press({"7", "44|48|13"});
  EXPECT_EQ(FinData->PV, 7);
  EXPECT_EQ(StoReg[13], 0);
}

TEST_F(StorageKeys, LinesOutsideTheKeysHaveNoRoute) {
  // Each of these lines is outside what the keys produce, so FindRoute gives nullptr rather than a
  // handler.
  for (const char* line : {"44|100", "44|48|16", "44|40|16", "44|27", "44|10|26"})
    EXPECT_EQ(Calculator::FindRoute(Calculator::SplitLine(line)), nullptr) << line;
}

// Needs algebraic mode: skipped while nothing can be pending.
TEST_F(StorageKeys, AlgebraicStoreCompletesPendingOperationOnlyForFinancialArithmetic) {
  // When route 40 exists, the keys leave 2 + pending with 3 in X. If the route is missing, nothing
  // is pending and the test skips.
  Settings_Vars::bALG = true;
  if (Calculator::FindRoute(Calculator::SplitLine("40")))
    press({"2", "40", "3"});
  if (!Calculator::bPending)
    GTEST_SKIP() << "algebraic mode not available";
  // A plain store to R1 takes X = 3 and leaves the pending addition untouched.
  press("44|1");
  EXPECT_EQ(StoReg[1], 3);
  EXPECT_TRUE(Calculator::bPending);
  Global_Variables::bPrint = true;
  // STO + n first completes 2 + 3 = 5 in X, then adds 5 to n, which starts at 0, so N is 5 and the
  // tape shows 5.00.
  press("44|40|11");
  EXPECT_EQ(Stk[1], 5);
  EXPECT_EQ(FinData->N, 5);
  EXPECT_EQ(services.tape.back(), (RecordingServices::TapeLine{"[ STO ][ + ] [ n ]", " 5.00"}));
}

} // namespace
