/*
 * Two financial keys, reached through the "42" routes 11 and 12, work on the loan in FinData.
 * AMORT takes a count of payments from X, checks it and amortises that batch. It then moves n and
 * PV on and leaves principal in Y and interest in X. INT computes simple interest on a 360-day and
 * a 365-day year from i, PV and n. Any pending error stops a key before the registers change.
 */
#include "finance/amortization_keys.h"

#include "engine/algebraic.h"
#include "engine/calculator_state.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/key_table.h"
#include "engine/math_functions.h"
#include "engine/number_format.h"
#include "engine/tape_print.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace Calculator {
namespace {

// Beyond this a single key press would run for minutes.
constexpr double kMostPayments = 99999;

const std::array<KeyRoute, 2> kRoutes{{
    {"42", 11, 11, &Key4211},
    {"42", 12, 12, &Key4212},
}};

void checkPaymentCount(double count) {
  Global_Variables::errTitle = "ERROR: 'AMORT' invalid argument";
  // Every check runs, since none returns early: a count of -0.5 fails both the sign and the
  // whole-number check.
  if (count < 0)
    Global_Methods::SetError("Amortization Period < 0");
  if (std::floor(count) != count)
    Global_Methods::SetError("Non integer amortization period");
  if (count > kMostPayments)
    Global_Methods::SetError("Too many payments");
}

// Huge rates or balances run the sums beyond the double range: an undefined
// sum refuses the whole result.
bool definedParts(const TvmBrain& fin) {
  constexpr const char* title = "ERROR: 'AMORT' calculation";
  return Global_Methods::definedResult(fin.xBalance, title) && Global_Methods::definedResult(fin.xInterest, title) &&
         Global_Methods::definedResult(fin.xPrincipal, title);
}

void printFrame(const std::string& keyName) {
  PrintKeyedNumber();
  Print(keyName, "");
}

void printResult(const std::string& label, double value) { Print(label, Global_Methods::Display(value)); }

} // namespace

std::span<const KeyRoute> AmortizationRoutes() { return kRoutes; }

// f AMORT
void Key4211() {
  printFrame("[ AMORT ]");
  CalcPrevious(true);
  const double count = Stk[1];
  checkPaymentCount(count);
  // An error from the count checks or from CalcPrevious, or a true CheckData, ends the entry with
  // the stack untouched.
  if (Global_Variables::bError || FinData->CheckData()) {
    EndOfEditing();
    return;
  }
  TvmBrain& fin = *FinData;
  // The cast keeps the value, because the count was checked to be whole and at most 99999.
  fin.Amort(0, static_cast<std::int64_t>(count));
  if (!definedParts(fin)) {
    EndOfEditing();
    return;
  }
  // Two lifts make room for principal in Y and interest in X.
  LiftStack();
  LiftStack();
  // n and PV carry over: 12 payments from n = 0 leave n = 12 and PV the balance, so the next batch
  // of 12 ends at n = 24.
  fin.N += count;
  fin.PV = fin.xBalance;
  if (count > 0) // a batch of no payments leaves the loan's first payment to come
    fin.MarkAmortised();
  Stk[2] = fin.xPrincipal;
  Stk[1] = fin.xInterest;
  bLift = true;
  EndOfEditing();
  printResult("N =", fin.N);
  printResult("PV =", fin.PV);
  printResult("Principal =", Stk[2]);
  printResult("Interest =", Stk[1]);
}

// f INT
void Key4212() {
  printFrame("[ INT ]");
  const TvmBrain& fin = *FinData;
  // For example, i = 12, PV = -1000, n = 30 gives 12 · 30000 / 360 / 100 = 10.
  const double interest360 = fin.xI * (fin.PV * (-fin.N)) / 360 / 100;
  const double interest365 = fin.xI * (fin.PV * (-fin.N)) / 365 / 100;
  if (!Global_Methods::definedResult(interest360, "ERROR: 'INT' calculation") ||
      !Global_Methods::definedResult(interest365, "ERROR: 'INT' calculation"))
    return;
  // The old X is kept in register 4, above the three results.
  Stk[4] = Stk[1];
  Stk[1] = interest360;
  Stk[2] = -fin.PV;
  Stk[3] = interest365;
  EndOfEditing();
  printResult("Interest 365-day =", Stk[3]);
  printResult("Principal =", Stk[2]);
  printResult("Interest 360-day =", Stk[1]);
}

} // namespace Calculator
