/*
 * Tests the three depreciation keys (straight line, sum of the years' digits and declining
 * balance) by loading an asset into the financial registers, keying a year and checking the stack,
 * tape and error boxes. The basis goes in PV, the salvage in FV, the life in N and the
 * declining-balance factor in xI, while X holds the year. On success X holds that year's
 * depreciation, Y the value still to depreciate, Z the year and T the old Y, and last X is
 * untouched. Refusals leave the stack and the registers as they were and raise exactly one error
 * box.
 */
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/settings_vars.h"
#include "engine/stored_value.h"
#include "support/engine_fixture.h"

#include <string>
#include <vector>

namespace {

using Calculator::FinData;
using Calculator::Stk;
using Global_Methods::kOverflowResult;
using Tape = std::vector<RecordingServices::TapeLine>;

// These are the key codes of the three methods; their tape and error titles read SL, SOYD and DB.
constexpr const char* kSL = "42|23";
constexpr const char* kSOYD = "42|24";
constexpr const char* kDB = "42|25";

struct Asset {
  double basis, salvage, life, factor;
};

class DepreciationTest : public EngineTest {
protected:
  // A fresh engine with the asset in the registers and the year in X.
  void asset(const Asset& a, double year) {
    SetUp();
    services.tape.clear();
    services.errorBoxes.clear();
    FinData->PV = a.basis;
    FinData->FV = a.salvage;
    FinData->N = a.life;
    FinData->xI = a.factor;
    // Last X 9 and the Y, Z, T values 11, 12, 13 are markers: after the key, T must hold 11 and
    // last X must still hold 9.
    Stk = {9, year, 11, 12, 13};
  }
};

// 950 to depreciate over 5 years, at a declining factor of 200 %.
const Asset kMachine{1000, 50, 5, 200};

struct YearCase {
  const char* key;
  Asset asset;
  double year, depreciation, remaining;
};

TEST_F(DepreciationTest, YearByYear) {
  // The declining-balance rows end on whatever is left down to salvage. After 400, 240, 144 and
  // 86.4 the book value is 129.6, so year 5 takes 79.6. With a factor of 0 nothing is written off
  // until the last year takes all 950.
  const YearCase cases[] = {
      // Straight line: 190 a year.
      {kSL, kMachine, 1, 190, 760},
      {kSL, kMachine, 2, 190, 570},
      {kSL, kMachine, 3, 190, 380},
      {kSL, kMachine, 4, 190, 190},
      {kSL, kMachine, 5, 190, 0},
      {kSL, kMachine, 6, 0, 0},
      {kSL, {1000, 0, 3, 0}, 3, 333.34, 0}, // the last year absorbs the rounding
      // Sum of the years' digits: 5/15 .. 1/15 of 950.
      {kSOYD, kMachine, 1, 316.67, 633.33},
      {kSOYD, kMachine, 2, 253.33, 380},
      {kSOYD, kMachine, 3, 190, 190},
      {kSOYD, kMachine, 4, 126.67, 63.33},
      {kSOYD, kMachine, 5, 63.33, 0},
      {kSOYD, {1000, 100, 5.5, 0}, 1, 275, 625}, // 5.5/18 of 900
      {kSOYD, {1000, 100, 5.5, 0}, 6, 25, 0},
      {kSOYD, {1000, 100, 5.5, 0}, 7, 0, 0},
      // Declining balance at 200 %: 40 % of the book value.
      {kDB, kMachine, 1, 400, 550},
      {kDB, kMachine, 2, 240, 310},
      {kDB, kMachine, 3, 144, 166},
      {kDB, kMachine, 4, 86.4, 79.6},
      {kDB, kMachine, 5, 79.6, 0},
      // Never below the salvage value.
      {kDB, {1000, 500, 5, 200}, 1, 400, 100},
      {kDB, {1000, 500, 5, 200}, 2, 100, 0},
      {kDB, {1000, 500, 5, 200}, 3, 0, 0},
      {kDB, {1000, 500, 5, 200}, 5, 0, 0},
      {kDB, {1000, 1000, 5, 200}, 1, 0, 0},
      {kDB, {1000, 50, 5, 0}, 4, 0, 950},
      {kDB, {1000, 50, 5, 0}, 5, 950, 0},
      // A negative factor beyond the display: the years keep the overflow value.
      {kDB, {1000, 0, 5, -9e99}, 1, -kOverflowResult, kOverflowResult},
      {kDB, {1000, 0, 2, -9e99}, 2, kOverflowResult, 0},
      // Equal basis and salvage, and lives of a year or less.
      {kSL, {1000, 1000, 5, 0}, 2, 0, 0},
      {kSOYD, {1000, 1000, 5, 0}, 2, 0, 0},
      {kSL, {1000, 50, 0.5, 0}, 1, 950, 0},
      {kDB, {1000, 50, 1, 200}, 1, 950, 0},
      {kSOYD, {1000, 50, 1, 0}, 2, 0, 0},
  };
  for (const auto& c : cases) {
    asset(c.asset, c.year);
    press(c.key);
    const std::string row = std::string(c.key) + " year " + std::to_string(c.year) + " life " +
                            std::to_string(c.asset.life) + " salvage " + std::to_string(c.asset.salvage);
    // Results are rounded to the decimals setting, so a 1e-9 band compares them against
    // two-decimal values.
    EXPECT_NEAR(Stk[1], c.depreciation, 1e-9) << row;
    EXPECT_NEAR(Stk[2], c.remaining, 1e-9) << row;
    EXPECT_EQ(Stk[3], c.year) << row;
    EXPECT_EQ(Stk[4], 11) << row;
    EXPECT_EQ(Stk[0], 9) << row;
    EXPECT_TRUE(services.errorBoxes.empty()) << row;
  }
}

TEST_F(DepreciationTest, RoundsEachYearToTheDecimalsSetting) {
  asset(kMachine, 1);
  // With no decimals each year is rounded to whole units: 316.67 becomes 317 and the remainder
  // becomes 633.
  Settings_Vars::nDecs = 0;
  press(kSOYD);
  EXPECT_EQ(Stk[1], 317);
  EXPECT_EQ(Stk[2], 633);
}

TEST_F(DepreciationTest, PrintsTheYearTheMethodAndTheResults) {
  struct Printed {
    const char* key;
    const char* first;
    const char* result;
    const char* remaining;
    const char* depreciation;
  };
  const Printed keys[] = {
      {kSL, "Depreciation [ SL ]", "[ SL ] =", " 380.00", " 190.00"},
      {kSOYD, "Depreciation [ SOYD ]", "[ SOYD ] =", " 190.00", " 190.00"},
      {kDB, "Depreciation [ DB ]", "[ DB ] =", " 166.00", " 144.00"},
  };
  for (const auto& k : keys) {
    // The year starts at 0 and is keyed as 3, so the tape opens with the keyed number. The
    // remaining value is printed before the depreciation.
    asset(kMachine, 0);
    Global_Variables::bPrint = true;
    press("3");
    press(k.key);
    EXPECT_EQ(services.tape, (Tape{{"", " 3.00"}, {k.first, ""}, {"RDV =", k.remaining}, {k.result, k.depreciation}}))
        << k.key;
  }
}

struct RefusalCase {
  const char* key;
  Asset asset;
  double year;
  const char* message;
};

TEST_F(DepreciationTest, RefusalsLeaveTheStack) {
  // When the basis is 0 and the salvage is 5, the message is the comparison with salvage rather
  // than the check for a positive basis. Lives above 999 are refused, and a life of 999 is refused
  // in year 999 under a shorter title.
  const RefusalCase cases[] = {
      {kSL, kMachine, 0, "ERROR: 'SL' Depreciation calculation\n'Yr#' should be an Integer > 0"},
      {kSOYD, kMachine, -1, "ERROR: 'SOYD' Depreciation calculation\n'Yr#' should be an Integer > 0"},
      {kDB, kMachine, 2.5, "ERROR: 'DB' Depreciation calculation\n'Yr#' should be an Integer > 0"},
      {kSL, {0, 0, 0, 0}, 1, "ERROR: 'SL' Depreciation calculation\n'Basis' should be > 0.0"},
      {kSL, {0, 5, 5, 0}, 1, "ERROR: 'SL' Depreciation calculation\n'Basis' should be > 'Salv'"},
      {kSL, {1000, -1, 5, 0}, 1, "ERROR: 'SL' Depreciation calculation\n'Salv' should be ≥ 0.0"},
      {kSL, {1000, 50, -2, 0}, 1, "ERROR: 'SL' Depreciation calculation\nUseful 'Life' should > 0"},
      {kSOYD,
       {1000, 50, 1000, 0},
       1,
       "ERROR: 'SOYD' Depreciation calculation\nUseful 'Life' Overflow. 'n' > allowed size (999)"},
      {kSL, {1000, 50, 999, 0}, 999, "ERROR: 'SL' calculation\nTo long calculation. Review data"},
      {kDB, {1000, 50, 999, 200}, 999, "ERROR: 'DB' calculation\nTo long calculation. Review data"},
      // The balances run past the doubles and the last year's remainder is none.
      {kDB, {1000, 0, 5, -9e99}, 5, "ERROR: 'DB' Depreciation calculation\nResult is not a number"},
  };
  for (const auto& c : cases) {
    asset(c.asset, c.year);
    const auto stack = Stk;
    press(c.key);
    EXPECT_EQ(Stk, stack) << c.message;
    EXPECT_EQ(services.errorBoxes, std::vector<std::string>{c.message});
    // A refusal writes nothing back into the registers either.
    EXPECT_EQ(FinData->PV, c.asset.basis);
  }
}

TEST_F(DepreciationTest, YearBeforeTheLoopLimitComputes) {
  // Year 998 of a 999-year life still computes: 950 / 999 rounds to 0.95 a year, and 950 − 998 ×
  // 0.95 leaves 1.9.
  asset({1000, 50, 999, 0}, 998);
  press(kSL);
  EXPECT_TRUE(services.errorBoxes.empty());
  EXPECT_NEAR(Stk[1], 0.95, 1e-9);
  EXPECT_NEAR(Stk[2], 1.9, 1e-9);
}

} // namespace
