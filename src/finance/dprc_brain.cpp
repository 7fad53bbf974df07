/*
 * Works out one year's depreciation by stepping through the asset's years from 1 to the year asked
 * for, keeping running balances as it goes. Every yearly amount is rounded to the display
 * decimals, and the last year of the life takes whatever remains. CheckData runs all of its
 * checks, and each failure overwrites the pending error's detail. Calculate runs CheckData again
 * itself, so the public methods need no earlier call.
 */
#include "finance/dprc_brain.h"

#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/math_functions.h"
#include "engine/settings_vars.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct Check {
  bool failed;
  const char* detail;
};

} // namespace

bool DprcBrain::CheckData() {
  Global_Variables::bError = false;
  const double maxLife = static_cast<double>(Global_Variables::maxlistsize);
  const std::array<Check, 6> checks{{
      {iLife <= 0, "Useful 'Life' should > 0"},
      {iLife > maxLife, "Useful 'Life' Overflow. 'n' > allowed size (999)"},
      {iYear <= 0 || std::floor(iYear) != iYear, "'Yr#' should be an Integer > 0"},
      {xBasis <= 0, "'Basis' should be > 0.0"},
      {xSalv < 0, "'Salv' should be ≥ 0.0"},
      {xBasis < xSalv, "'Basis' should be > 'Salv'"},
  }};
  for (const Check& check : checks)
    if (check.failed)
      Global_Methods::SetError(check.detail);
  return Global_Variables::bError;
}

void DprcBrain::Cal_SL() { Calculate(Method::StraightLine); }
void DprcBrain::Cal_SOYD() { Calculate(Method::SumOfDigits); }
void DprcBrain::Cal_DB() { Calculate(Method::DecliningBalance); }

void DprcBrain::Calculate(Method method) {
  if (CheckData())
    return;
  const double depreciable = xBasis - xSalv;
  dRDV = depreciable;
  dRBV = xBasis;
  dDEP = 0;
  // Example: a life of 4.5 covers years 1 to 5, so year 6 returns no depreciation and nothing left
  // to depreciate.
  if (iYear > std::ceil(iLife)) { // after the life: nothing more to depreciate
    dRDV = 0;
    return;
  }
  // With a life of one year or less, the first year takes the whole depreciable amount.
  if (iLife <= 1 && iYear == 1) {
    dDEP = dRDV;
    dRDV = 0;
    return;
  }
  const auto decs = Settings_Vars::nDecs;
  const double straightLine = Global_Methods::roundTo(depreciable / iLife, decs);
  const double wholeYears = std::floor(iLife);
  // This sums the weights life − d + 1 over all the years. Life 5 gives 5+4+3+2+1 = 15, and life
  // 4.5 gives 4.5+3.5+2.5+1.5+0.5 = 12.5.
  const double digitSum = (wholeYears + 1) * (wholeYears + 2 * (iLife - wholeYears)) / 2;
  // Example: a factor of 200 over a life of 5 gives 0.4 of the book value each year.
  const double rate = xFact / 100 / iLife;
  for (double d = 1; d <= iYear;) {
    switch (method) {
    case Method::StraightLine:
      dDEP = straightLine;
      break;
    case Method::SumOfDigits:
      dDEP = Global_Methods::roundTo((iLife - d + 1) * depreciable / digitSum, decs);
      break;
    case Method::DecliningBalance: // never below the salvage value
      dDEP = std::min(Global_Methods::roundTo(dRBV * rate, decs), dRDV);
      break;
    }
    // With a fractional life, the partial final year is taken whole here.
    if (d >= iLife) // the last year takes what remains, absorbing the rounding
      dDEP = dRDV;
    dRDV -= dDEP;
    dRBV -= dDEP;
    d += 1;
    if (d > static_cast<double>(Global_Variables::maxlistsize)) {
      static constexpr std::array<const char*, 3> kTitles{"ERROR: 'SL' calculation", "ERROR: 'SOYD' calculation",
                                                          "ERROR: 'DB' calculation"};
      // kTitles is indexed in the order the Method enumerators are declared.
      Global_Methods::SetError(kTitles[static_cast<std::size_t>(method)], "To long calculation. Review data");
      return;
    }
  }
}
