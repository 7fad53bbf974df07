#include "finance/cashflow_keys.h"

#include "engine/algebraic.h"
#include "engine/calculator_state.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/key_table.h"
#include "engine/math_functions.h"
#include "engine/number_format.h"
#include "engine/settings_vars.h"
#include "engine/tape_print.h"
#include "finance/cashflow_math.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace Calculator {
namespace {

const std::array<KeyRoute, 5> kRoutes{{
    {"43", 13, 13, &Key4313},
    {"43", 14, 14, &Key4314},
    {"43", 15, 15, &Key4315},
    {"42", 13, 13, &Key4213},
    {"42", 15, 15, &Key4215},
}};

// Ends the entry and tells whether an error stops the key.
bool stoppedByError() {
  if (!Global_Variables::bError)
    return false;
  EndOfEditing();
  return true;
}

// CFj and Nj: the flow index n must be at most `highestIndex`, and a pending
// algebraic chain is completed first; false when either stops the key.
bool flowEntryAccepted(const char* title, double highestIndex) {
  PrintKeyedNumber();
  Global_Variables::errTitle = title;
  Global_Methods::CheckFlowIndex(FinData->N, highestIndex);
  if (stoppedByError())
    return false;
  CalcPrevious(true);
  return !stoppedByError();
}

void checkCount(double count) {
  if (count > 99)
    Global_Methods::SetError("Cash Flow Index: stack-X > 99");
  if (count < 0)
    Global_Methods::SetError("Cash Flow Index: stack-X < 0");
  if (std::floor(count) != count)
    Global_Methods::SetError("Cash Flow Index: stack-X Non-integer");
}

// The result of NPV or IRR goes into X and one register; the stack lifts in
// RPN mode when the lift is enabled.
void showResult(double value, StoredValue& finRegister, const std::string& keystroke) {
  if (!Global_Methods::definedResult(value, Global_Variables::errTitle))
    return;
  if (bLift && !Settings_Vars::bALG)
    LiftStack();
  Stk[1] = value;
  finRegister = value;
  EndOfEditing();
  Print(keystroke, Global_Methods::Display(Stk[1]));
}

} // namespace

std::span<const KeyRoute> CashFlowRoutes() { return kRoutes; }

// g CFo
void Key4313() {
  PrintKeyedNumber();
  CalcPrevious(true);
  if (stoppedByError())
    return;
  StoReg[0] = Stk[1];
  Nj[0] = 1;
  FinData->N = 0;
  EndOfEditing();
  Print("[ CFo ] =", Global_Methods::Display(Stk[1]));
}

// g CFj
void Key4314() {
  if (!flowEntryAccepted("ERROR:'CFj' invalid argument", 98))
    return;
  const auto j = static_cast<std::size_t>(FinData->N) + 1;
  StoReg[j] = Stk[1];
  Nj[j] = 1;
  FinData->N = static_cast<double>(j);
  EndOfEditing();
  Print("CF[" + std::to_string(j) + " ] =", Global_Methods::Display(Stk[1]));
}

// g Nj
void Key4315() {
  if (!flowEntryAccepted("ERROR:'Nj' invalid argument", 99))
    return;
  checkCount(Stk[1]);
  if (stoppedByError())
    return;
  const auto j = static_cast<std::size_t>(FinData->N);
  Nj[j] = static_cast<std::int64_t>(Stk[1]);
  EndOfEditing();
  Print("Nj[" + std::to_string(j) + " ] =", std::to_string(Nj[j]));
}

// f NPV
void Key4213() {
  PrintKeyedNumber();
  const double value = Global_Methods::cfloNPV(FinData->xI);
  if (Global_Variables::bError)
    return;
  showResult(value, FinData->PV, "[ NPV ] =");
}

// f IRR
void Key4215() {
  PrintKeyedNumber();
  const double rate = Global_Methods::cfloRateFor(0, 0);
  if (Global_Variables::bError)
    return;
  showResult(rate, FinData->xI, "[ IRR ] =");
}

} // namespace Calculator
