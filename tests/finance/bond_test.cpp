/*
 * Drives the bond price and yield keys through a test engine and checks the stack, the financial
 * registers, the printed tape and the error boxes they leave behind. The fixture's bond helper
 * rebuilds the engine for each case, so cases inside one loop can't see each other's state. It
 * puts the rate, price and coupon into xI, PV and PMT, the maturity into X (Stk[1]) and the
 * settlement into Y (Stk[2]), with Stk[0] as last X. Most key tests run under every zone of
 * ForEachTimeZone, so that day counts are checked against local-time shifts. The last tests build
 * BondBrain directly to check its day and coupon counts.
 */
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/stored_value.h"
#include "finance/bond_brain.h"
#include "finance/date_time_zones.h"
#include "support/engine_fixture.h"

#include <string>
#include <vector>

namespace {

using Calculator::FinData;
using Calculator::Stk;
using Global_Methods::kOverflowResult;
using Tape = std::vector<RecordingServices::TapeLine>;

class BondTest : public EngineTest {
protected:
  // A fresh engine with the bond in the registers and the dates on the stack.
  void bond(double i, double pv, double pmt, double settlement, double maturity) {
    // SetUp runs again so each call starts from a fresh engine, even when a loop runs several
    // cases in one test. The tape and error boxes are then emptied so that only this case's output
    // is checked.
    SetUp();
    services.tape.clear();
    services.errorBoxes.clear();
    FinData->xI = i;
    FinData->PV = pv;
    FinData->PMT = pmt;
    // The 3 and 4 in Z and T are markers that show how far the stack moves after the key.
    Stk = {7, maturity, settlement, 3, 4};
  }
  std::vector<std::string> errors() const { return services.errorBoxes; }
};

struct PriceCase {
  const char* name;
  double settlement, maturity;
  // fraction is the N that the price key leaves: days to the next coupon over the days of the
  // coupon period.
  double price, accrued, fraction;
};

TEST_F(BondTest, PriceWithAccruedInterest) {
  // Sixteen coupons: the settlement date 10 Mar 2023 falls in the period from 15 Sep 2022 to 15
  // Mar 2023, which is 181 days. Accrued is 176 days, so accrued = 2.5 × 176 / 181 = 2.43093923
  // and N = 5 / 181. On a coupon date nothing has accrued and N is one whole period.
  const PriceCase cases[] = {
      {"sixteen coupons", 3.102023, 9.152030, 94.02130380, 2.43093923, 5.0 / 181},
      {"one coupon left", 6.012030, 9.152030, 99.69884545, 1.05978261, 106.0 / 184},
      {"on a coupon date", 3.152023, 9.152030, 94.03103246, 0, 1},
  };
  ForEachTimeZone([&](const char* zone) {
    for (const auto& c : cases) {
      bond(6, 0, 5, c.settlement, c.maturity);
      Global_Variables::bPrint = true;
      press("42|21");
      EXPECT_NEAR(Stk[1], c.price, 1e-7) << zone << " " << c.name;
      EXPECT_NEAR(Stk[2], c.accrued, 1e-7) << zone << " " << c.name;
      // Price lifts the stack by two: the accrued interest goes into Y, the dates move up to Z and
      // T, and the markers 3 and 4 are pushed out.
      EXPECT_EQ(Stk[3], c.maturity) << c.name;
      EXPECT_EQ(Stk[4], c.settlement) << c.name;
      EXPECT_EQ(Stk[0], 7) << "last X stays";
      EXPECT_NEAR(FinData->N, c.fraction, 1e-12) << zone << " " << c.name;
      EXPECT_EQ(FinData->PV, Stk[1]);
      // FV holds the redemption of 100 plus one half-year coupon of 5 / 2.
      EXPECT_EQ(FinData->FV, 102.5);
      EXPECT_EQ(FinData->xI, 6);
      ASSERT_EQ(services.tape.size(), 3u);
      EXPECT_EQ(services.tape[0], (RecordingServices::TapeLine{"Bond [ PRICE ]", ""}));
      EXPECT_EQ(services.tape[1].keystroke, "Accrued =");
      EXPECT_EQ(services.tape[2].keystroke, "[ PRICE ] =");
      EXPECT_TRUE(errors().empty()) << c.name;
    }
  });
}

TEST_F(BondTest, PriceBeyondTheDisplayKeepsTheOverflowValue) {
  bond(6, 0, 9e99, 3.102023, 9.152030);
  press("42|21");
  // A coupon of 9e99 gives a price beyond the display. X and PV get kOverflowResult, and no error
  // box is shown.
  EXPECT_EQ(Stk[1], kOverflowResult);
  EXPECT_EQ(FinData->PV, kOverflowResult);
  EXPECT_TRUE(errors().empty());
}

TEST_F(BondTest, YieldToMaturity) {
  // Each tuple holds a price, the starting xI and the expected yield. The 94.0213038080 rows
  // reproduce the 6 % price of the first price case, and they must give 6 % whether the search
  // starts at 0 or at 30.
  const std::tuple<double, double, double> cases[] = {
      {95, 6, 5.8311743321},    {94.0213038080, 0, 6.0},    {94.0213038080, 30, 6.0}, {120, 6, 2.1078632214},
      {40, 6, 21.3974799435},   {1e12, 6, -156.6991368088}, // trials below -200 % on the way are retried
      {1e6, 6, -91.2586022957},
  };
  ForEachTimeZone([&](const char* zone) {
    for (const auto& [price, start, yield] : cases) {
      bond(start, price, 5, 3.102023, 9.152030);
      Global_Variables::bPrint = true;
      press("42|22");
      EXPECT_NEAR(Stk[1], yield, 1e-9) << zone << " price " << price;
      // Yield lifts the stack by one: the dates move up one slot and Y's marker 3 lands in T.
      EXPECT_EQ(Stk[2], 9.152030);
      EXPECT_EQ(Stk[3], 3.102023);
      EXPECT_EQ(Stk[4], 3);
      EXPECT_EQ(FinData->xI, Stk[1]);
      EXPECT_EQ(FinData->PV, price);
      EXPECT_NEAR(FinData->N, 5.0 / 181, 1e-12);
      EXPECT_EQ(FinData->FV, 102.5);
      EXPECT_EQ(services.tape.back().keystroke, "[ YTM ] =");
      EXPECT_TRUE(errors().empty()) << zone << " price " << price;
    }
  });
}

// Round trip: the yield found for a price of 100 must price the same bond back to 100.
TEST_F(BondTest, YieldReproducesThePrice) {
  bond(0, 100, 7.5, 2.292024, 8.312041);
  press("42|22");
  ASSERT_TRUE(errors().empty());
  const double yield = Stk[1];
  bond(yield, 0, 7.5, 2.292024, 8.312041);
  press("42|21");
  EXPECT_NEAR(Stk[1], 100, 1e-9);
}

TEST_F(BondTest, RefusalsLeaveTheStackAndRegisters) {
  // Each case holds the key, rate, price, settlement, maturity and the single expected error box.
  // A settlement equal to the maturity is refused like one after it. 30 Feb and month 13 are
  // invalid dates. A rate of -200 is refused by both keys, and a price of -50 leaves the yield
  // search without an answer.
  const std::tuple<const char*, double, double, double, double, const char*> cases[] = {
      {"42|21", 6, 100, 9.152030, 9.152030,
       "ERROR: Bond incompatible dates\nMaturity Date can't be before of Settlement Date"},
      {"42|22", 6, 100, 9.162030, 9.152030,
       "ERROR: Bond incompatible dates\nMaturity Date can't be before of Settlement Date"},
      {"42|21", 6, 100, 0, 9.152030, "ERROR: Bond Settlement date\nInvalid date"},
      {"42|22", 6, 100, 2.302023, 9.152030, "ERROR: Bond Settlement date\nInvalid date"},
      {"42|21", 6, 100, 3.102023, 0, "ERROR: Bond Maturity date\nInvalid date"},
      {"42|22", 6, 100, 3.102023, 13.012030, "ERROR: Bond Maturity date\nInvalid date"},
      {"42|21", -200, 100, 3.102023, 9.152030, "ERROR: 'PRICE' invalid argument\nYield can't be ≤ -100%"},
      {"42|22", -200, 100, 3.102023, 9.152030, "ERROR: 'YTM' invalid argument\nYield can't be ≤ -100%"},
      {"42|22", -201, 100, 3.102023, 9.152030, "ERROR: 'YTM' invalid argument\nYield can't be ≤ -100%"},
      {"42|22", 6, -50, 3.102023, 9.152030, "ERROR: 'YTM' invalid argument\nThe yield can't be found. Review data"},
  };
  ForEachTimeZone([&](const char* zone) {
    for (const auto& [key, i, pv, settlement, maturity, message] : cases) {
      bond(i, pv, 5, settlement, maturity);
      const auto stack = Stk;
      press(key);
      EXPECT_EQ(errors(), std::vector<std::string>{message}) << zone << " " << key << " " << settlement;
      // A refusal leaves the stack and the rate and price untouched, and N and FV stay at their
      // fresh values of 0.
      EXPECT_EQ(Stk, stack);
      EXPECT_EQ(FinData->xI, i);
      EXPECT_EQ(FinData->PV, pv);
      EXPECT_EQ(FinData->N, 0);
      EXPECT_EQ(FinData->FV, 0);
    }
  });
}

// Bonds of thousands of coupons: the key fuzzer's yield search over some
// 7,900 coupons at a negative price fails with its message (the seed
// regression_bond_yield_thousands_of_coupons holds it to the fuzz runs' hang
// limit, which it once passed), and the longest bond the calendar holds
// prices right at 0 %.
TEST_F(BondTest, ThousandsOfCoupons) {
  bond(2.718281828, -7, -5.933895053e-7, 5.305208, 5.319148);
  press("42|22");
  EXPECT_EQ(errors(), std::vector<std::string>{"ERROR: 'YTM' invalid argument\nThe yield can't be found. Review data"});
  // From 2 Jan 0001 to 31 Dec 9999 there are 19998 half-year coupons of 2.5. At 0 % nothing is
  // discounted, so price plus accrued must sum them all plus the redemption of 100.
  bond(0, 0, 5, 1.020001, 12.319999);
  press("42|21");
  EXPECT_NEAR(Stk[1] + Stk[2], 5.0 / 2 * 19998 + 100, 1e-6) << "at 0 % the price is every coupon plus the redemption";
}

TEST_F(BondTest, PriceAtMinus150PercentIsComputed) {
  // -150 % is not refused by the price key. The discount factor grows instead of shrinking, so the
  // price exceeds 1e9.
  bond(-150, 0, 5, 3.102023, 9.152030);
  press("42|21");
  EXPECT_TRUE(errors().empty());
  EXPECT_GT(Stk[1], 1e9);
}

TEST_F(BondTest, MonthEndMaturityKeepsMonthEndCoupons) {
  // Coupons on 28 February 2023 and 31 August 2023, not on the 28th.
  ForEachTimeZone([&](const char* zone) {
    // In the constructor, the seventh argument true gives half-year coupons and the eighth false
    // gives actual days (compare the next test). The maturity on 31 Aug pins coupons to month
    // ends, so the last coupon before 15 Mar 2023 is 28 Feb. That gives xA = 15 days, xDSC = 169
    // days from 15 Mar to 31 Aug, and xN = 15 coupons from Aug 2023 to Aug 2030.
    BondBrain bond(6, 100, 3.152023, 8.312030, 5, 100, true, false);
    EXPECT_EQ(bond.xA, 15) << zone;
    EXPECT_EQ(bond.xDSC, 169) << zone;
    EXPECT_EQ(bond.xN, 15) << zone;
    // In a leap year the coupon falls on 29 Feb, which is still 15 days before 15 Mar.
    BondBrain leap(6, 100, 3.152024, 8.312030, 5, 100, true, false);
    EXPECT_EQ(leap.xA, 15) << zone;
    EXPECT_EQ(leap.xDSC, 169) << zone;
  });
}

TEST_F(BondTest, AnnualCouponsAnd360Days) {
  // Annual coupons on 15 Sep: 176 days from 15 Sep 2022 to 10 Mar 2023, 189 days on to 15 Sep
  // 2023, and 8 coupons from 2023 to 2030.
  BondBrain annual(6, 100, 3.102023, 9.152030, 5, 100, false, false);
  EXPECT_EQ(annual.xN, 8);
  EXPECT_EQ(annual.xA, 176);
  EXPECT_EQ(annual.xDSC, 189);
  // On a 360-day basis, 15 Sep to 15 Mar counts as 180 days, so 10 Mar gives xA = 175 and xDSC =
  // 5.
  BondBrain days360(6, 100, 3.102023, 9.152030, 5, 100, true, true);
  EXPECT_EQ(days360.xA, 175);
  EXPECT_EQ(days360.xDSC, 5);
  EXPECT_FALSE(Global_Variables::bError);
}

} // namespace
