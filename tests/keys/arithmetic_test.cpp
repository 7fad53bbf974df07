/*
 * Checks the arithmetic and function keys in RPN and algebraic mode by pressing key codes and
 * reading the stack, last X, the printed tape and the error boxes. One parameterised table presses
 * a single key against a preset X and Y and checks the result and whether the stack dropped.
 * Further tables cover keys refused with an error and operands that are not a number. Results
 * beyond the display must become the overflow value. The algebraic fixture adds bALG to printing
 * to check pending chains and percent.
 */
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/number_format.h"
#include "engine/settings_vars.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Calculator::Stk;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The overflow value the keys must leave in X, which the display shows as 9.999999+99.
constexpr double kOverflow = 9.999999999E+99;

// X and Y stand in the stack, no number being keyed in; one key is pressed.
struct KeyCase {
  const char* name;
  double y, x;
  const char* key;
  double expectedX, expectedY;
  const char* keystroke;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ArithmeticKey : public EngineTest {
protected:
  // Printing is on in every test so that the tape can be checked.
  void SetUp() override {
    EngineTest::SetUp();
    Global_Variables::bPrint = true;
  }
  // Z = 30 and T = 40 act as markers for telling a drop from a one-operand key. EndOfEditing makes
  // X a finished number, not one still being keyed in.
  void setStack(double y, double x) {
    Stk = {0, x, y, 30, 40};
    Calculator::EndOfEditing();
  }
};

class RpnKeyCases : public ArithmeticKey, public ::testing::WithParamInterface<KeyCase> {};

// For example, divide with Y 6 and X 2 leaves 3 in X and drops the old Z, 30, into Y. The percent
// keys keep Y: %T gives 10 / 50 × 100 = 20 and ∆% gives (60 − 50) / 50 × 100 = 20. 69! still fits
// the display but 70! ≈ 1.2E100 does not, and 1E99 × 1E99 fits a double but becomes the overflow
// value.
TEST_P(RpnKeyCases, ComputesSavesLastXAndPrints) {
  const auto& c = GetParam();
  setStack(c.y, c.x);
  press(c.key);
  const bool drops = c.expectedY == 30;
  EXPECT_DOUBLE_EQ(x(), c.expectedX);
  EXPECT_EQ(Stk[2], c.expectedY);
  // After a drop, Z takes T's 40 and T keeps 40.
  EXPECT_EQ(Stk[3], drops ? 40 : 30);
  EXPECT_EQ(Stk[4], 40);
  // Last X must hold the X the key consumed.
  EXPECT_EQ(Stk[0], c.x) << "last X";
  ASSERT_EQ(services.tape.size(), 1u);
  EXPECT_EQ(services.tape[0].keystroke, c.keystroke);
  // The printed result must match the display's own formatting of X.
  EXPECT_EQ(services.tape[0].display, Global_Methods::Display(x()));
  EXPECT_TRUE(services.errorBoxes.empty());
  // A finished result leaves lift on, no entry open and no pending prefix.
  EXPECT_TRUE(Calculator::bLift);
  EXPECT_FALSE(Calculator::bEdit);
  EXPECT_EQ(Calculator::keyPrefix, "");
}

// An expected Y of 30 (the old Z) marks the keys that drop the stack.
INSTANTIATE_TEST_SUITE_P(
    Rpn, RpnKeyCases,
    ::testing::Values(
        KeyCase{"divide", 6, 2, "10", 3, 30, "[ ÷ ] ="}, KeyCase{"multiply", 6, 2, "20", 12, 30, "[ x ] ="},
        KeyCase{"power", 2, 10, "21", 1024, 30, "[ x^y ] ="},
        KeyCase{"power_negative_base", -8, 3, "21", -512, 30, "[ x^y ] ="},
        KeyCase{"subtract", 6, 2, "30", 4, 30, "[ - ] ="}, KeyCase{"add", 6, 2, "40", 8, 30, "[ + ] ="},
        KeyCase{"reciprocal", 9, 4, "22", 0.25, 9, "[ 1/X ]  ="},
        KeyCase{"percent_of_total", 50, 10, "23", 20, 50, "[ %T ]  ="},
        KeyCase{"percent_change", 50, 60, "24", 20, 50, "[ ∆% ]  ="},
        KeyCase{"percent_change_to_zero", 50, 0, "24", -100, 50, "[ ∆% ]  ="},
        KeyCase{"percent", 200, 10, "25", 20, 200, "[ % ]  ="},
        KeyCase{"round", 9, 2.3456, "42|14", 2.35, 9, "[ RND ] ="},
        KeyCase{"round_negative", 9, -2.3456, "42|14", -2.35, 9, "[ RND ] ="},
        KeyCase{"factorial", 9, 5, "43|3", 120, 9, "[ n! ] ="},
        KeyCase{"factorial_zero", 9, 0, "43|3", 1, 9, "[ n! ] ="},
        KeyCase{"factorial_69_exact", 9, 69, "43|3",
                171122452428141311372468338881272839092270544893520369393648040923257279754140647424000000000000000.0,
                9, "[ n! ] ="},
        KeyCase{"factorial_70_overflows", 9, 70, "43|3", kOverflow, 9, "[ n! ] ="},
        KeyCase{"factorial_100_overflows", 9, 100, "43|3", kOverflow, 9, "[ n! ] ="},
        KeyCase{"factorial_beyond_the_doubles_overflows", 9, kOverflow, "43|3", kOverflow, 9, "[ n! ] ="},
        KeyCase{"square", 9, -3, "43|20", 9, 9, "[ X² ] ="}, KeyCase{"square_root", 9, 16, "43|21", 4, 9, "[ √x ] ="},
        KeyCase{"square_root_zero", 9, 0, "43|21", 0, 9, "[ √x ] ="},
        KeyCase{"exp", 9, 1, "43|22", 2.718281828459045, 9, "[ eˣ ] ="},
        KeyCase{"ln", 9, 10, "43|23", 2.302585092994046, 9, "[ LN ] ="},
        KeyCase{"frac", 9, -2.5, "43|24", -0.5, 9, "[ FRAC ] ="},
        KeyCase{"frac_twelve_digits", 9, 123456789012.5, "43|24", 0.5, 9, "[ FRAC ] ="},
        KeyCase{"frac_noise", 9, 2.9999999999999996, "43|24", 0, 9, "[ FRAC ] ="},
        KeyCase{"intg", 9, -2.5, "43|25", -2, 9, "[ INTG ] ="},
        KeyCase{"intg_twelve_digits", 9, 123456789012.5, "43|25", 123456789012, 9, "[ INTG ] ="},
        KeyCase{"intg_of_rounding_noise", 9, 9.99999999999998, "43|25", 10, 9, "[ INTG ] ="},
        KeyCase{"frac_of_rounding_noise", 9, 9.99999999999998, "43|24", 0, 9, "[ FRAC ] ="},
        KeyCase{"multiply_overflow", kOverflow, kOverflow, "20", kOverflow, 30, "[ x ] ="},
        KeyCase{"subtract_overflow_keeps_sign", -kOverflow, kOverflow, "30", -kOverflow, 30, "[ - ] ="},
        KeyCase{"power_overflow", 10, 400, "21", kOverflow, 30, "[ x^y ] ="},
        KeyCase{"reciprocal_overflow", 9, -1e-310, "22", -kOverflow, 9, "[ 1/X ]  ="},
        KeyCase{"exp_overflow", 9, 1000, "43|22", kOverflow, 9, "[ eˣ ] ="},
        KeyCase{"square_overflow", 9, kOverflow, "43|20", kOverflow, 9, "[ X² ] ="},
        KeyCase{"multiply_beyond_the_display", 1e99, 1e99, "20", kOverflow, 30, "[ x ] ="},
        KeyCase{"divide_beyond_the_display", 1e99, 0.001, "10", kOverflow, 30, "[ ÷ ] ="},
        KeyCase{"add_beyond_the_display", 6e99, 6e99, "40", kOverflow, 30, "[ + ] ="},
        KeyCase{"subtract_beyond_the_display_keeps_sign", -6e99, 6e99, "30", -kOverflow, 30, "[ - ] ="},
        KeyCase{"power_beyond_the_display", 10, 150, "21", kOverflow, 30, "[ x^y ] ="},
        KeyCase{"reciprocal_beyond_the_display", 9, -1e-101, "22", -kOverflow, 9, "[ 1/X ]  ="},
        KeyCase{"percent_of_total_beyond_the_display", 0.5, 1e99, "23", kOverflow, 0.5, "[ %T ]  ="},
        KeyCase{"percent_change_beyond_the_display", 0.5, 1e99, "24", kOverflow, 0.5, "[ ∆% ]  ="},
        KeyCase{"percent_beyond_the_display", 1e99, 1e5, "25", kOverflow, 1e99, "[ % ]  ="},
        KeyCase{"square_beyond_the_display", 9, 1e60, "43|20", kOverflow, 9, "[ X² ] ="},
        KeyCase{"exp_beyond_the_display", 9, 240, "43|22", kOverflow, 9, "[ eˣ ] ="}),
    CaseName());

// 1E300 × 1E300 is past even the doubles, and X still shows the overflow text.
TEST_F(ArithmeticKey, OverflowShowsTheOverflowText) {
  setStack(1e300, 1e300);
  press("20");
  EXPECT_EQ(display(), " 9.999999+99") << "the overflow text";
}

// What the display shows is what X holds: squaring never makes a number smaller.
TEST_F(ArithmeticKey, RepeatedSquaringStaysAtTheOverflowValue) {
  // 1 EEX 99 keys 1E99. Each ENTER × squares X: the first gives 1E198, which becomes the overflow
  // value, and every later square stays there.
  press({"1", "26", "9", "9"});
  for (int k = 0; k < 4; ++k) {
    press({"36", "20"});
    EXPECT_EQ(x(), kOverflow) << "square " << k + 1;
  }
  EXPECT_EQ(display(), " 9.999999+99");
}

// 0.1 has no exact binary form, so a hundred additions land just off 10. INTG and FRAC must still
// round that noise away.
TEST_F(ArithmeticKey, AHundredTenthsAreAWholeTen) {
  press("0");
  for (int k = 0; k < 100; ++k)
    press({"48", "1", "40"});
  EXPECT_NE(x(), 10) << "the sum carries rounding noise";
  // ENTER keeps a copy, and INTG then gives exactly 10.
  press({"36", "43|25"});
  EXPECT_EQ(x(), 10);
  // After 34, FRAC must also give exactly 0.
  press({"34", "43|24"});
  EXPECT_EQ(x(), 0);
}

TEST_F(ArithmeticKey, FactorialIsWholeSoItsFractionIsZero) {
  // 5! = 120, whose fraction is 0. FRAC saved 120 as last X.
  press({"5", "43|3", "43|24"});
  EXPECT_EQ(x(), 0);
  EXPECT_EQ(Stk[0], 120);
}

TEST_F(ArithmeticKey, DividePrintsTheKeyedNumberAndDropsTheStack) {
  // Keys 4 ENTER 3 ENTER 6 ENTER 2 ÷, so 6 / 2 = 3. The drop moves 3 into Y, and Z and T both end
  // at 4.
  press({"4", "36", "3", "36", "6", "36", "2", "10"});
  EXPECT_EQ(x(), 3);
  EXPECT_EQ(Stk[2], 3);
  EXPECT_EQ(Stk[3], 4);
  EXPECT_EQ(Stk[4], 4);
  EXPECT_EQ(Stk[0], 2);
  ASSERT_GE(services.tape.size(), 2u);
  // The keyed 2 is printed with an empty keystroke just before the result.
  EXPECT_EQ(services.tape[services.tape.size() - 2], (RecordingServices::TapeLine{"", " 2.00"}));
  EXPECT_EQ(services.tape.back(), (RecordingServices::TapeLine{"[ ÷ ] =", " 3.00"}));
}

// A refused key: the keys typed, the error, and whether the number being
// keyed in stays open.
struct RefusalCase {
  const char* name;
  // Every key but the last is pressed before the snapshot, and the last key is the one expected to
  // be refused.
  std::vector<const char*> keys; // the last one is refused
  const char* title;
  const char* detail;
  bool entryStaysOpen;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusalCases : public ArithmeticKey, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalCases, LeavesTheStackAsItWas) {
  const auto& c = GetParam();
  for (std::size_t i = 0; i + 1 < c.keys.size(); ++i)
    press(c.keys[i]);
  const auto before = Stk;
  const bool lifted = Calculator::bLift;
  press(c.keys.back());
  EXPECT_EQ(Stk, before);
  ASSERT_EQ(services.errorBoxes.size(), 1u);
  EXPECT_EQ(services.errorBoxes[0], std::string(c.title) + "\n" + c.detail);
  EXPECT_EQ(services.tape.back().keystroke, "*" + std::string(c.title) + "*");
  EXPECT_EQ(Calculator::bEdit, c.entryStaysOpen);
  // An entry that stays open keeps its lift flag. A closed one leaves lift on, so the next digit
  // lifts.
  EXPECT_EQ(Calculator::bLift, c.entryStaysOpen ? lifted : true);
}

// The division, %T, ∆%, √x, LN and n! refusals close the entry. The y^x and 1/x refusals leave it
// open for more digits.
INSTANTIATE_TEST_SUITE_P(
    Rpn, RefusalCases,
    ::testing::Values(
        RefusalCase{"divide_by_zero", {"5", "36", "0", "10"}, "ERROR: '÷' operation", "Division by 0.0", false},
        RefusalCase{"zero_to_zero", {"0", "36", "0", "21"}, "ERROR: Y^X Operation", "0.0 Raised to 0.0", true},
        RefusalCase{"zero_to_negative",
                    {"0", "36", "1", "16", "21"},
                    "ERROR: Y^X Operation",
                    "0.0 Raised to a Negative Exponent",
                    true},
        RefusalCase{"negative_to_fraction",
                    {"8", "16", "36", "0", "48", "5", "21"},
                    "ERROR: Y^X Operation",
                    "Negative Number Raised to a Non-integer Exponent",
                    true},
        RefusalCase{"reciprocal_of_zero",
                    {"7", "36", "0", "22"},
                    "ERROR: '1/X' calculation",
                    "Division by 0. X-stack = 0.0",
                    true},
        RefusalCase{"percent_of_zero_total",
                    {"0", "36", "1", "23"},
                    "ERROR: '%T' calculation",
                    "Division by 0. Y-stack = 0.0",
                    false},
        RefusalCase{"change_from_zero",
                    {"0", "36", "1", "24"},
                    "ERROR: '∆%' calculation",
                    "Division by 0. Y-stack = 0.0",
                    false},
        RefusalCase{"root_of_negative", {"4", "16", "43|21"}, "ERROR: '√x' calculation", "stack-X < 0.0", false},
        RefusalCase{"ln_of_zero", {"0", "43|23"}, "ERROR: 'LN' calculation", "stack-X ≤ 0.0", false},
        RefusalCase{"factorial_of_fraction",
                    {"3", "48", "5", "43|3"},
                    "ERROR: 'n!' calculation",
                    "stack-X is Non-integer",
                    false},
        RefusalCase{"factorial_of_negative", {"3", "16", "43|3"}, "ERROR: 'n!' calculation", "stack-X is < 0", false},
        RefusalCase{"factorial_of_negative_fraction",
                    {"2", "48", "5", "16", "43|3"},
                    "ERROR: 'n!' calculation",
                    "stack-X is < 0",
                    false}),
    CaseName());

TEST_F(ArithmeticKey, DivideByZeroEndsTheEntrySoTheNextDigitLifts) {
  // 5 ENTER 0 ÷ is refused and closes the entry, so 7 lifts: X 7, Y 0, Z 5.
  press({"5", "36", "0", "10", "7"});
  EXPECT_EQ(x(), 7);
  EXPECT_EQ(Stk[2], 0);
  EXPECT_EQ(Stk[3], 5);
}

TEST_F(ArithmeticKey, ReciprocalRefusalKeepsTheNumberBeingKeyedIn) {
  // 7 ENTER 0 1/x is refused with the entry left open, so 5 is not lifted above the 0 and Y still
  // holds 7.
  press({"7", "36", "0", "22", "5"});
  EXPECT_EQ(x(), 5);
  EXPECT_EQ(Stk[2], 7);
}

struct NaNCase {
  const char* name;
  double y, x;
  const char* key;
  const char* title;
};

void PrintTo(const NaNCase& c, std::ostream* os) { *os << c.name; }

class NotANumberCases : public ArithmeticKey, public ::testing::WithParamInterface<NaNCase> {};

// The stack holds no value beyond the display, so only an operand that is no
// number makes the result none.
TEST_P(NotANumberCases, RefusedUnderTheKeysTitle) {
  const auto& c = GetParam();
  setStack(c.y, c.x);
  const auto before = Stk;
  press(c.key);
  // Last X at index 0 is left out of the check. NanSensitiveDoubleEq counts a NaN as equal to a
  // NaN, so the NaN operand must stay where it was.
  EXPECT_THAT(
      std::vector<double>(Stk.begin() + 1, Stk.end()),
      ::testing::Pointwise(::testing::NanSensitiveDoubleEq(), std::vector<double>(before.begin() + 1, before.end())));
  ASSERT_EQ(services.errorBoxes.size(), 1u);
  EXPECT_EQ(services.errorBoxes[0], std::string(c.title) + "\nResult is not a number");
}

INSTANTIATE_TEST_SUITE_P(Rpn, NotANumberCases,
                         ::testing::Values(NaNCase{"subtract", 1, kNaN, "30", "ERROR: '-' operation"},
                                           NaNCase{"add", kNaN, 1, "40", "ERROR: '+' operation"},
                                           NaNCase{"multiply", 0, kNaN, "20", "ERROR: 'x' operation"},
                                           NaNCase{"divide", kNaN, 2, "10", "ERROR: '÷' operation"},
                                           NaNCase{"percent", 0, kNaN, "25", "ERROR: '%' calculation"},
                                           NaNCase{"change", 3, kNaN, "24", "ERROR: '∆%' calculation"}),
                         CaseName());

class AlgebraicKey : public ArithmeticKey {
protected:
  void SetUp() override {
    ArithmeticKey::SetUp();
    // Set after the base SetUp, so printing stays on as well.
    Settings_Vars::bALG = true;
  }
};

TEST_F(AlgebraicKey, FunctionsWorkOnXAndLeaveTheChainPending) {
  // Keys 3 + 4 x². x² acts on the 4 alone, giving 16, while the + waits. = then gives 3 + 16 = 19.
  press({"3", "40", "4", "43|20"});
  EXPECT_EQ(x(), 16);
  EXPECT_TRUE(Calculator::bPending);
  EXPECT_EQ(Stk[0], 3) << "the function does not save last X";
  press("36");
  EXPECT_EQ(x(), 19);
}

TEST_F(AlgebraicKey, FunctionsDoNotSaveLastX) {
  // Each key acts on X = 4 with last X preset to −1, and last X must keep the −1.
  for (const char* key : {"22", "43|21", "43|3", "42|14", "43|25", "25"}) {
    setStack(0, 4);
    Stk[0] = -1;
    press(key);
    EXPECT_EQ(Stk[0], -1) << key;
  }
}

struct PercentCase {
  const char* name;
  std::vector<const char*> keys;
  double percent, afterEquals;
};

void PrintTo(const PercentCase& c, std::ostream* os) { *os << c.name; }

class AlgebraicPercentCases : public AlgebraicKey, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(AlgebraicPercentCases, TakesItsShareOfAPendingSum) {
  const auto& c = GetParam();
  for (const char* key : c.keys)
    press(key);
  press("25");
  EXPECT_DOUBLE_EQ(x(), c.percent);
  press("36");
  EXPECT_DOUBLE_EQ(x(), c.afterEquals);
}

// 200 + 10 % takes 10 % of the pending 200, which is 20, and = gives 220. Under ×, the 10 % is
// simply 0.1, so = gives 200 × 0.1 = 20. After an open group (43|44) there is no sum to take a
// share of: the percent gives 0.1, and = gives 200.1.
INSTANTIATE_TEST_SUITE_P(
    Alg, AlgebraicPercentCases,
    ::testing::Values(PercentCase{"add", {"2", "0", "0", "40", "1", "0"}, 20, 220},
                      PercentCase{"subtract", {"2", "0", "0", "30", "1", "0"}, 20, 180},
                      PercentCase{"multiply", {"2", "0", "0", "20", "1", "0"}, 0.1, 20},
                      PercentCase{"nothing_pending", {"1", "0"}, 0.1, 0.1},
                      PercentCase{"after_open_group", {"2", "0", "0", "40", "43|44", "1", "0"}, 0.1, 200.1}),
    CaseName());

TEST_F(AlgebraicKey, OperatorsOnlyJoinTheChain) {
  // In algebraic mode 6 ÷ only pushes 6 and "÷" onto OpStack, sets the prefix to "10" and turns
  // lift off. The division runs at =, where dividing by 0 fails under its own title.
  press({"6", "10"});
  EXPECT_EQ(Calculator::keyPrefix, "10");
  EXPECT_EQ(Calculator::OpStack, (std::vector<std::string>{Global_Methods::toChars(6), "÷"}));
  EXPECT_FALSE(Calculator::bLift);
  EXPECT_EQ(services.tape.back(), (RecordingServices::TapeLine{"[ ÷ ]", ""}));
  press({"0", "36"});
  ASSERT_EQ(services.errorBoxes.size(), 1u);
  EXPECT_EQ(services.errorBoxes[0], "ERROR: Division Operation\nDivision by 0.0");
}

} // namespace
