/*
 * Checks guarded arithmetic helpers that report failure through the shared bError, errTitle and
 * errText globals instead of throwing. Each test sets or clears bError itself and reads the
 * globals right after the call. The parameterised tables use PrintTo and CaseName so each case
 * carries its name. The tests cover division, powers, integer and fraction splits with and without
 * noise removal, a logarithm of 1 + x, decimal rounding, factorials and the NaN check on results.
 */
#include "engine/global_variables.h"
#include "engine/math_functions.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace Global_Methods;
using Global_Variables::bError;
using Global_Variables::errText;
using Global_Variables::errTitle;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class GuardedMath : public EngineTest {};

TEST_F(GuardedMath, DivideByZeroReturnsTheDividendAndKeepsTheTitle) {
  errTitle = "ERROR: caller";
  // Both signed zeros are refused. The dividend comes back unchanged and only errText is set, so
  // the caller's title stays.
  for (double zero : {0.0, -0.0}) {
    bError = false;
    EXPECT_EQ(divideBy(7, zero), 7);
    EXPECT_TRUE(bError);
    EXPECT_EQ(errText, "Division by 0.0");
  }
  EXPECT_EQ(errTitle, "ERROR: caller");
  bError = false;
  EXPECT_EQ(divideBy(7, 2), 3.5);
  EXPECT_FALSE(bError);
}

struct PowerCase {
  const char* name;
  double base, exponent;
  double expected;
  const char* refusal; // nullptr: no error
};

void PrintTo(const PowerCase& c, std::ostream* os) { *os << c.name; }

class PowerCases : public GuardedMath, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(PowerCases, RaisesOrRefuses) {
  const auto& c = GetParam();
  EXPECT_EQ(raiseTo(c.base, c.exponent), c.expected);
  EXPECT_EQ(bError, c.refusal != nullptr);
  if (c.refusal) {
    EXPECT_EQ(errText, c.refusal);
  }
}

// Refused cases return the base: 0 for a zero base, and -8 for -8 raised to a third.
INSTANTIATE_TEST_SUITE_P(RaiseTo, PowerCases,
                         ::testing::Values(PowerCase{"whole", 2, 10, 1024, nullptr},
                                           PowerCase{"negative_base_odd", -2, 3, -8, nullptr},
                                           PowerCase{"zero_to_zero", 0, 0, 0, "0.0 Raised to 0.0"},
                                           PowerCase{"zero_to_negative", 0, -1, 0, "0.0 Raised to a Negative Exponent"},
                                           PowerCase{"negative_to_fraction", -8, 1.0 / 3, -8,
                                                     "Negative Number Raised to a Non-integer Exponent"}),
                         CaseName());

TEST_F(GuardedMath, RaiseToComputesNothingWhileAnErrorIsPending) {
  bError = true;
  // A pending error makes raiseTo return its base, so the result is 2 here rather than 1024.
  EXPECT_EQ(raiseTo(2, 10), 2);
}

TEST_F(GuardedMath, IntPartRoundsToElevenDigitsForTheFinancialFormulas) {
  // intPart rounds to eleven significant digits before cutting off the fraction. So 123456789012.5
  // becomes 123456789010 with fracPart 2.5, and 2.9999999999999996 becomes 3. -2.5 truncates
  // toward zero to -2, and -0.99999999999999 becomes -1, leaving a fracPart of about +1e-14.
  EXPECT_EQ(intPart(123456789012.5), 123456789010);
  EXPECT_EQ(fracPart(123456789012.5), 2.5);
  EXPECT_EQ(intPart(2.9999999999999996), 3);
  EXPECT_EQ(intPart(-2.5), -2);
  EXPECT_EQ(intPart(-0.99999999999999), -1);
  EXPECT_NEAR(fracPart(-0.99999999999999), 1e-14, 1e-15);
  EXPECT_FALSE(bError);
}

struct SplitCase {
  const char* name;
  double x, whole, fraction;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class ExactSplitCases : public GuardedMath, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(ExactSplitCases, SplitsExactlyWithoutNoise) {
  const auto& c = GetParam();
  const double whole = exactIntPart(c.x);
  const double fraction = exactFracPart(c.x);
  EXPECT_EQ(whole, c.whole);
  EXPECT_EQ(fraction, c.fraction);
  // -0.0 compares equal to 0, so signbit is needed to rule out a negative zero.
  EXPECT_FALSE(whole == 0 && std::signbit(whole)) << "no negative zero";
  EXPECT_TRUE(fraction == 0 || (fraction > 0) == (c.x > 0)) << "the fraction keeps the sign of x";
}

// exactIntPart snaps only values that lie within rounding noise of a whole number.
// 0.30000000000000004 and -0.9999999999 keep their fractions, while 2^51 + 0.5 falls within the
// noise and goes toward zero.
INSTANTIATE_TEST_SUITE_P(
    ExactIntFrac, ExactSplitCases,
    ::testing::Values(SplitCase{"twelve_digits", 123456789012.5, 123456789012, 0.5},
                      SplitCase{"noise_below_whole", 2.9999999999999996, 3, 0},
                      SplitCase{"noise_above_whole", 3.0000000000000004, 3, 0},
                      SplitCase{"noise_below_one", 0.9999999999999999, 1, 0},
                      SplitCase{"negative_half", -2.5, -2, -0.5}, SplitCase{"negative_whole", -3, -3, 0},
                      SplitCase{"a_hundred_tenths", 9.99999999999998, 10, 0},
                      SplitCase{"a_hundred_tenths_negative", -9.99999999999998, -10, 0},
                      SplitCase{"relative_noise_near_minus_one", -0.99999999999999, -1, 0},
                      SplitCase{"beyond_the_noise", -0.9999999999, 0, -0.9999999999},
                      SplitCase{"noise_far_from_whole", 0.30000000000000004, 0, 0.30000000000000004},
                      SplitCase{"tiny", 1e-300, 0, 1e-300},
                      SplitCase{"half_within_the_noise_goes_toward_zero", 2251799813685248.5, 2251799813685248, 0},
                      SplitCase{"huge", 1e300, 1e300, 0}),
    CaseName());

TEST_F(GuardedMath, LogOnePlusPresetsItsTextsEvenOnSuccess) {
  // logOnePlus sets its error texts before it computes, so they remain even though bError stays
  // false.
  EXPECT_EQ(logOnePlus(0), 0);
  EXPECT_NEAR(logOnePlus(999), 6.907755278982137, 1e-15);
  EXPECT_EQ(logOnePlus(1e-20), 1e-20) << "1 + x rounds to 1, its logarithm must not";
  EXPECT_FALSE(bError);
  EXPECT_EQ(errTitle, "ERROR: Illegal argument");
  EXPECT_EQ(errText, "'LN' of a x ≤ 0");
}

TEST_F(GuardedMath, LogOnePlusRefusesOnePlusXNotPositive) {
  // Here 1 + x is -1 and then 0, and each call returns 0 and raises the error.
  for (const double x : {-2.0, -1.0}) {
    bError = false;
    EXPECT_EQ(logOnePlus(x), 0) << x;
    EXPECT_TRUE(bError) << x;
    EXPECT_EQ(errTitle, "ERROR: Illegal argument");
    EXPECT_EQ(errText, "'LN' of a x ≤ 0");
  }
}

TEST_F(GuardedMath, RoundToKeepsTheSignAndAtMostTwelveDecimals) {
  // Halves round away from zero. Decimal halves stored just below the half, such as 2.675 and
  // 1.005, still round up.
  EXPECT_EQ(roundTo(-2.3456, 2), -2.35);
  EXPECT_EQ(roundTo(7.6, 0), 8);
  EXPECT_EQ(roundTo(2.675, 2), 2.68); // a decimal half just below in binary
  EXPECT_EQ(roundTo(1.005, 2), 1.01);
  EXPECT_EQ(roundTo(-0.125, 2), -0.13);
  EXPECT_EQ(roundTo(9.995, 2), 10);
  EXPECT_EQ(roundTo(2.5, 0), 3);
  EXPECT_EQ(roundTo(0.000001, 2), 0);
  EXPECT_EQ(roundTo(1e20, 2), 1e20);
  // Around 2^52 doubles become whole; beyond the range the largest double stands.
  EXPECT_EQ(roundTo(0x1p52 - 0.5, 0), 0x1p52);
  EXPECT_EQ(roundTo(-(0x1p52 + 1), 2), -(0x1p52 + 1));
  EXPECT_EQ(roundTo(-1e300, 2), -1e300);
  // An infinite input comes back as the largest finite double with the same sign.
  EXPECT_EQ(roundTo(-std::numeric_limits<double>::infinity(), 2), -std::numeric_limits<double>::max());
  EXPECT_EQ(roundTo(1.23456789012345, 12), 1.234567890123);
  // Asking for more than twelve decimals gives the twelve-decimal result.
  EXPECT_EQ(roundTo(1.23456789012345, 15), roundTo(1.23456789012345, 12));
  EXPECT_FALSE(bError);
}

TEST_F(GuardedMath, FactorialIsExactForEveryWholeNumberWithinTheDoubles) {
  EXPECT_EQ(factorial(0), 1);
  EXPECT_EQ(factorial(5), 120);
  // Results stay exact up to 170!, the largest that fits in a double. 171! and beyond are
  // infinite, with no error.
  EXPECT_EQ(factorial(20), 2432902008176640000.0);
  EXPECT_EQ(factorial(25), 15511210043330985984000000.0);
  EXPECT_EQ(factorial(69),
            171122452428141311372468338881272839092270544893520369393648040923257279754140647424000000000000000.0);
  EXPECT_EQ(factorial(170), 7.257415615307999e+306);
  EXPECT_EQ(factorial(171), kInf);
  EXPECT_EQ(factorial(1e300), kInf);
  EXPECT_FALSE(bError);
}

TEST_F(GuardedMath, FactorialOfNoWholeNumberIsNone) {
  // Non-whole, negative and NaN inputs give NaN, again without setting bError.
  for (const double x : {3.5, -1.0, kNaN})
    EXPECT_TRUE(std::isnan(factorial(x))) << x;
  EXPECT_FALSE(bError);
}

// Beyond the display is no refusal: the stored value keeps the overflow value.
TEST_F(GuardedMath, DefinedResultAcceptsEveryNumber) {
  for (const double result : {kInf, -kInf, 1e300, 5.0, -0.0})
    EXPECT_TRUE(definedResult(result, "ERROR: t")) << result;
  EXPECT_FALSE(bError);
}

TEST_F(GuardedMath, DefinedResultRefusesNaNUnderTheGivenTitle) {
  // Only NaN is refused, and the title passed in becomes errTitle.
  EXPECT_FALSE(definedResult(kNaN, "ERROR: 'x' operation"));
  EXPECT_TRUE(bError);
  EXPECT_EQ(errTitle, "ERROR: 'x' operation");
  EXPECT_EQ(errText, "Result is not a number");
}

} // namespace
