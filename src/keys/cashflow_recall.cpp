#include "keys/cashflow_recall.h"

#include "engine/calculator_state.h"
#include "engine/decimal_text.h"
#include "engine/global_variables.h"
#include "engine/key_table.h"
#include "engine/math_functions.h"
#include "engine/number_format.h"
#include "engine/settings_vars.h"
#include "engine/tape_print.h"
#include "finance/cashflow_math.h"

#include <array>
#include <cstddef>
#include <string>

namespace Calculator {
namespace {

const std::array<KeyRoute, 6> kRoutes{{
    {"45|43", 11, 11, &Key454311},
    {"45|43", 12, 12, &Key454312},
    {"45|43", 13, 13, &Key454313},
    {"45|43", 14, 14, &Key454314},
    {"45|43", 15, 15, &Key454315},
    {"45|43", 31, 31, &Key454331},
}};

// A recalled value pushes the stack in RPN mode when the lift is enabled.
void liftForRecall() {
  if (bLift && !Settings_Vars::bALG)
    LiftStack();
}

void recall(double value, const std::string& keystroke) {
  PrintKeyedNumber();
  liftForRecall();
  Stk[1] = value;
  EndOfEditing();
  Print(keystroke, Global_Methods::Display(Stk[1]));
}

// The common start of RCL g CFj and RCL g Nj: checks the flow index in n and
// lifts the stack. False, with the entry ended, when an error is pending.
bool startFlowRecall(const std::string& title, std::size_t& j) {
  PrintKeyedNumber();
  Global_Variables::errTitle = title;
  Global_Methods::CheckFlowIndex(FinData->N, 99);
  if (Global_Variables::bError) {
    EndOfEditing();
    return false;
  }
  liftForRecall();
  j = static_cast<std::size_t>(Global_Methods::intPart(FinData->N));
  return true;
}

} // namespace

std::span<const KeyRoute> CashFlowRecallRoutes() { return kRoutes; }

// RCL g 12x
void Key454311() { recall(FinData->N / 12, "[ RCL ] [ 12x ] ="); }

// RCL g 12÷
void Key454312() { recall(FinData->xI * 12, "[ RCL ] [ 12÷ ] ="); }

// RCL g CFo
void Key454313() { recall(StoReg[0], "[ RCL ] [ CFo ] ="); }

// RCL g CFj: walks the flows backward, n stepping down by one.
void Key454314() {
  std::size_t j = 0;
  if (!startFlowRecall("ERROR:'CFj' invalid argument", j))
    return;
  Stk[1] = StoReg[j];
  FinData->N = static_cast<double>(j) - 1;
  EndOfEditing();
  Print("[ RCL ] CFj[ " + DecimalText::ZeroPadded(j, 2) + " ] =", Global_Methods::Display(Stk[1]));
}

// RCL g Nj
void Key454315() {
  std::size_t j = 0;
  if (!startFlowRecall("ERROR:'Nj' invalid argument", j))
    return;
  Stk[1] = static_cast<double>(Nj[j]);
  EndOfEditing();
  Print("[ RCL ] Nj[ " + DecimalText::ZeroPadded(j, 2) + " ] =", Global_Methods::Display(Stk[1]));
}

// RCL g R/S
void Key454331() {
  PrintKeyedNumber();
  const double rate = Global_Methods::cfloRateFor(0, Stk[1]);
  if (Global_Variables::bError)
    return;
  liftForRecall();
  Stk[1] = rate;
  FinData->xI = rate;
  EndOfEditing();
  Print("[ IRR seed ]", "");
}

} // namespace Calculator
