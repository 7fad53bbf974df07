/*
 * Tests the AMORT key "42|11", the INT key "42|12" and FinData->Schedule on EngineTest, which
 * presses keys and records error boxes and the tape. Loans are put straight into FinData by
 * setLoan, or keyed in. The checks cover where interest and principal land on the stack, how PV
 * and N move on, which events make the next AMORT charge no interest on a BEGIN-mode loan's first
 * payment, the refusals, and the rows of the schedule table.
 */
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/math_functions.h"
#include "engine/memory_file_text.h"
#include "engine/settings_vars.h"
#include "engine/stored_value.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Calculator::FinData;
using Calculator::Stk;
using Global_Methods::kOverflowResult;
using Tape = std::vector<RecordingServices::TapeLine>;

struct Loan {
  // Go into PV, xI, PMT and N; a field that is not given is 0.
  double pv = 0, i = 0, pmt = 0, n = 0;
  bool begin = false;
};

void setLoan(const Loan& loan) {
  FinData->PV = loan.pv;
  FinData->xI = loan.i;
  FinData->PMT = loan.pmt;
  FinData->N = loan.n;
  // Every register is written, so a Loan also clears BEGIN mode unless it sets it.
  FinData->Begin = loan.begin;
}

// Puts a value into X as a finished number, with the stack lift enabled.
void setX(double x) {
  Stk[1] = x;
  Calculator::bLift = true;
}

struct AmortCase {
  const char* name;
  Loan loan;
  double payments;
  // Expected X, Y, PV and N after the AMORT; payments goes into X before it.
  double interest, principal, balance, n;
};

void PrintTo(const AmortCase& c, std::ostream* os) { *os << c.name; }

class AmortCases : public EngineTest, public ::testing::WithParamInterface<AmortCase> {};

TEST_P(AmortCases, SplitsThePaymentsAndMovesTheLoanOn) {
  const auto& c = GetParam();
  setLoan(c.loan);
  // Stk[0] is left out of the checks; X through T start as payments, 7, 8, 9.
  Stk = {0, 7, 8, 9, 10};
  Stk[1] = c.payments;
  press("42|11");
  EXPECT_DOUBLE_EQ(x(), c.interest);
  EXPECT_DOUBLE_EQ(Stk[2], c.principal);
  EXPECT_DOUBLE_EQ(Stk[3], c.payments);
  // Z keeps the number of payments, and T takes the old Z (8).
  EXPECT_DOUBLE_EQ(Stk[4], 8);
  EXPECT_DOUBLE_EQ(FinData->PV, c.balance);
  EXPECT_DOUBLE_EQ(FinData->N, c.n);
  // The results leave the stack lift on for the next number.
  EXPECT_TRUE(Calculator::bLift);
  EXPECT_TRUE(services.errorBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Amortization, AmortCases,
    ::testing::Values(
        AmortCase{"end_mode", {1000, 1, -100}, 1, -10, -90, 910, 1},
        AmortCase{"begin_first_payment_free", {1000, 1, -100, 0, true}, 1, 0, -100, 900, 1},
        AmortCase{"begin_loan_set_up_with_n_not_zero", {900, 1, -100, 360, true}, 1, 0, -100, 800, 361},
        AmortCase{"mortgage_year", {100000, 0.5, -599.55}, 12, -5966.60, -1228.00, 98772.00, 12},
        AmortCase{"zero_payments_round_pv", {234.567, 1, -100, 5}, 0, 0, 0, 234.57, 5},
        AmortCase{"payment_rounds_to_zero", {1000, 1, -0.004}, 3, 0, 0, 1000, 3},
        AmortCase{"receiving_side", {-1000, 1, 100}, 1, 10, 90, -910, 1},
        AmortCase{"past_payoff", {150, 0, -100}, 2, 0, -200, -50, 2},
        AmortCase{"beyond_the_display", {1e99, 1000, -1}, 1, -kOverflowResult, kOverflowResult, kOverflowResult, 1}),
    CaseName());

// One batch of 24 and two of 12 end at the same PV, in both modes and with N at 0 or 360; each
// pair starts again from setLoan.
TEST_F(EngineTest, AmortInBatchesEndsWhereOneBatchDoes) {
  for (const bool begin : {false, true}) {
    for (const double term : {0.0, 360.0}) {
      setLoan({100000, 0.5, -599.55, term, begin});
      setX(24);
      press("42|11");
      const double together = FinData->PV;
      setLoan({100000, 0.5, -599.55, term, begin});
      for (int batch = 0; batch < 2; ++batch) {
        setX(12);
        press("42|11");
      }
      EXPECT_DOUBLE_EQ(FinData->PV, together) << (begin ? "BEGIN " : "END ") << term;
      EXPECT_DOUBLE_EQ(FinData->N, term + 24);
    }
  }
}

// The loan of a BEGIN-mode mortgage set up and solved as usual, with n its term.
TEST_F(EngineTest, AmortInBeginModeChargesNoInterestOnTheLoansFirstPayment) {
  press({"43|7", "3", "6", "0", "11", "48", "5", "12", "1", "0", "0", "0", "0", "0", "13", "0", "15", "14"});
  // Rounded to two places, as AMORT takes it for the first payment's principal.
  const double payment = Global_Methods::roundTo(FinData->PMT, 2);
  press({"1", "42|11"});
  EXPECT_EQ(x(), 0);
  EXPECT_DOUBLE_EQ(Stk[2], payment);
  // The payment is negative, so adding it lowers the balance.
  EXPECT_DOUBLE_EQ(FinData->PV, 100000 + payment);
  press({"1", "42|11"}); // the second payment of the same loan bears interest
  // The second payment is charged the rate register of 0.5% on the balance, negated and rounded to
  // cents.
  EXPECT_DOUBLE_EQ(x(), -Global_Methods::roundTo((100000 + payment) * 0.005, 2));
}

// After a first AMORT of one payment in BEGIN mode (interest 0, PV 900), the
// keys between, or a change beyond the keys after them, decide whether the
// next AMORT continues that loan (interest on 900) or takes its first payment
// as a new loan's first.
struct LoanEventCase {
  const char* name;
  std::vector<std::string> between;
  bool startsANewLoan;
  void (*direct)() = nullptr;
  // Checked only for the cases that change the registers directly.
  std::optional<double> pvAfter = {}; // PV after the next AMORT, where the case checks it
};

void PrintTo(const LoanEventCase& c, std::ostream* os) { *os << c.name; }

class AmortLoanEvents : public EngineTest, public ::testing::WithParamInterface<LoanEventCase> {};

TEST_P(AmortLoanEvents, DecideWhereTheNextBatchStarts) {
  const auto& c = GetParam();
  // Sets up a loan of 1000 at 1% with a payment of 100 in BEGIN mode, then makes the first
  // payment. Continuing the loan charges 1% of 900, which is -9; a new loan charges 0.
  press({"43|7", "1", "0", "0", "0", "13", "1", "12", "1", "0", "0", "16", "14", "1", "42|11"});
  ASSERT_EQ(x(), 0);
  ASSERT_EQ(FinData->PV, 900);
  for (const auto& key : c.between)
    press(key);
  // Runs after the keys, so that it writes beyond them.
  if (c.direct)
    c.direct();
  press({"1", "42|11"});
  EXPECT_EQ(x(), c.startsANewLoan ? 0 : -9);
  if (c.pvAfter) {
    EXPECT_EQ(FinData->PV, *c.pvAfter);
  }
}

// Writers beyond the keys (the memory panel) change the registers directly:
// a changed register is a new loan.
void ChangePmtDirectly() { FinData->PMT = -50; }
// A memory file loaded over the loan, even one holding the same registers.
void LoadAMemoryFile() {
  // The memory file holds the same financial registers, yet the next AMORT takes its payment as a
  // new loan's first: PV is 900 - 100 = 800.
  ASSERT_TRUE(File_Actions::ApplyMemoryFile(File_Actions::MemoryFileText({.financial = true})));
}

INSTANTIATE_TEST_SUITE_P(Amortization, AmortLoanEvents,
                         ::testing::Values(LoanEventCase{"nothing", {}, false},
                                           LoanEventCase{"stack_keys", {"5", "36", "34", "33", "20"}, false},
                                           LoanEventCase{"same_mode_again", {"43|7"}, false},
                                           LoanEventCase{"interest_only", {"42|12"}, false},
                                           LoanEventCase{"no_payments", {"0", "42|11"}, false},
                                           LoanEventCase{"pv_stored_again", {"45|13", "13"}, true},
                                           LoanEventCase{"n_stored", {"1", "11"}, true},
                                           LoanEventCase{"pmt_solved", {"0", "15", "14"}, true},
                                           LoanEventCase{"twelve_divide", {"1", "2", "43|12"}, true},
                                           LoanEventCase{"sto_pmt", {"45|14", "44|14"}, true},
                                           LoanEventCase{"sto_plus_fv", {"0", "44|40|15"}, true},
                                           LoanEventCase{"mode_changed_and_back", {"43|8", "43|7"}, true},
                                           LoanEventCase{"clear_fin_undone", {"42|34", "43|10"}, true},
                                           LoanEventCase{"pmt_changed_directly", {}, true, ChangePmtDirectly, 850},
                                           LoanEventCase{"memory_file_loaded", {}, true, LoadAMemoryFile, 800}),
                         CaseName());

// A batch of no payments makes none: the next batch still starts the loan.
TEST_F(EngineTest, AmortOfNoPaymentsLeavesTheLoansFirstPaymentFirst) {
  setLoan({1000, 1, -100, 0, true});
  // An AMORT of zero payments spends no payment, so the next one is still the loan's free first.
  setX(0);
  press("42|11");
  setX(1);
  press("42|11");
  EXPECT_EQ(x(), 0);
  EXPECT_EQ(FinData->PV, 900);
}

TEST_F(EngineTest, AmortRoundsToTheDisplayDecimals) {
  // With 0 decimals, 15 is rounded to 15 and -100.4 + 15 = -85.4 to -85, so PV becomes 1000 - 85 =
  // 915.
  Settings_Vars::nDecs = 0;
  setLoan({1000, 1.5, -100.4});
  setX(1);
  press("42|11");
  EXPECT_DOUBLE_EQ(x(), -15);
  EXPECT_DOUBLE_EQ(Stk[2], -85);
  EXPECT_DOUBLE_EQ(FinData->PV, 915);
}

struct AmortError {
  const char* name;
  Loan loan;
  std::int64_t group;
  double payments;
  const char* title;
  const char* detail;
};

void PrintTo(const AmortError& c, std::ostream* os) { *os << c.name; }

class AmortErrors : public EngineTest, public ::testing::WithParamInterface<AmortError> {};

TEST_P(AmortErrors, LeaveStackAndRegistersAlone) {
  const auto& c = GetParam();
  setLoan(c.loan);
  // Group takes a value on its own, so that its check can be reached even with a Loan that is
  // otherwise valid.
  FinData->Group = c.group;
  Stk = {0, 0, 2, 3, 4};
  press({"1", "48", "5"}); // a number being keyed in, ended by the refusal
  // X is overwritten after the keyed number has lifted the stack.
  Stk[1] = c.payments;
  press("42|11");
  ASSERT_EQ(services.errorBoxes.size(), 1u);
  EXPECT_EQ(services.errorBoxes[0], std::string(c.title) + "\n" + c.detail);
  EXPECT_DOUBLE_EQ(x(), c.payments);
  EXPECT_DOUBLE_EQ(Stk[2], 0); // the keyed number lifted the stack once
  EXPECT_DOUBLE_EQ(FinData->PV, c.loan.pv);
  EXPECT_DOUBLE_EQ(FinData->N, c.loan.n);
  // The refusal ends the keying of the number.
  EXPECT_FALSE(Calculator::bEdit);
}

const Loan kLoan{1000, 1, -100};
constexpr const char* kArgument = "ERROR: 'AMORT' invalid argument";
constexpr const char* kData = "ERROR: Amortization calculation";

INSTANTIATE_TEST_SUITE_P(
    Amortization, AmortErrors,
    ::testing::Values(AmortError{"negative", kLoan, 1, -1, kArgument, "Amortization Period < 0"},
                      AmortError{"negative_fraction_last_wins", kLoan, 1, -1.5, kArgument,
                                 "Non integer amortization period"},
                      AmortError{"fraction", kLoan, 1, 2.5, kArgument, "Non integer amortization period"},
                      AmortError{"too_many", kLoan, 1, 100000, kArgument, "Too many payments"},
                      AmortError{"same_signs", {1000, 1, 100}, 1, 1, kData, "'PV' and 'PMT' equal sign"},
                      AmortError{"no_loan", {0, 1, -100}, 1, 1, kData, "'PV' is equal 0"},
                      AmortError{"no_payment", {1000, 1, 0}, 1, 1, kData, "'PMT' is equal 0"},
                      AmortError{"group_last_wins", {1000, 1, 0}, 0, 1, kData, "'Group' out range (1...99)"},
                      AmortError{"group_too_big", kLoan, 100, 1, kData, "'Group' out range (1...99)"}),
    CaseName());

TEST_F(EngineTest, AmortPrintsItsFrameAndResults) {
  Global_Variables::bPrint = true;
  setLoan({1000, 1, -100});
  press("1");
  press("42|11");
  // The keyed 1 is printed first, then the frame and the results, with two decimals and thousands
  // separators.
  EXPECT_EQ(services.tape, (Tape{{"", " 1.00"},
                                 {"[ AMORT ]", ""},
                                 {"N =", " 1.00"},
                                 {"PV =", " 910.00"},
                                 {"Principal =", "-90.00"},
                                 {"Interest =", "-10.00"}}));
}

TEST_F(EngineTest, AmortRefusalKeepsOnlyTheFrameOnTape) {
  Global_Variables::bPrint = true;
  setLoan({0, 1, -100});
  setX(1);
  press("42|11");
  // A refusal prints the frame and the error in asterisks, and no results; X gets no line, since
  // setX keys nothing.
  EXPECT_EQ(services.tape, (Tape{{"[ AMORT ]", ""}, {"*ERROR: Amortization calculation*", ""}}));
}

TEST_F(EngineTest, IntGivesSimpleInterestOnBothDayBases) {
  Global_Variables::bPrint = true;
  setLoan({1000, 7, 0, 60});
  Stk = {0, 5, 6, 7, 8};
  press("42|12");
  // 1000 × 0.07 × 60 / 360 = 11.666…, negated, in X. Y takes -PV, Z takes the 365-day 1000 × 0.07
  // × 60 / 365 = 11.5068…, and T takes the old X, 5.
  EXPECT_DOUBLE_EQ(x(), -11.666666666666668);
  EXPECT_DOUBLE_EQ(Stk[2], -1000);
  EXPECT_DOUBLE_EQ(Stk[3], -11.506849315068493);
  EXPECT_DOUBLE_EQ(Stk[4], 5);
  EXPECT_EQ(services.tape, (Tape{{"[ INT ]", ""},
                                 {"Interest 365-day =", "-11.51"},
                                 {"Principal =", "-1,000.00"},
                                 {"Interest 360-day =", "-11.67"}}));
}

class ScheduleTest : public EngineTest {
protected:
  const std::vector<std::string>& table() const { return FinData->AmrtTable; }
};

TEST_F(ScheduleTest, RowsRunUntilTheLoanIsPaidOff) {
  setLoan({1000, 1, -300});
  FinData->Group = 1;
  FinData->Schedule();
  // A header, then one row each until the balance is 0. The last row pays only the remaining
  // 121.27, with 1% interest of 1.21.
  EXPECT_EQ(table(), (std::vector<std::string>{"Period\tInterest\tPrincipal\tBalance", "1\t-10.00\t-290.00\t 710.00",
                                               "2\t-7.10\t-292.90\t 417.10", "3\t-4.17\t-295.83\t 121.27",
                                               "4\t-1.21\t-121.27\t 0.00"}));
}

TEST_F(ScheduleTest, GroupsLabelTheirPaymentRange) {
  setLoan({100000, 0.5, -599.55});
  FinData->Group = 12;
  FinData->Schedule();
  ASSERT_GE(table().size(), 3u);
  EXPECT_EQ(table()[1].substr(0, table()[1].find('\t')), "1To12");
  EXPECT_EQ(table()[2].substr(0, table()[2].find('\t')), "13To24");
  EXPECT_EQ(table()[1], "1To12\t-5,966.60\t-1,228.00\t 98,772.00");
  // The rounded payment leaves cents after payment 360; the next row clears them.
  const std::string& last = table().back();
  EXPECT_EQ(last.substr(0, last.find('\t')), "361To372");
  EXPECT_EQ(last.substr(last.rfind('\t') + 1), " 0.00");
  // A header and 31 groups of 12, the last of which clears the cents that are left after payment
  // 360.
  EXPECT_EQ(table().size(), 1u + 31u);
}

TEST_F(ScheduleTest, StopsBeforePayment999WhenTheLoanNeverEnds) {
  setLoan({1000, 10, -100}); // the payment only covers the interest
  FinData->Group = 10;
  FinData->Schedule();
  // The payment of 100 only covers 10% of 1000, so the rows stop at 99 groups of 10, before
  // payment 999.
  EXPECT_EQ(table().size(), 1u + 99u);
  EXPECT_EQ(table().back().substr(0, table().back().find('\t')), "981To990");
}

TEST_F(ScheduleTest, GroupBelowOneGivesAnEmptyTable) {
  setLoan({1000, 1, -300});
  // An old table is cleared, not kept, when Group is below 1.
  FinData->AmrtTable = {"old"};
  FinData->Group = 0;
  FinData->Schedule();
  EXPECT_TRUE(table().empty());
}

TEST_F(ScheduleTest, UsesAtMostTwoDecimalsAndKeepsTheFormat) {
  Settings_Vars::fixMode = "SCI";
  Settings_Vars::nDecs = 4;
  setLoan({1000, 1, -300, 0, true});
  FinData->Group = 1;
  FinData->Schedule();
  // BEGIN mode charges no interest in the first row, and the rows use two fixed decimals whatever
  // the display format; the format and decimals are left as they were.
  EXPECT_EQ(table()[1], "1\t 0.00\t-300.00\t 700.00");
  EXPECT_EQ(Settings_Vars::fixMode, "SCI");
  EXPECT_EQ(Settings_Vars::nDecs, 4);
}

} // namespace
