/*
 * Checks the cash-flow keys and the NPV and IRR math behind them. A series lives in
 * Calculator::StoReg (amounts) and Calculator::Nj (repeat counts), with FinData->N as the index of
 * the last flow. The keys fill these one entry at a time, while setFlows writes them directly so
 * the math can be called without keystrokes. Global_Methods::cfloNPV and cfloRateFor read the same
 * arrays and report failure through Global_Variables::bError, errTitle and errText, which the key
 * handlers turn into error boxes. Parameterized suites cover entry refusals, NPV values from
 * direct and keyed series, IRR values and rate-search failures.
 */
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/settings_vars.h"
#include "engine/stored_value.h"
#include "finance/cashflow_math.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Calculator::FinData;
using Calculator::Stk;
using Global_Methods::kOverflowResult;
using Tape = std::vector<RecordingServices::TapeLine>;

struct Flow {
  double amount;
  // A flow counts once unless a count is given.
  std::int64_t count = 1;
};

// The flows as the cash-flow keys leave them: CF0..CFn with their counts, n the last index.
void setFlows(const std::vector<Flow>& flows) {
  // Slots past flows.size() keep whatever they held; N alone decides how many flows take part.
  for (std::size_t j = 0; j < flows.size(); ++j) {
    Calculator::StoReg[j] = flows[j].amount;
    Calculator::Nj[j] = flows[j].count;
  }
  // N is the last index, so three flows give N = 2.
  FinData->N = static_cast<double>(flows.size()) - 1;
}

// Returns the detail text of the last error set by the math, without its title.
std::string detail() { return Global_Variables::errText; }

const std::string kNpvTitle = "ERROR: 'NPV' calculation";
const std::string kIllegalN = "Illegal 'n'. Must be an integer in range 1...99";
const std::string kRateTooLow = "Interest rate ≤ -100%";
const std::string kNoSignChange = "Can't Calculate the IRR%. The Cash Flows never change sign.";
const std::string kDiscontinuity = "Can't Calculate the IRR%.\\nThe solution is a discontinuity.";
const std::string kBestEstimate = "The best estimate is shown.\\nPlease review the Cash Flow Data.";

TEST_F(EngineTest, CashFlowKeysBuildTheSeries) {
  Global_Variables::bPrint = true;
  // The amount and sign typed before CFo leave -1000 in CF0, as the tape shows.
  press({"1", "0", "0", "0", "16", "43|13"});
  // The second CFj press stores the 400 still in X again, as CF[3]. The count 2 then goes to
  // Nj[3], the last flow.
  press({"3", "0", "0", "43|14", "4", "0", "0", "43|14", "43|14", "2", "43|15"});
  EXPECT_EQ(FinData->N, 3);
  EXPECT_EQ(std::vector<double>(Calculator::StoReg.begin(), Calculator::StoReg.begin() + 4),
            (std::vector<double>{-1000, 300, 400, 400}));
  EXPECT_EQ(std::vector<std::int64_t>(Calculator::Nj.begin(), Calculator::Nj.begin() + 4),
            (std::vector<std::int64_t>{1, 1, 1, 2}));
  // X keeps the count that was just stored.
  EXPECT_DOUBLE_EQ(x(), 2);
  EXPECT_DOUBLE_EQ(Stk[2], 400); // the keys leave the stack where it is
  EXPECT_EQ(services.tape, (Tape{{"", "-1,000.00"},
                                 {"[ CFo ] =", "-1,000.00"},
                                 {"", " 300.00"},
                                 {"CF[1 ] =", " 300.00"},
                                 {"", " 400.00"},
                                 {"CF[2 ] =", " 400.00"},
                                 {"CF[3 ] =", " 400.00"},
                                 {"", " 2.00"},
                                 {"Nj[3 ] =", "2"}}));
}

TEST_F(EngineTest, CfoStartsANewSeriesWithCountOne) {
  // CFo resets N to 0 and the count of CF0 to 1, whatever counts were there before.
  setFlows({{5, 4}, {6, 7}, {8}});
  Stk[1] = 9;
  press("43|13");
  EXPECT_EQ(FinData->N, 0);
  EXPECT_EQ(Calculator::StoReg[0], 9);
  EXPECT_EQ(Calculator::Nj[0], 1);
  EXPECT_EQ(Calculator::StoReg[1], 6); // flows above stay, ignored until reached again
}

TEST_F(EngineTest, LastFlowIndexIs99) {
  FinData->N = 98;
  Stk[1] = 7;
  // With N at 98 the next flow goes to index 99, the last slot.
  press("43|14");
  EXPECT_EQ(Calculator::StoReg[99], 7);
  EXPECT_EQ(FinData->N, 99);
  // A further CFj is refused and N stays at 99.
  press("43|14");
  EXPECT_EQ(services.errorBoxes.back(), "ERROR:'CFj' invalid argument\nCash Flow Index Overflow. 'n' > 99.");
  EXPECT_EQ(FinData->N, 99);
  Stk[1] = 3;
  // Nj still works on index 99, because it sets the count of the existing last flow. Only the one
  // CFj refusal shows a box.
  press("43|15");
  EXPECT_EQ(Calculator::Nj[99], 3);
  EXPECT_EQ(services.errorBoxes.size(), 1u);
}

struct EntryError {
  const char* name;
  const char* key;
  double n;
  double x;
  const char* message;
};

void PrintTo(const EntryError& c, std::ostream* os) { *os << c.name; }

class EntryErrors : public EngineTest, public ::testing::WithParamInterface<EntryError> {};

TEST_P(EntryErrors, ChangeNothingButEndTheEntry) {
  const auto& c = GetParam();
  FinData->N = c.n;
  // The digits open a number entry, so the test can see that a refusal ends it. X is then
  // overwritten directly with the case's value.
  press({"1", "2"});
  Stk[1] = c.x;
  const auto flows = Calculator::StoReg;
  const auto counts = Calculator::Nj;
  press(c.key);
  ASSERT_EQ(services.errorBoxes.size(), 1u);
  EXPECT_EQ(services.errorBoxes[0], c.message);
  EXPECT_EQ(FinData->N, c.n);
  EXPECT_EQ(Calculator::StoReg, flows);
  EXPECT_EQ(Calculator::Nj, counts);
  EXPECT_DOUBLE_EQ(x(), c.x);
  // The refusal ends the entry (bEdit false) but keeps the value in X.
  EXPECT_FALSE(Calculator::bEdit);
}

INSTANTIATE_TEST_SUITE_P(
    CashFlows, EntryErrors,
    ::testing::Values(
        EntryError{"cfj_negative", "43|14", -1, 5, "ERROR:'CFj' invalid argument\nNegative Cash Flow Index. 'n' < 0"},
        EntryError{"cfj_negative_fraction_last_wins", "43|14", -1.5, 5,
                   "ERROR:'CFj' invalid argument\nNon-integer Cash Flow Index 'n'"},
        EntryError{"cfj_full", "43|14", 99, 5, "ERROR:'CFj' invalid argument\nCash Flow Index Overflow. 'n' > 99."},
        EntryError{"nj_index_past_99", "43|15", 100, 5,
                   "ERROR:'Nj' invalid argument\nCash Flow Index Overflow. 'n' > 99."},
        EntryError{"nj_fraction_index", "43|15", 2.5, 5,
                   "ERROR:'Nj' invalid argument\nNon-integer Cash Flow Index 'n'"},
        EntryError{"nj_count_too_big", "43|15", 1, 100, "ERROR:'Nj' invalid argument\nCash Flow Index: stack-X > 99"},
        EntryError{"nj_count_negative", "43|15", 1, -1, "ERROR:'Nj' invalid argument\nCash Flow Index: stack-X < 0"},
        EntryError{"nj_count_fraction_last_wins", "43|15", 1, 100.5,
                   "ERROR:'Nj' invalid argument\nCash Flow Index: stack-X Non-integer"}),
    CaseName());

struct NpvCase {
  const char* name;
  std::vector<Flow> flows;
  double rate;
  double npv;
};

void PrintTo(const NpvCase& c, std::ostream* os) { *os << c.name; }

class NpvCases : public EngineTest, public ::testing::WithParamInterface<NpvCase> {};

TEST_P(NpvCases, DiscountEveryCountedPeriod) {
  const auto& c = GetParam();
  setFlows(c.flows);
  // The counted example at 10 %: -100 - 100/1.1 + 50/1.1² + 50/1.1³ + 50/1.1⁴ + 180/1.1⁵ =
  // 33.8955. CF0's count also spreads it over periods 0, 1, …, so at 0 % a count of 3 gives -300 +
  // 400 = 100. A count of 0 acts as 1: -100 + 110/1.1 = 0.
  EXPECT_NEAR(Global_Methods::cfloNPV(c.rate), c.npv, 1e-9);
  EXPECT_FALSE(Global_Variables::bError);
}

INSTANTIATE_TEST_SUITE_P(CashFlows, NpvCases,
                         ::testing::Values(NpvCase{"break_even", {{-100}, {125}}, 25, 0},
                                           NpvCase{"no_interest", {{-100}, {60}, {60}}, 0, 20},
                                           NpvCase{"counts", {{-100, 2}, {50, 3}, {180}}, 10, 33.895474104476222},
                                           NpvCase{"count_zero_counts_once", {{-100, 0}, {110, 0}}, 10, 0},
                                           NpvCase{"first_flow_repeated", {{-100, 3}, {400}}, 0, 100}),
                         CaseName());

// Series entered through the keys, then f NPV at i = 10.
struct KeyedNpv {
  const char* name;
  std::vector<const char*> keys;
  double npv;
  std::string error; // the error shown, "title\ntext", or empty
};

void PrintTo(const KeyedNpv& c, std::ostream* os) { *os << c.name; }

class KeyedNpvCases : public EngineTest, public ::testing::WithParamInterface<KeyedNpv> {};

TEST_P(KeyedNpvCases, NpvOfTheKeyedSeries) {
  const auto& c = GetParam();
  // Every keyed case is valued at 10 %.
  FinData->xI = 10;
  for (const char* key : c.keys)
    press(key);
  press("42|13");
  // An empty expected error means no box at all.
  const auto errors = c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error};
  EXPECT_EQ(services.errorBoxes, errors);
  EXPECT_NEAR(x(), c.npv, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(CashFlows, KeyedNpvCases,
                         ::testing::Values(
                             // A count of 0 counts the flow once: -100 + 50 / 1.1 + 60 / 1.1².
                             KeyedNpv{
                                 "count_of_zero",
                                 {"1", "0", "0", "16", "43|13", "5", "0", "43|14", "0", "43|15", "6", "0", "43|14"},
                                 -100 + 50 / 1.1 + 60 / 1.21,
                                 ""},
                             // No flow after CFo: n = 0 is refused, X keeps the amount.
                             KeyedNpv{"only_cfo", {"1", "0", "0", "16", "43|13"}, -100, kNpvTitle + "\n" + kIllegalN}),
                         CaseName());

TEST_F(EngineTest, NpvBeyondTheDisplayKeepsTheOverflowValue) {
  // At -50 %, 9e99 - 9e99/0.5 - 9e99/0.25 = -4.5e100. That is beyond the display, so X and PV get
  // the overflow value with the result's negative sign.
  setFlows({{9e99}, {-9e99, 2}});
  FinData->xI = -50;
  press("42|13");
  EXPECT_EQ(x(), -kOverflowResult);
  EXPECT_EQ(FinData->PV, -kOverflowResult);
}

TEST_F(EngineTest, NpvLiftsAfterAFinishedNumberInRpn) {
  Global_Variables::bPrint = true;
  setFlows({{-100}, {60}, {60}});
  // The typed 5 is still an open entry. NPV finishes it and lifts it into Y before writing its
  // result to X, and the tape prints both.
  press("5");
  press("42|13");
  EXPECT_DOUBLE_EQ(x(), 20);
  EXPECT_DOUBLE_EQ(Stk[2], 5);
  EXPECT_DOUBLE_EQ(FinData->PV, 20);
  EXPECT_EQ(services.tape, (Tape{{"", " 5.00"}, {"[ NPV ] =", " 20.00"}}));
}

TEST_F(EngineTest, NpvAndIrrReplaceXInAlgebraicMode) {
  Settings_Vars::bALG = true;
  setFlows({{-100}, {125}});
  // In algebraic mode, IRR and NPV overwrite X without lifting, even with bLift set, so Y keeps 8.
  Stk = {0, 7, 8, 9, 10};
  Calculator::bLift = true;
  // -100 + 125/1.25 = 0, so IRR is 25 and is stored in xI. NPV at that rate is then 0.
  press("42|15");
  EXPECT_DOUBLE_EQ(x(), 25);
  EXPECT_DOUBLE_EQ(Stk[2], 8);
  EXPECT_DOUBLE_EQ(FinData->xI, 25);
  press("42|13");
  EXPECT_NEAR(x(), 0, 1e-12);
  EXPECT_DOUBLE_EQ(Stk[2], 8);
}

struct IrrCase {
  const char* name;
  std::vector<Flow> flows;
  double guess;
  double rate;
};

void PrintTo(const IrrCase& c, std::ostream* os) { *os << c.name; }

class IrrCases : public EngineTest, public ::testing::WithParamInterface<IrrCase> {};

TEST_P(IrrCases, FindTheRateToTenDecimals) {
  const auto& c = GetParam();
  setFlows(c.flows);
  // The second argument is the starting guess. Cases with guesses of 0 and of 10 or 50 must reach
  // the same rate.
  const double rate = Global_Methods::cfloRateFor(0, c.guess);
  EXPECT_FALSE(Global_Variables::bError) << detail();
  EXPECT_NEAR(rate, c.rate, 1.5e-10);
}

INSTANTIATE_TEST_SUITE_P(
    CashFlows, IrrCases,
    ::testing::Values(IrrCase{"break_even", {{-100}, {125}}, 0, 25},
                      IrrCase{"two_payments", {{-100}, {60}, {60}}, 0, 13.0662386292},
                      IrrCase{"two_payments_from_50", {{-100}, {60}, {60}}, 50, 13.0662386292},
                      IrrCase{"rising_payments", {{-1000}, {300}, {400}, {500}}, 0, 8.8963394693},
                      IrrCase{"rising_payments_from_10", {{-1000}, {300}, {400}, {500}}, 10, 8.8963394693},
                      IrrCase{"repeated_payment", {{-1000}, {300, 4}}, 0, 7.7138472952},
                      IrrCase{"counts_everywhere", {{-100, 2}, {50, 3}, {180}}, 0, 15.3225242099},
                      IrrCase{"negative_rate", {{-100}, {90}}, 0, -10}),
    CaseName());

TEST_F(EngineTest, IrrStoresTheRateAndPrintsIt) {
  Global_Variables::bPrint = true;
  setFlows({{-100}, {60}, {60}});
  press("42|15");
  // The rate is stored in both X and xI, while the tape rounds it to two decimals.
  EXPECT_DOUBLE_EQ(x(), 13.0662386292);
  EXPECT_DOUBLE_EQ(FinData->xI, 13.0662386292);
  EXPECT_EQ(services.tape, (Tape{{"[ IRR ] =", " 13.07"}}));
}

struct RateError {
  const char* name;
  std::vector<Flow> flows;
  double guess;
  std::string detail;
};

void PrintTo(const RateError& c, std::ostream* os) { *os << c.name; }

class RateErrors : public EngineTest, public ::testing::WithParamInterface<RateError> {};

TEST_P(RateErrors, ReportUnderTheNpvTitle) {
  const auto& c = GetParam();
  setFlows(c.flows);
  Global_Methods::cfloRateFor(0, c.guess);
  EXPECT_TRUE(Global_Variables::bError);
  EXPECT_EQ(Global_Variables::errTitle, kNpvTitle);
  EXPECT_EQ(detail(), c.detail);
}

INSTANTIATE_TEST_SUITE_P(CashFlows, RateErrors,
                         ::testing::Values(RateError{"only_cfo", {{-100}}, 0, kIllegalN},
                                           RateError{"rate_too_low", {{-100}, {60}}, -100, kRateTooLow},
                                           RateError{"all_received", {{100}, {60}}, 0, kNoSignChange},
                                           RateError{"all_zero", {{0}, {0}}, 0, kNoSignChange},
                                           RateError{
                                               "guess_too_large_to_step", {{-100}, {60}, {60}}, 1e16, kDiscontinuity},
                                           RateError{"runs_off_to_infinity", {{-100}, {60}, {60}}, 1e15, kBestEstimate},
                                           RateError{"no_real_root", {{100}, {-50}, {100}}, 0, kBestEstimate},
                                           RateError{"always_negative", {{-100}, {300}, {-250}}, 0, kBestEstimate}),
                         CaseName());

TEST_F(EngineTest, RateSearchKeepsAPendingError) {
  setFlows({{-100}, {60}, {60}});
  Global_Variables::bError = true;
  // An error already pending stops the search, and the guess comes back unchanged.
  EXPECT_EQ(Global_Methods::cfloRateFor(0, 42), 42);
}

TEST_F(EngineTest, NpvAndIrrRefusalsStoreNothingAndKeepTheEntry) {
  Global_Variables::bPrint = true;
  // With N = 0 and an open entry of 7, NPV and IRR are refused but the entry stays open, unlike
  // the CFj and Nj refusals. The tape prints the entry and then the title in asterisks.
  FinData->N = 0;
  FinData->xI = 5;
  press({"7"});
  for (const char* key : {"42|13", "42|15"}) {
    services.tape.clear();
    press(key);
    EXPECT_EQ(services.errorBoxes.back(), kNpvTitle + "\n" + kIllegalN);
    EXPECT_DOUBLE_EQ(x(), 7);
    EXPECT_DOUBLE_EQ(FinData->xI, 5);
    EXPECT_DOUBLE_EQ(FinData->PV, 0);
    EXPECT_TRUE(Calculator::bEdit);
    EXPECT_EQ(services.tape, (Tape{{"", " 7.00"}, {"*" + kNpvTitle + "*", ""}}));
  }
  setFlows({{-100}, {60}});
  // A rate of -100 % is refused by NPV with its own detail.
  FinData->xI = -100;
  press("42|13");
  EXPECT_EQ(services.errorBoxes.back(), kNpvTitle + "\n" + kRateTooLow);
}

} // namespace

namespace {

// A count that only a damaged file can bring counts as 99, so NPV still answers at once.
TEST_F(EngineTest, OversizedRepeatCountIsBounded) {
  // The count of 1e12 in the last flow is expected to give the same NPV as a count of 99.
  setFlows({{-1000}, {10, 99}, {10, 1000000000000LL}});
  FinData->xI = 1;
  const double bounded = Global_Methods::cfloNPV(1);
  Calculator::Nj[2] = 99;
  EXPECT_EQ(Global_Methods::cfloNPV(1), bounded);
  EXPECT_FALSE(Global_Variables::bError);
}

} // namespace
