/*
 * Drives the time-value-of-money keys through the fixture's key presses and checks the five
 * registers, the stack, the printed tape and the error boxes. Numbers are keyed in digit by digit,
 * or the registers are written directly. One of keys 11 to 15 (n, i, PV, PMT, FV) then either
 * stores X into its register or solves that register from the other four. Which one happens
 * depends on the "TVM" key prefix that an earlier TVM key leaves, and on whether a number was
 * keyed in since. Parameterised suites cover results beyond the display, rounding of a solved n, a
 * near-zero rate and the solver's error messages.
 */
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/number_format.h"
#include "engine/settings_vars.h"
#include "engine/stored_value.h"
#include "finance/tvm_keys.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Global_Methods::kOverflowResult;
using Tape = std::vector<RecordingServices::TapeLine>;

class TvmKeysTest : public EngineTest {
protected:
  // The tests read and preset the registers through this global object, the same one the keys
  // write into.
  TvmBrain& brain() { return *Calculator::FinData; }

  // Keys a number in: digits and "."; a leading "-" becomes CHS after the digits.
  void keyIn(const std::string& number) {
    // Only a leading minus counts. It is stripped and CHS (16) is pressed after the digits, so
    // "-2.5" presses 2, 48, 5, 16.
    const bool negative = number.front() == '-';
    for (char c : number.substr(negative ? 1 : 0))
      press(c == '.' ? std::string("48") : std::string(1, c));
    if (negative)
      press("16");
  }

  // Sets the registers by plain assignment, so no key is pressed and the stack and key prefix are
  // left as they were. The argument order n, i, PV, PMT, FV matches the case arrays below.
  void loadLoan(double n, double i, double pv, double pmt, double fv) {
    brain().N = n;
    brain().xI = i;
    brain().PV = pv;
    brain().PMT = pmt;
    brain().FV = fv;
  }
};

// Each of n, i, PV and FV follows a keyed number, so each is a store. PMT follows no keyed number,
// so it solves: 100000 × 0.005 / (1 − 1.005^−360) ≈ 599.55, negative as money paid out.
TEST_F(TvmKeysTest, StoresFourRegistersThenSolvesThePayment) {
  Global_Variables::bPrint = true;
  keyIn("360");
  press("11");
  keyIn("0.5");
  press("12");
  keyIn("100000");
  press("13");
  keyIn("0");
  press("15");
  press("14");
  EXPECT_NEAR(x(), -599.5505251, 1e-7);
  EXPECT_EQ(brain().PMT, x());
  EXPECT_EQ(Calculator::Stk[2], 0); // the lifted FV entry
  // The solve lifted the stack, so PV's keyed 100000 moved from Y to Z.
  EXPECT_EQ(Calculator::Stk[3], 100000);
  // A stored register prints "[ x ] =". A solved register gets a "*" after its bracket.
  EXPECT_EQ(services.tape, (Tape{{"[ n ] =", " 360.00"},
                                 {"[ i ] =", " 0.50"},
                                 {"[ PV ] =", " 100,000.00"},
                                 {"[ FV ] =", " 0.00"},
                                 {"[ PMT ]* =", "-599.55"}}));
  // The solve leaves the TVM marker, so the next TVM key with nothing keyed also solves.
  EXPECT_EQ(Calculator::keyPrefix, "TVM");

  press("11"); // the marker stands: n is solved, to whole periods
  // Solving n back from the just-solved payment returns exactly 360 whole periods, and the payment
  // moves up into Y.
  EXPECT_EQ(brain().N, 360);
  EXPECT_EQ(x(), 360);
  EXPECT_NEAR(Calculator::Stk[2], -599.5505251, 1e-7);
  EXPECT_EQ(services.tape.back(), (RecordingServices::TapeLine{"[ n ]* =", " 360.00"}));
}

// ---- Results beyond the display are kept as the overflow value, in X and the register alike ----

struct BeyondCase {
  const char* name;
  std::array<double, 5> loan; // n, i, PV, PMT, FV
  // Key codes pressed in order. The last one solves the register or applies 12x.
  std::vector<std::string> keys;
  // Pointer to the register the keys should fill, read as brain().*reg.
  StoredValue TvmBrain::*reg;
  double expected;
};

// Lets gtest print the case by its name.
void PrintTo(const BeyondCase& c, std::ostream* os) { *os << c.name; }

class TvmBeyondTheDisplay : public TvmKeysTest, public ::testing::WithParamInterface<BeyondCase> {};

// No error box may appear: an out-of-range result is kept as the overflow value instead of being
// refused.
TEST_P(TvmBeyondTheDisplay, StoresTheOverflowValue) {
  const auto& c = GetParam();
  loadLoan(c.loan[0], c.loan[1], c.loan[2], c.loan[3], c.loan[4]);
  for (const auto& key : c.keys)
    press(key);
  EXPECT_EQ(brain().*c.reg, c.expected);
  EXPECT_EQ(x(), c.expected);
  EXPECT_TRUE(services.errorBoxes.empty());
}

// Worked cases. For fv_solved, a 1000 % rate over 100 periods grows PV by 11^100, far past the
// display. For pv_solved, −90 % discounts FV by 0.1^−100 = 1E100. For twelve_times, 9E99 × 12 =
// 1.08E101. In the negative variant ENTER and CHS give −9E99 first, and the overflow keeps the
// sign.
INSTANTIATE_TEST_SUITE_P(
    Overflow, TvmBeyondTheDisplay,
    ::testing::Values(
        BeyondCase{"fv_solved", {100, 1000, -1, 0, 0}, {"14", "15"}, &TvmBrain::FV, kOverflowResult},
        BeyondCase{"pv_solved", {100, -90, 0, 0, -1}, {"14", "13"}, &TvmBrain::PV, kOverflowResult},
        // About 2.4E302, though (1 + i)^n is beyond the doubles.
        BeyondCase{"pv_solved_steep_negative_rate",
                   {1040, -50, 0, -500.00000000001, 1000},
                   {"43|8", "13"},
                   &TvmBrain::PV,
                   kOverflowResult},
        BeyondCase{"twelve_times", {}, {"9", "26", "9", "9", "43|11"}, &TvmBrain::N, kOverflowResult},
        BeyondCase{
            "twelve_times_negative", {}, {"9", "26", "9", "9", "36", "16", "43|11"}, &TvmBrain::N, -kOverflowResult}),
    CaseName());

// ---- A solved n counts whole periods outside fractional-n mode ----

struct PeriodsCase {
  const char* name;
  double pv, pmt, rate;
  // The value for Settings_Vars::bDecPer, which lets a solved n keep its fraction.
  bool decPer;
  double expected;
  // A tolerance of 0 makes EXPECT_NEAR demand equality.
  double tolerance;
};

void PrintTo(const PeriodsCase& c, std::ostream* os) { *os << c.name; }

class TvmPeriodsKey : public TvmKeysTest, public ::testing::WithParamInterface<PeriodsCase> {};

// n is preset to 1 only to fill the register. END (43|8) leaves the marker, so 11 solves. At 0 %
// the solve gives n = PV / −PMT. For example, 360.006 is a 0.006 excess past 360 whole periods;
// that is over half a cent, so a 361st period counts, while 0.004 is dropped and −2.3 goes toward
// zero to −2.
TEST_P(TvmPeriodsKey, RoundsUpBeyondAHalfCent) {
  const auto& c = GetParam();
  Settings_Vars::bDecPer = c.decPer;
  loadLoan(1, c.rate, c.pv, c.pmt, 0);
  press({"43|8", "11"});
  EXPECT_NEAR(brain().N, c.expected, c.tolerance);
  EXPECT_EQ(x(), brain().N);
}

// At 0.5 % a 650 payment needs 293 full periods and a short last one, so 294 is counted. With
// bDecPer set, the fraction 360.000882 of the 599.55 loan is kept.
INSTANTIATE_TEST_SUITE_P(Cases, TvmPeriodsKey,
                         ::testing::Values(PeriodsCase{"loan", 100000, -599.55, 0.5, false, 360, 0},
                                           PeriodsCase{"loan_fractional", 100000, -599.55, 0.5, true, 360.000882, 1e-6},
                                           PeriodsCase{"short_last_period", 100000, -650, 0.5, false, 294, 0},
                                           PeriodsCase{"small_excess_forgiven", 360.004, -1, 0, false, 360, 0},
                                           PeriodsCase{"excess_adds_a_period", 360.006, -1, 0, false, 361, 0},
                                           PeriodsCase{"negative_toward_zero", -2.3, -1, 0, false, -2, 0},
                                           PeriodsCase{"fraction_kept", 360.006, -1, 0, true, 360.006, 1e-12}));

// ---- A rate of 1E-12 % shows what 0 % shows ----

struct TinyRateCase {
  const char* name;
  // The keys that follow the 1E-12 % rate store.
  std::vector<std::string> keys; // after 1 EEX 12 CHS i
  // The display text expected for X, as Global_Methods::Display formats it.
  const char* shown;
};

void PrintTo(const TinyRateCase& c, std::ostream* os) { *os << c.name; }

class TvmTinyRate : public TvmKeysTest, public ::testing::WithParamInterface<TinyRateCase> {};

// Keys 1 EEX 12 CHS i, which stores a rate of 1E-12 %. At that rate every solve must show what 0 %
// gives; for example FV = −(PV + n × PMT) = −(0 + 360 × −100) = 36,000.
TEST_P(TvmTinyRate, SolvesAsAtZeroPercent) {
  const auto& c = GetParam();
  press({"1", "26", "1", "2", "16", "12"});
  for (const auto& key : c.keys)
    press(key);
  // Compared with an empty vector so that a failure prints the messages.
  EXPECT_EQ(services.errorBoxes, std::vector<std::string>{});
  EXPECT_EQ(Global_Methods::Display(x()), c.shown);
}

// For payment: 36000 PV and 0 FV over 360 periods give −36000 / 360 = −100. For periods: the same
// amounts with a −100 payment give 36000 / 100 = 360.
INSTANTIATE_TEST_SUITE_P(
    Cases, TvmTinyRate,
    ::testing::Values(
        TinyRateCase{"future_value", {"3", "6", "0", "11", "0", "13", "1", "0", "0", "16", "14", "15"}, " 36,000.00"},
        TinyRateCase{"present_value", {"3", "6", "0", "11", "0", "15", "1", "0", "0", "16", "14", "13"}, " 36,000.00"},
        TinyRateCase{"payment", {"3", "6", "0", "11", "3", "6", "0", "0", "0", "13", "0", "15", "14"}, "-100.00"},
        TinyRateCase{
            "periods", {"3", "6", "0", "0", "0", "13", "1", "0", "0", "16", "14", "0", "15", "11"}, " 360.00"}),
    CaseName());

// ---- The marker decides between storing and solving ----

TEST_F(TvmKeysTest, TwelveTimesStoresNAndTheNextNSolves) {
  Global_Variables::bPrint = true;
  // n starts at 0 so that the store made by 12x shows in the register.
  loadLoan(0, 0.5, 100000, -599.55, 0);
  // Keys 30 then 12x, which stores 30 × 12 = 360 in both n and X. The keyed 30 is printed first,
  // with an empty keystroke.
  keyIn("30");
  press("43|11");
  EXPECT_EQ(brain().N, 360);
  EXPECT_EQ(x(), 360);
  EXPECT_EQ(services.tape, (Tape{{"", " 30.00"}, {"[12x] -> [ n ] =", " 360.00"}}));
  // Nothing was keyed since 12x, so n solves from the registers. It gives 360 again and lifts the
  // earlier 360 into Y.
  press("11");
  EXPECT_EQ(x(), 360);
  EXPECT_EQ(Calculator::Stk[2], 360); // lifted: a solve, not a store
}

TEST_F(TvmKeysTest, TwelfthStoresTheMonthlyRate) {
  Global_Variables::bPrint = true;
  // Keys 12 then 12÷, which stores 12 / 12 = 1 as the rate and leaves the TVM marker.
  keyIn("12");
  press("43|12");
  EXPECT_EQ(x(), 1);
  EXPECT_EQ(brain().xI, 1);
  EXPECT_EQ(services.tape.back(), (RecordingServices::TapeLine{"[12÷] -> [ i ] =", " 1.00"}));
  EXPECT_EQ(Calculator::keyPrefix, "TVM");
}

TEST_F(TvmKeysTest, BeginModePrintsTheKeyedNumberAndLetsPmtSolve) {
  Global_Variables::bPrint = true;
  loadLoan(360, 0.5, 100000, 0, 0);
  // The 5 stays keyed while BEG (43|7) changes no register. PMT then solves and lifts the 5 into
  // Y. In begin mode each payment falls a period earlier: 599.55 / 1.005 ≈ 596.57.
  keyIn("5");
  press({"43|7", "14"});
  EXPECT_TRUE(brain().Begin);
  EXPECT_NEAR(x(), -596.5676867, 1e-7);
  EXPECT_EQ(Calculator::Stk[2], 5);
  EXPECT_EQ(services.tape, (Tape{{"", " 5.00"}, {"[ BEG ] Mode", ""}, {"[ PMT ]* =", "-596.57"}}));
}

TEST_F(TvmKeysTest, BeginThenEndLeavesEndModeAndTheStack) {
  Global_Variables::bPrint = true;
  // The order is last X, X, Y, Z, T. Neither mode key may move any of them.
  Calculator::Stk = {9, 1, 2, 3, 4};
  press({"43|7", "43|8"});
  EXPECT_FALSE(brain().Begin);
  EXPECT_EQ(Calculator::keyPrefix, "TVM");
  EXPECT_EQ(Calculator::Stk, (decltype(Calculator::Stk){9, 1, 2, 3, 4}));
  EXPECT_EQ(services.tape, (Tape{{"[ BEG ] Mode", ""}, {"[ END ] Mode", ""}}));
}

TEST_F(TvmKeysTest, ANumberKeyedBetweenMakesTheNextKeyAStore) {
  // Keys 1000 PV, 10 n, 5 i, then PMT solves: 1000 × 0.05 / (1 − 1.05^−10) ≈ 129.50.
  keyIn("1000");
  press("13");
  keyIn("10");
  press("11");
  keyIn("5");
  press({"12", "14"});
  const double payment = x();
  EXPECT_NEAR(payment, -129.5045750, 1e-7);
  press("14"); // solves again
  EXPECT_EQ(x(), payment);
  EXPECT_EQ(Calculator::Stk[2], payment);
  // A number keyed in between turns the next PMT into a store.
  keyIn("7");
  press("14");
  EXPECT_EQ(brain().PMT, 7);
}

TEST_F(TvmKeysTest, SolveAfterAPasteReplacesThePastedNumber) {
  loadLoan(360, 0.5, 100000, 0, 0);
  // END sets the TVM marker while nothing is keyed.
  press("43|8");
  // A paste lifts the stack itself, clears the lift flag and keeps the marker.
  Calculator::LiftStack();
  Calculator::Stk[1] = 42;
  // The solve overwrites the pasted 42 instead of lifting it, so Y keeps the 0 that the paste
  // lifted.
  press("14");
  EXPECT_NEAR(x(), -599.5505251, 1e-7);
  EXPECT_EQ(Calculator::Stk[2], 0);
}

// ---- Failures leave X, the stack, the display and the marker ----

TEST_F(TvmKeysTest, FailedRateSolveChangesNothingAndRepeats) {
  Global_Variables::bPrint = true;
  loadLoan(5, 0, 100000, -599.55, 0);
  // Keying 0 before n stores it, so N is 0 and the rate has nothing to solve over.
  keyIn("0");
  press("11");
  const auto stack = Calculator::Stk;
  const std::string shown = display();
  // Cleared so that only the failure's line remains to compare.
  services.tape.clear();
  press("12");
  EXPECT_EQ(Calculator::Stk, stack);
  EXPECT_EQ(display(), shown);
  EXPECT_EQ(brain().xI, 0);
  EXPECT_EQ(services.tape, (Tape{{"*ERROR: 'I%YR' calculation*", ""}}));
  EXPECT_EQ(services.errorBoxes, (std::vector<std::string>{"ERROR: 'I%YR' calculation\nCan't calculate. 'N' = 0"}));
  EXPECT_EQ(Calculator::keyPrefix, "TVM");
  // The marker stands, so i solves again and fails again, raising a second box.
  press("12");
  EXPECT_EQ(services.errorBoxes.size(), 2u);
}

struct KeyErrorCase {
  const char* name;
  std::array<double, 5> registers; // n, i, PV, PMT, FV
  const char* key;
  const char* message;
};

void PrintTo(const KeyErrorCase& c, std::ostream* os) { *os << c.name; }

class TvmKeyError : public TvmKeysTest, public ::testing::WithParamInterface<KeyErrorCase> {};

// END sets the marker. Known values then go into the stack so that any lift or write by the
// failing solve would show.
TEST_P(TvmKeyError, ShowsTheSolversErrorAndKeepsTheState) {
  const auto& c = GetParam();
  const auto& r = c.registers;
  loadLoan(r[0], r[1], r[2], r[3], r[4]);
  press("43|8");
  Calculator::Stk = {9, 1, 2, 3, 4};
  press(c.key);
  EXPECT_EQ(services.errorBoxes, (std::vector<std::string>{c.message}));
  EXPECT_EQ(Calculator::Stk, (decltype(Calculator::Stk){9, 1, 2, 3, 4}));
  // All five registers must come back exactly as loaded.
  EXPECT_EQ((std::array<double, 5>{brain().N, brain().xI, brain().PV, brain().PMT, brain().FV}), r);
  EXPECT_EQ(Calculator::keyPrefix, "TVM");
}

// Each case breaks one precondition of the solved register. For example, pmt has n = 0.5, inside 0
// < |N| < 1, and pv and fv have a rate of −100 %.
INSTANTIATE_TEST_SUITE_P(
    Cases, TvmKeyError,
    ::testing::Values(
        KeyErrorCase{
            "n", {0, 0, 100, 0, -100}, "11", "ERROR: 'N' calculation\nCan't calculate 'N' with 'i' = 0% & 'PMT' = 0.0"},
        KeyErrorCase{"n_logarithm", {0, 10, 50, -10, -200}, "11", "ERROR: Illegal argument\n'LN' of a x ≤ 0"},
        KeyErrorCase{"i",
                     {1, -150, 100, -1, -2000},
                     "12",
                     "ERROR: 'I%YR' calculation\nNo Solution in the range -99% to 999%. Review the values."},
        KeyErrorCase{
            "pv", {10, -100, 0, -10, 0}, "13", "ERROR: 'PV' calculation\nCan't calculate 'PV' with 'i' ≤ -100%"},
        KeyErrorCase{
            "pmt", {0.5, 10, 100, 0, 0}, "14", "ERROR: 'PMT' calculation\nCan't calculate 'PMT' with 0 < abs('N') < 1"},
        KeyErrorCase{
            "fv", {10, -100, 100, 0, 0}, "15", "ERROR: 'FV' calculation\nCan't calculate 'FV' with 'i' ≤ -100%."}));

// A pending algebraic operation that fails to complete stops a store, g 12x
// and g 12÷ before anything is written.
TEST_F(TvmKeysTest, StoresStopWhenTheCompletionFails) {
  // Calls the handlers for n, 12x and 12÷ directly. Setting bError beforehand stands for a pending
  // operation whose completion failed. Each handler must then return without storing, lifting X or
  // setting the marker.
  for (auto key : {&Calculator::Key11, &Calculator::Key4311, &Calculator::Key4312}) {
    loadLoan(5, 6, 0, 0, 0);
    Calculator::Stk[1] = 30;
    // Cleared so that a marker set by the handler would show.
    Calculator::keyPrefix.clear();
    Global_Variables::bError = true; // as the completion leaves it
    key();
    EXPECT_EQ(brain().N, 5);
    EXPECT_EQ(brain().xI, 6);
    EXPECT_EQ(x(), 30);
    EXPECT_EQ(Calculator::keyPrefix, "");
    // Reset so that the next handler starts from the same state.
    Global_Variables::bError = false;
  }
}

} // namespace
