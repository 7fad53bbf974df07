#include "engine/calculator_state.h"
#include "engine/number_format.h"
#include "engine/program_run.h"
#include "engine/stored_value.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"
#include "support/key_driver.h"
#include "support/key_press.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Inputs the key soak and the fuzzers found that left a value beyond the
// display in memory, the pointer outside program memory or a display line
// longer than the display.
namespace {

using Calculator::Stk;
using Calculator::StoReg;
using Global_Methods::kOverflowResult;

class OverflowRegression : public EngineTest {};

TEST_F(OverflowRegression, StatisticsSumsBeyondTheDisplayAreRefused) {
  Stk[2] = 9e99; // y² is beyond the display
  Stk[1] = 6e-98;
  press("49");
  EXPECT_EQ(StoReg[5], 0);
  EXPECT_EQ(StoReg[4], 0);
  press({"9", "16", "26", "9", "9", "43|49"});
  EXPECT_EQ(KeyDriver::BrokenInvariant(), "");
}

// Sums near the double range make the regression and the spread undefined:
// each key refuses with its error and leaves the stack as it was.
TEST_F(OverflowRegression, StatisticsResultsNeverUndefined) {
  for (const char* key : {"43|1", "43|2", "43|48", "43|0", "43|6"}) {
    SCOPED_TRACE(key);
    // n, Σx, Σx², Σy, Σy², Σxy
    const std::array<double, 6> sums{3, 9e99, 3, 3, -9e99, 3};
    std::copy(sums.begin(), sums.end(), StoReg.begin() + 1);
    Stk = {0, 2, 3, 4, 5};
    press(key);
    EXPECT_EQ(KeyDriver::BrokenInvariant(), "");
  }
}

TEST_F(OverflowRegression, AmortAtAHugeRateStaysFinite) {
  auto& fin = *Calculator::FinData;
  fin.N = 1.33459e+22;
  fin.xI = 1.33459e+22;
  fin.PV = 0.04;
  fin.PMT = -79;
  fin.FV = 1.788;
  press({"9", "9", "42|11"});
  EXPECT_EQ(KeyDriver::BrokenInvariant(), "");
  press({"42|12"});
  EXPECT_EQ(KeyDriver::BrokenInvariant(), "");
}

TEST_F(OverflowRegression, IntOfHugeRegistersKeepsTheOverflowValue) {
  auto& fin = *Calculator::FinData;
  fin.N = 9e99;
  fin.xI = 9e99;
  fin.PV = 9e99;
  press("42|12");
  EXPECT_EQ(Stk[1], -kOverflowResult);
  EXPECT_EQ(KeyDriver::BrokenInvariant(), "");
}

// The key-press fuzzer's keys 7 0 6 PMT − PV − i f AMORT g 12×: AMORT at a
// rate of 706 % left ±1.797E+308 in X, Y and PV, and 12× then stored an
// infinite n and X.
TEST(KeyedOverflow, AmortThenTwelveTimesKeepTheOverflowValue) {
  ResetEngine();
  for (const std::int64_t code : {7, 0, 6, 14, 30, 13, 30, 12, 42, 11, 43, 11}) {
    KeyDriver::Press(code);
    EXPECT_EQ(KeyDriver::BrokenInvariant(), "") << "after key " << code;
  }
  EXPECT_EQ(Stk[1], kOverflowResult);
  EXPECT_EQ(Calculator::FinData->N, kOverflowResult);
  EXPECT_EQ(Calculator::FinData->PV, -kOverflowResult);
}

// Face keys the key-press fuzzer found leaving a value beyond the display in
// memory; every invariant must hold after each key.
struct KeyedFind {
  const char* name;
  std::vector<std::int64_t> codes;
};

class KeyedFinds : public ::testing::TestWithParam<KeyedFind> {};

TEST_P(KeyedFinds, KeepEveryInvariant) {
  ResetEngine();
  for (const std::int64_t code : GetParam().codes) {
    KeyDriver::Press(code);
    ASSERT_EQ(KeyDriver::BrokenInvariant(), "") << "after key " << code;
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, KeyedFinds,
                         ::testing::Values(
                             // Σ+ CHS EEX 9 9 PV Δ% i Σ+ n f DB: a declining balance of 1E99 over
                             // two years at a factor of -9.999999999E+99 % left 5E+196 in X.
                             KeyedFind{"declining_balance_huge_negative_factor",
                                       {49, 16, 26, 9, 9, 13, 24, 12, 49, 11, 42, 25}}),
                         CaseName{});

// Backspace over the only digit leaves a lone sign; the point and a decimal
// then show "0.9", whose 0 takes a cell (the fuzzer's keys f 8, 1, RCL +, g ←, ., 9, CHS).
TEST(KeyedFraction, WithoutIntegerDigitFitsTheDisplay) {
  ResetEngine();
  for (const std::int64_t code : {42, 8, 1, 45, 40, 43, 30, 48, 9, 16, 8, 8, 15, 6, 9}) {
    KeyDriver::Press(code);
    EXPECT_EQ(KeyDriver::BrokenInvariant(), "") << "after key " << code;
  }
  ResetEngine();
  for (const std::int64_t code : {1, 43, 30, 48, 9})
    KeyDriver::Press(code);
  EXPECT_EQ(Calculator::dspLine, " 0.9        ");
  for (int i = 0; i < 12; ++i)
    KeyDriver::Press(8);
  EXPECT_EQ(Calculator::dspLine, " 0.988888888") << "the shown 0 counts toward the digit limit";
}

// A test that skips from line 999 leaves the pointer just past the last line,
// as stepping on from it does (the fuzzer reached 1001).
TEST_F(OverflowRegression, SkipFromTheLastLineStopsJustPastIt) {
  Calculator::PrgLst[999] = "43|35"; // X=0? with X = 1: skip
  Calculator::prgLine = 999;
  Stk[1] = 1;
  Calculator::ExecuteCommand();
  EXPECT_EQ(Calculator::prgLine, 1000);
  EXPECT_EQ(KeyDriver::BrokenInvariant(), "");
  Calculator::ExecuteCommand();
  EXPECT_EQ(Calculator::prgLine, 0) << "outside program memory the next step goes to 0";
}

// Rounding at the chosen decimals carried into a ninth integer digit.
TEST(FixedCarry, RoundingUpKeepsTheDisplayWidth) {
  Global_Methods::NumberFormat format;
  for (const double x : {99999999.999, -99999999.999, 9999999.9999, 999999999.99}) {
    SCOPED_TRACE(x);
    for (const std::string mode : {"FIX", "ALL"}) {
      format.mode = mode;
      const std::string text = Global_Methods::FormatNumber(x, format);
      EXPECT_LE(KeyDriver::DisplayCells(text), 11u) << text;
    }
  }
  format.mode = "FIX";
  EXPECT_EQ(Global_Methods::FormatNumber(99999999.999, format), " 100,000,000.0");
}

} // namespace
