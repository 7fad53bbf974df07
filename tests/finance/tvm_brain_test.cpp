/*
 * Calls the time-value-of-money solvers of the engine's shared TvmBrain directly, without keys,
 * and checks the register each solver writes and the error state it leaves in Global_Variables.
 * Each case loads the five registers n, i, PV, PMT and FV together with the Begin and Odd flags
 * and the global fractional-periods setting. It then calls one solver through the member pointers
 * held in an Unknown. Parameterised suites cover known answers, tiny and steep rates, solving each
 * register back from the other four, failures that must leave every register unchanged, the
 * amortisation data check and the two clearing methods.
 */
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/settings_vars.h"
#include "finance/tvm_brain.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>

namespace {

// Plain input values for the five registers, in the same order as kUnknowns.
struct Registers {
  double n = 0, i = 0, pv = 0, pmt = 0, fv = 0;
};

// begin sets Begin, odd sets Odd and decPer sets the global Settings_Vars::bDecPer.
struct Modes {
  bool begin = false, odd = false, decPer = false;
};

// One financial register with its solver.
struct Unknown {
  const char* name;
  // The member pointers let one table row name both the register to read and the solver that
  // writes it.
  StoredValue TvmBrain::*reg;
  void (TvmBrain::*solve)();
};

const Unknown kN{"n", &TvmBrain::N, &TvmBrain::CalcN};
const Unknown kI{"i", &TvmBrain::xI, &TvmBrain::CalcI};
const Unknown kPV{"PV", &TvmBrain::PV, &TvmBrain::CalcPV};
const Unknown kPMT{"PMT", &TvmBrain::PMT, &TvmBrain::CalcPMT};
const Unknown kFV{"FV", &TvmBrain::FV, &TvmBrain::CalcFV};
// registers() relies on the index order n, i, PV, PMT, FV, and so does the round trip, where index
// 3 is PMT.
const std::array<Unknown, 5> kUnknowns{kN, kI, kPV, kPMT, kFV};

constexpr Modes kEnd{};
constexpr Modes kBegin{true};
// kOddSimple holds the same flags as kEnd, and kBeginOddSimple the same as kBegin: with Odd off, a
// fractional n takes its odd period at simple interest. At n = 2.5, 10 % and PMT −100, the two
// whole periods are worth 173.55, and over half a period this becomes 173.55 / 1.05 = 165.29.
// kOddCompound divides by 1.1^0.5 instead and gives 165.48.
constexpr Modes kOddSimple{};
constexpr Modes kOddCompound{false, true};
constexpr Modes kBeginOddSimple{true};
constexpr Modes kBeginOddCompound{true, true};
// With bDecPer set, n counts as a fractional number of periods. The same inputs then give a PV of
// 212.01, and at 0 % they give 2.5 payments of 100 instead of 2.
constexpr Modes kFractional{false, false, true};

class TvmBrainTest : public EngineTest {
protected:
  TvmBrain& brain() { return *Calculator::FinData; }

  void load(const Registers& r, const Modes& m) {
    brain().N = r.n;
    brain().xI = r.i;
    brain().PV = r.pv;
    brain().PMT = r.pmt;
    brain().FV = r.fv;
    brain().Begin = m.begin;
    brain().Odd = m.odd;
    // bDecPer is held in the settings rather than in the brain, so load sets it alongside the two
    // flags and a case's modes are fully given by Modes.
    Settings_Vars::bDecPer = m.decPer;
  }

  std::array<double, 5> registers() {
    std::array<double, 5> values{};
    for (std::size_t k = 0; k < kUnknowns.size(); ++k)
      values[k] = brain().*kUnknowns[k].reg;
    return values;
  }
};

// ---- Solutions of known cases ----

struct SolveCase {
  const char* name;
  Registers registers;
  Modes modes;
  Unknown unknown;
  double expected;
  // Absolute tolerance for the solved register; a value of 0 demands an exact result.
  double tolerance;
};

// Lets googletest print a failing parameter by its case name.
void PrintTo(const SolveCase& c, std::ostream* os) { *os << c.name; }

// Combines the engine fixture with googletest parameters, so each SolveCase runs as its own test.
class TvmSolve : public TvmBrainTest, public ::testing::WithParamInterface<SolveCase> {};

TEST_P(TvmSolve, FindsTheKnownValue) {
  const auto& c = GetParam();
  load(c.registers, c.modes);
  (brain().*c.unknown.solve)();
  // Solvers report failure through bError and errText rather than a return value, so the text is
  // shown when a solve fails.
  ASSERT_FALSE(Global_Variables::bError) << Global_Variables::errText;
  // Only the solved register is checked, because the other four were inputs.
  EXPECT_NEAR(brain().*c.unknown.reg, c.expected, c.tolerance);
}

// In rate_above_start_range, 100 grows to 1000 in one period, which is 900 %. rate_found_by_scan
// solves 1 × 1.1² − 2.6 × 2.1 + 4.25 = 0 at 10 %. At 0 % with whole periods, n = 2.5 yields only 2
// payments, zero_rate_periods needs (1000 − 200) / 100 = 8 periods, and with n = 0 FV is simply
// −PV.
INSTANTIATE_TEST_SUITE_P(
    Cases, TvmSolve,
    ::testing::Values(
        SolveCase{"loan_payment_end", {360, 0.5, 100000, 0, 0}, kEnd, kPMT, -599.5505251, 1e-7},
        SolveCase{"loan_payment_begin", {360, 0.5, 100000, 0, 0}, kBegin, kPMT, -596.5676867, 1e-7},
        SolveCase{"loan_periods_unrounded", {0, 0.5, 100000, -599.55, 0}, kEnd, kN, 360.000882, 1e-6},
        SolveCase{"loan_rate", {360, 0, 100000, -599.55, 0}, kEnd, kI, 0.4999993193, 1e-9},
        SolveCase{"savings_future_value", {10, 5, -1000, -100, 0}, kEnd, kFV, 2886.68388, 1e-5},
        SolveCase{"savings_future_value_begin", {10, 5, -1000, -100, 0}, kBegin, kFV, 2949.573343, 1e-5},
        SolveCase{"savings_periods_begin", {0, 5, -1000, -100, 2949.573343}, kBegin, kN, 10, 1e-6},
        SolveCase{"savings_rate", {10, 0, -1000, -100, 2886.68388}, kEnd, kI, 5, 1e-6},
        SolveCase{"negative_rate_present_value", {10, -5, 0, -100, 0}, kEnd, kPV, 1340.365140, 1e-5},
        SolveCase{"odd_simple_present_value", {2.5, 10, 0, -100, 0}, kOddSimple, kPV, 165.2892562, 1e-7},
        SolveCase{"odd_compound_present_value", {2.5, 10, 0, -100, 0}, kOddCompound, kPV, 165.4769783, 1e-7},
        SolveCase{"odd_simple_present_value_begin", {2.5, 10, 0, -100, 0}, kBeginOddSimple, kPV, 181.8181818, 1e-7},
        SolveCase{"odd_compound_present_value_begin", {2.5, 10, 0, -100, 0}, kBeginOddCompound, kPV, 182.0246761, 1e-7},
        SolveCase{"fractional_present_value", {2.5, 10, 0, -100, 0}, kFractional, kPV, 212.0143891, 1e-7},
        SolveCase{"odd_simple_future_value", {2.5, 10, -1000, 0, 0}, kOddSimple, kFV, 1270.5, 1e-7},
        SolveCase{"odd_compound_future_value", {2.5, 10, -1000, 0, 0}, kOddCompound, kFV, 1269.0587063, 1e-7},
        SolveCase{"odd_simple_payment", {2.5, 10, 165.2892562, 0, 0}, kOddSimple, kPMT, -100, 1e-7},
        SolveCase{"odd_compound_payment_begin", {2.5, 10, 182.0246761, 0, 0}, kBeginOddCompound, kPMT, -100, 1e-7},
        SolveCase{"odd_simple_rate", {2.5, 0, 165.2892562, -100, 0}, kOddSimple, kI, 10, 1e-7},
        SolveCase{"zero_rate_future_value_whole_periods", {2.5, 0, 0, -100, 0}, kEnd, kFV, 200, 0},
        SolveCase{"zero_rate_future_value_fractional", {2.5, 0, 0, -100, 0}, kFractional, kFV, 250, 0},
        SolveCase{"zero_rate_present_value_whole_periods", {2.5, 0, 0, -100, 0}, kEnd, kPV, 200, 0},
        SolveCase{"zero_rate_present_value_fractional", {2.5, 0, 0, -100, 0}, kFractional, kPV, 250, 0},
        SolveCase{"zero_rate_payment", {2.5, 0, 1000, 0, -200}, kEnd, kPMT, -400, 0},
        SolveCase{"zero_rate_periods", {0, 0, 1000, -100, -200}, kBegin, kN, 8, 0},
        SolveCase{"zero_periods_future_value", {0, 10, 1000, -100, 0}, kEnd, kFV, -1000, 0},
        SolveCase{"rate_above_start_range", {1, 0, 100, 0, -1000}, kEnd, kI, 900, 1e-7},
        SolveCase{"rate_found_by_scan", {2, 0, 1, -2.6, 4.25}, kEnd, kI, 10, 1e-7},
        // Rates too small to change 1 + i in a double still give their own
        // answer, the 0 % one to the last digit.
        SolveCase{"periods_rate_below_one_plus_i", {0, 1e-15, 100, -1, 0}, kEnd, kN, 100, 1e-9},
        SolveCase{"payment_rate_below_one_plus_i", {10, 1e-15, 100, 0, 0}, kEnd, kPMT, -10, 1e-12}));

// Tiny rates approach the 0 % results (36000, 100, 360) and must not lose
// them to cancellation in (1 + i)^n − 1. Expected values worked out at 50
// digits for the rate the register holds.
INSTANTIATE_TEST_SUITE_P(
    TinyRates, TvmSolve,
    ::testing::Values(
        SolveCase{"future_value_1e_6", {360, 1e-6, 0, -100, 0}, kEnd, kFV, 36000.064620077113269, 1e-9},
        SolveCase{"future_value_1e_10", {360, 1e-10, 0, -100, 0}, kEnd, kFV, 36000.000006462000001, 1e-9},
        SolveCase{"future_value_1e_12", {360, 1e-12, 0, -100, 0}, kEnd, kFV, 36000.00000006462, 1e-9},
        SolveCase{"present_value_1e_6", {360, 1e-6, 0, -100, 0}, kEnd, kPV, 35999.935020078409129, 1e-9},
        SolveCase{"present_value_1e_10", {360, 1e-10, 0, -100, 0}, kEnd, kPV, 35999.999993502000001, 1e-9},
        SolveCase{"present_value_1e_12", {360, 1e-12, 0, -100, 0}, kEnd, kPV, 35999.99999993502, 1e-9},
        SolveCase{"payment_1e_6", {360, 1e-6, 36000, 0, 0}, kEnd, kPMT, -100.00018050010799917, 1e-12},
        SolveCase{"payment_1e_10", {360, 1e-10, 36000, 0, 0}, kEnd, kPMT, -100.00000001805, 1e-12},
        SolveCase{"payment_1e_12", {360, 1e-12, 36000, 0, 0}, kEnd, kPMT, -100.0000000001805, 1e-12},
        SolveCase{"periods_1e_6", {0, 1e-6, 36000, -100, 0}, kEnd, kN, 360.00064980155844121, 1e-10},
        SolveCase{"periods_1e_10", {0, 1e-10, 36000, -100, 0}, kEnd, kN, 360.00000006498000002, 1e-10},
        SolveCase{"periods_1e_12", {0, 1e-12, 36000, -100, 0}, kEnd, kN, 360.0000000006498, 1e-10},
        SolveCase{"payment_begin_1e_12", {360, 1e-12, 36000, 0, 0}, kBegin, kPMT, -100.0000000001795, 1e-12},
        SolveCase{"odd_compound_future_value_1e_12",
                  {360.5, 1e-12, -1000, -100, 0},
                  kOddCompound,
                  kFV,
                  37000.000000068225,
                  1e-9},
        SolveCase{"fractional_present_value_1e_12",
                  {360.5, 1e-12, 0, -100, 0},
                  kFractional,
                  kPV,
                  36049.999999934839625,
                  1e-9}));

// Where (1 + i)^n is beyond the doubles the answer can still be finite:
// the payment of a steeply shrinking balance, a balance its payments keep
// level. Values are exact for the doubles the registers hold.
INSTANTIATE_TEST_SUITE_P(
    SteepPowers, TvmSolve,
    ::testing::Values(
        SolveCase{"payment_rate_minus_50_end", {1100, -50, 100000, 0, 1000}, kEnd, kPMT, -500, 1e-9},
        SolveCase{"payment_rate_minus_50_begin", {1100, -50, 100000, 0, 1000}, kBegin, kPMT, -1000, 1e-9},
        SolveCase{"payment_rate_near_minus_100_end",
                  {360, -99.9999, 100000, 0, 1000},
                  kEnd,
                  kPMT,
                  -999.998999999999966803,
                  1e-9},
        // 1 + i keeps only the digits of i that 100 % leaves: 1E-11 relative.
        SolveCase{"payment_rate_near_minus_100_begin",
                  {360, -99.9999, 100000, 0, 1000},
                  kBegin,
                  kPMT,
                  -999998999.966803443,
                  1e-2},
        SolveCase{"payment_below_the_doubles", {1e6, -50, 1, 0, 0}, kEnd, kPMT, 0, 0},
        SolveCase{"present_value_rate_minus_50_end", {1100, -50, 0, -500, 1000}, kEnd, kPV, -1000, 1e-9},
        SolveCase{"present_value_rate_minus_50_begin", {1100, -50, 0, -1000, 1000}, kBegin, kPV, -1000, 1e-9},
        SolveCase{"future_value_interest_only_end", {10000, 10, 1000, -100, 0}, kEnd, kFV, -1000, 1e-9},
        SolveCase{"future_value_interest_only_begin", {10000, 10, 1100, -100, 0}, kBegin, kFV, -1100, 1e-9},
        SolveCase{"rate_minus_50", {1100, 0, -1000, -500, 1000}, kEnd, kI, -50, 1e-9}));

// ---- Every register solved back from the other four ----

struct RoundTrip {
  const char* name;
  Registers registers; // pmt is solved first from the others
  Modes modes;
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class TvmRoundTrip : public TvmBrainTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(TvmRoundTrip, EachRegisterComesBackFromTheOthers) {
  const auto& c = GetParam();
  load(c.registers, c.modes);
  // PMT is solved first so the five registers form a consistent set; these become the values every
  // other solver must return.
  brain().CalcPMT();
  ASSERT_FALSE(Global_Variables::bError);
  const auto original = registers();
  // Outside fractional-n mode n is solved in whole periods only.
  const bool wholePeriods = c.modes.decPer || std::floor(c.registers.n) == c.registers.n;
  for (std::size_t k = 0; k < kUnknowns.size(); ++k) {
    const Unknown& unknown = kUnknowns[k];
    // A fractional n such as 36.4 cannot come back from the N solver outside fractional-periods
    // mode, so that solve is skipped.
    if (unknown.reg == &TvmBrain::N && !wholePeriods)
      continue;
    load(c.registers, c.modes);
    // original[3] is the solved PMT, because kUnknowns puts PMT at index 3; the load just above
    // had restored the case's PMT of 0.
    brain().PMT = original[3];
    brain().*unknown.reg = 7; // a wrong value, and the rate solver's start
    (brain().*unknown.solve)();
    ASSERT_FALSE(Global_Variables::bError) << unknown.name << ": " << Global_Variables::errText;
    // Ten significant digits; a zero comes back as a rounding residue, a rate
    // of 0 to within 1e-7 %.
    const double tolerance =
        original[k] == 0 && unknown.reg == &TvmBrain::xI ? 1e-7 : std::max(1e-9, 1e-10 * std::fabs(original[k]));
    EXPECT_NEAR(brain().*unknown.reg, original[k], tolerance) << unknown.name;
  }
}

// The zero_rate row checks that the solvers agree at 0 %, where the rate solver must find 0 from a
// start of 7.
INSTANTIATE_TEST_SUITE_P(Cases, TvmRoundTrip,
                         ::testing::Values(RoundTrip{"mortgage_end", {360, 0.5, 100000, 0, 0}, kEnd},
                                           RoundTrip{"lease_begin_balloon", {48, 0.75, -25000, 0, 8000}, kBegin},
                                           RoundTrip{"odd_simple", {36.4, 1.2, 5000, 0, -1000}, kOddSimple},
                                           RoundTrip{
                                               "odd_compound_begin", {36.4, 1.2, 5000, 0, -1000}, kBeginOddCompound},
                                           RoundTrip{"fractional", {36.4, 1.2, 5000, 0, -1000}, kFractional},
                                           RoundTrip{"zero_rate", {36.4, 0, 5000, 0, -1000}, kEnd}));

// ---- Failures: title, detail, and nothing written ----

struct ErrorCase {
  const char* name;
  Registers registers;
  Modes modes;
  Unknown unknown;
  const char* title;
  const char* detail;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class TvmError : public TvmBrainTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(TvmError, RecordsTheErrorAndKeepsTheRegisters) {
  const auto& c = GetParam();
  load(c.registers, c.modes);
  // Taken before the solver runs, so the test can show that a failing solver writes none of the
  // five registers.
  const auto before = registers();
  (brain().*c.unknown.solve)();
  EXPECT_TRUE(Global_Variables::bError);
  EXPECT_EQ(Global_Variables::errTitle, c.title);
  EXPECT_EQ(Global_Variables::errText, c.detail);
  // The comparison is exact: a failed solve must not change any register even by rounding.
  EXPECT_EQ(registers(), before);
}

constexpr const char* kTitleN = "ERROR: 'N' calculation";
constexpr const char* kTitleI = "ERROR: 'I%YR' calculation";
constexpr const char* kTitlePV = "ERROR: 'PV' calculation";
constexpr const char* kTitlePMT = "ERROR: 'PMT' calculation";
constexpr const char* kTitleFV = "ERROR: 'FV' calculation";
// n_log_of_negative reports under this general title instead of the N title, because the failure
// comes from a logarithm of a value ≤ 0.
constexpr const char* kIllegal = "ERROR: Illegal argument";

// Where several checks fail, the reported one is fixed. For example, with n = 0, PMT = 0, PV 0 and
// FV 100, the PMT message wins over the N = 0 one. Rate rows with no root report the search range
// −99 % to 999 %, whether the stored rate is 5 or −150.
INSTANTIATE_TEST_SUITE_P(
    Cases, TvmError,
    ::testing::Values(
        ErrorCase{"n_no_rate_no_payment",
                  {0, 0, 100, 0, -200},
                  kEnd,
                  kN,
                  kTitleN,
                  "Can't calculate 'N' with 'i' = 0% & 'PMT' = 0.0"},
        ErrorCase{
            "n_rate_minus_100", {0, -100, 100, -10, 0}, kEnd, kN, kTitleN, "Can't calculate 'N' with 'i' ≤ -100%"},
        ErrorCase{"n_division_by_zero", {0, 10, 100, -10, 0}, kEnd, kN, kTitleN, "Division by 0.0"},
        ErrorCase{"n_log_of_negative", {0, 10, 50, -10, -200}, kEnd, kN, kIllegal, "'LN' of a x ≤ 0"},
        ErrorCase{
            "n_overflow", {0, 0, 1e308, 1e-300, 1e308}, kEnd, kN, kTitleN, "Can't calculate 'N': result out of range"},
        ErrorCase{"pmt_no_periods", {0, 5, 100, 0, 0}, kEnd, kPMT, kTitlePMT, "Can't calculate 'PMT' with 'N' = 0"},
        ErrorCase{"pmt_no_periods_rate_minus_100",
                  {0, -100, 100, 0, 0},
                  kEnd,
                  kPMT,
                  kTitlePMT,
                  "Can't calculate 'PMT' with 'i' ≤ -100%"},
        ErrorCase{"pmt_only_an_odd_period",
                  {0.5, 5, 100, 0, 0},
                  kEnd,
                  kPMT,
                  kTitlePMT,
                  "Can't calculate 'PMT' with 0 < abs('N') < 1"},
        ErrorCase{"pmt_only_an_odd_period_zero_rate",
                  {-0.5, 0, 100, 0, 0},
                  kEnd,
                  kPMT,
                  kTitlePMT,
                  "Can't calculate 'PMT' with 0 < abs('N') < 1"},
        ErrorCase{"pmt_overflow",
                  {1e-300, 10, 1e99, 0, 0},
                  kFractional,
                  kPMT,
                  kTitlePMT,
                  "Can't calculate 'PMT': result out of range"},
        ErrorCase{
            "fv_rate_minus_100", {10, -100, 100, 0, 0}, kEnd, kFV, kTitleFV, "Can't calculate 'FV' with 'i' ≤ -100%."},
        ErrorCase{"fv_overflow", {1e5, 10, 1, 0, 0}, kEnd, kFV, kTitleFV, "Can't calculate 'FV': result out of range"},
        ErrorCase{
            "pv_rate_minus_100", {10, -150, 0, -10, 0}, kEnd, kPV, kTitlePV, "Can't calculate 'PV' with 'i' ≤ -100%"},
        ErrorCase{
            "pv_overflow", {-1e5, 10, 0, -10, 0}, kEnd, kPV, kTitlePV, "Can't calculate 'PV': result out of range"},
        ErrorCase{"pv_overflow_steep_negative_rate",
                  {1100, -50, 0, -400, 1000},
                  kEnd,
                  kPV,
                  kTitlePV,
                  "Can't calculate 'PV': result out of range"},
        ErrorCase{"i_last_check_wins",
                  {0, 5, 0, 0, 100},
                  kEnd,
                  kI,
                  kTitleI,
                  "Can't calculate. 'PMT' = 0 and 'PV' or 'FV' equal 0"},
        ErrorCase{"i_no_periods", {0, 5, 100, -10, -10}, kEnd, kI, kTitleI, "Can't calculate. 'N' = 0"},
        ErrorCase{"i_all_same_sign",
                  {10, 5, 100, 10, 10},
                  kEnd,
                  kI,
                  kTitleI,
                  "Can't calculate. 'PV', 'PMT' & 'FV' of same sign"},
        ErrorCase{"i_no_payment_same_sign",
                  {10, 5, 100, 0, 10},
                  kEnd,
                  kI,
                  kTitleI,
                  "Can't calculate. 'PMT' = 0 and 'PV','FV' of same sign"},
        ErrorCase{"i_no_present_value_same_sign",
                  {10, 5, 0, -10, -10},
                  kEnd,
                  kI,
                  kTitleI,
                  "Can't calculate. 'PV' = 0 and 'PMT', 'FV' of same sign"},
        ErrorCase{"i_no_future_value_same_sign",
                  {10, 5, 100, 10, 0},
                  kEnd,
                  kI,
                  kTitleI,
                  "Can't calculate. 'FV' = 0 and 'PV', 'PMT' of same sign"},
        ErrorCase{"i_only_future_value",
                  {10, 5, 0, 0, 100},
                  kEnd,
                  kI,
                  kTitleI,
                  "Can't calculate. 'PMT' = 0 and 'PV' or 'FV' equal 0"},
        ErrorCase{"i_only_payment",
                  {10, 5, 0, 100, 0},
                  kEnd,
                  kI,
                  kTitleI,
                  "Can't calculate. 'FV' = 0 and 'PV' or 'PMT' equal 0"},
        ErrorCase{"i_no_solution_keeps_low_rate",
                  {1, -150, 100, -1, -2000},
                  kEnd,
                  kI,
                  kTitleI,
                  "No Solution in the range -99% to 999%. Review the values."},
        ErrorCase{"i_no_solution",
                  {1, 5, 100, -1, -2000},
                  kEnd,
                  kI,
                  kTitleI,
                  "No Solution in the range -99% to 999%. Review the values."}));

// ---- Amortisation check ----

struct CheckCase {
  const char* name;
  double pv, pmt;
  // Group is loaded as a 64-bit integer, so values just outside 1 to 99 can be tried.
  std::int64_t group;
  // True when CheckData should reject the registers.
  bool unfit;
  // The expected errText; "stale" means the check must leave the text as it was.
  const char* detail;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class TvmCheckData : public TvmBrainTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(TvmCheckData, FlagsUnfitRegisters) {
  const auto& c = GetParam();
  brain().PV = c.pv;
  brain().PMT = c.pmt;
  brain().Group = c.group;
  Global_Variables::bError = true; // a stale error does not count
  Global_Variables::errText = "stale";
  // CheckData returns true for unfit data and sets bError to match its result, which clears the
  // stale flag when the data fit. It writes the amortisation title in every row.
  EXPECT_EQ(brain().CheckData(), c.unfit);
  EXPECT_EQ(Global_Variables::bError, c.unfit);
  EXPECT_EQ(Global_Variables::errTitle, "ERROR: Amortization calculation");
  EXPECT_EQ(Global_Variables::errText, c.detail);
}

// Groups from 1 to 99 are accepted. In group_last_wins both the zero PMT and the group of 0 apply,
// and only the group message remains.
INSTANTIATE_TEST_SUITE_P(Cases, TvmCheckData,
                         ::testing::Values(CheckCase{"fit", 1000, -100, 1, false, "stale"},
                                           CheckCase{"fit_largest_group", -1000, 100, 99, false, "stale"},
                                           CheckCase{"same_sign", 1000, 100, 12, true, "'PV' and 'PMT' equal sign"},
                                           CheckCase{"no_present_value", 0, -100, 1, true, "'PV' is equal 0"},
                                           CheckCase{"no_payment", 100, 0, 1, true, "'PMT' is equal 0"},
                                           CheckCase{"group_last_wins", 100, 0, 0, true, "'Group' out range (1...99)"},
                                           CheckCase{"group_too_large", 100, -1, 100, true,
                                                     "'Group' out range (1...99)"}));

// ---- Clearing ----

TEST_F(TvmBrainTest, ClearingDataKeepsModesAndClearingModesKeepsData) {
  // Every register and flag gets a non-default value so each clear can be seen to touch only its
  // own part.
  load({12, 1, 1000, -90, 5}, kBeginOddCompound);
  brain().Group = 12;
  brain().AmrtTable = {"row"};
  Global_Variables::bError = true;
  // Zeroes the five registers, returns Group to 1, empties the amortisation table and clears the
  // error flag, while Begin and Odd keep their values.
  brain().ClearTvmData();
  EXPECT_EQ(registers(), (std::array<double, 5>{}));
  EXPECT_EQ(brain().Group, 1);
  EXPECT_TRUE(brain().AmrtTable.empty());
  EXPECT_FALSE(Global_Variables::bError);
  EXPECT_TRUE(brain().Begin);
  EXPECT_TRUE(brain().Odd);

  // PV is set again so ClearTvmMode can be seen leaving the data alone while it turns both mode
  // flags off.
  brain().PV = 100;
  brain().ClearTvmMode();
  EXPECT_FALSE(brain().Begin);
  EXPECT_FALSE(brain().Odd);
  EXPECT_EQ(brain().PV, 100);
}

} // namespace
