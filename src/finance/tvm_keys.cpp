#include "finance/tvm_keys.h"

#include "engine/algebraic.h"
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/key_table.h"
#include "engine/number_format.h"
#include "engine/settings_vars.h"
#include "engine/tape_print.h"

#include <array>
#include <cmath>
#include <string>

namespace Calculator {
namespace {

struct RegisterKey {
  StoredValue TvmBrain::*reg;
  void (TvmBrain::*solve)();
  const char* title;
  const char* name; // as printed on the tape
};

constexpr RegisterKey kPeriods{&TvmBrain::N, &TvmBrain::CalcN, "ERROR: 'n' calculation", "n"};
constexpr RegisterKey kRate{&TvmBrain::xI, &TvmBrain::CalcI, "ERROR: 'i' calculation", "i"};
constexpr RegisterKey kPresentValue{&TvmBrain::PV, &TvmBrain::CalcPV, "ERROR: 'PV' calculation", "PV"};
constexpr RegisterKey kPayment{&TvmBrain::PMT, &TvmBrain::CalcPMT, "ERROR: 'PMT' calculation", "PMT"};
constexpr RegisterKey kFutureValue{&TvmBrain::FV, &TvmBrain::CalcFV, "ERROR: 'FV' calculation", "FV"};

const std::array<KeyRoute, 9> kRoutes{{
    {"", 11, 11, &Key11},
    {"", 12, 12, &Key12},
    {"", 13, 13, &Key13},
    {"", 14, 14, &Key14},
    {"", 15, 15, &Key15},
    {"43", 7, 7, &Key437},
    {"43", 8, 8, &Key438},
    {"43", 11, 11, &Key4311},
    {"43", 12, 12, &Key4312},
}};

void printX(const std::string& keystroke) { Print(keystroke, Global_Methods::Display(Stk[1])); }

void markTvm() {
  EndOfEditing();
  keyPrefix = kTvmMarker;
}

// Right after another TVM key the register is solved from the other four,
// otherwise X is stored in it. A failure leaves everything, the marker
// included, as it was, so the same key repeats the attempt.
void registerKey(const RegisterKey& key) {
  Global_Variables::errTitle = key.title;
  TvmBrain& brain = *FinData;
  StoredValue& reg = brain.*key.reg;
  const std::string name = key.name;
  if (keyPrefix == kTvmMarker) {
    (brain.*key.solve)();
    if (Global_Variables::bError)
      return;
    // A solved n counts whole periods, forgiving a small excess.
    if (key.reg == &TvmBrain::N && !Settings_Vars::bDecPer)
      reg = std::ceil(reg - 0.005);
    if (bLift)
      LiftStack();
    Stk[1] = reg;
    printX("[ " + name + " ]* =");
  } else {
    CalcPrevious(true);
    if (Global_Variables::bError)
      return;
    reg = Stk[1];
    printX("[ " + name + " ] =");
  }
  brain.StartLoan();
  markTvm();
}

void paymentMode(bool begin, const char* keystroke) {
  PrintKeyedNumber();
  if (FinData->Begin != begin)
    FinData->StartLoan();
  FinData->Begin = begin;
  markTvm();
  Print(keystroke, "");
}

// X scaled by a year's twelve months, stored in n or i.
void monthlyKey(double (*scale)(double), StoredValue TvmBrain::*reg, const char* keystroke) {
  PrintKeyedNumber();
  CalcPrevious(true);
  if (Global_Variables::bError)
    return;
  Stk[1] = scale(Stk[1]);
  (*FinData).*reg = Stk[1];
  FinData->StartLoan();
  markTvm();
  printX(keystroke);
}

} // namespace

std::span<const KeyRoute> TvmRoutes() { return kRoutes; }

// n
void Key11() { registerKey(kPeriods); }
// i
void Key12() { registerKey(kRate); }
// PV
void Key13() { registerKey(kPresentValue); }
// PMT
void Key14() { registerKey(kPayment); }
// FV
void Key15() { registerKey(kFutureValue); }
// g BEG
void Key437() { paymentMode(true, "[ BEG ] Mode"); }
// g END
void Key438() { paymentMode(false, "[ END ] Mode"); }
// g 12×
void Key4311() {
  monthlyKey([](double x) { return x * 12; }, &TvmBrain::N, "[12x] -> [ n ] =");
}
// g 12÷
void Key4312() {
  monthlyKey([](double x) { return x / 12; }, &TvmBrain::xI, "[12÷] -> [ i ] =");
}

} // namespace Calculator
