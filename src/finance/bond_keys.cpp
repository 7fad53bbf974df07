#include "finance/bond_keys.h"

#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/key_table.h"
#include "engine/math_functions.h"
#include "engine/number_format.h"
#include "engine/tape_print.h"
#include "finance/bond_brain.h"

#include <array>

namespace Calculator {
namespace {

const std::array<KeyRoute, 2> kRoutes{{
    {"42", 21, 21, &Key4221},
    {"42", 22, 22, &Key4222},
}};

// The bond of the registers: yield i, price PV, coupon PMT, settlement date
// in Y and maturity date in X, two coupons a year, actual days, redeemed at 100.
BondBrain RegisterBond() { return BondBrain(FinData->xI, FinData->PV, Stk[2], Stk[1], FinData->PMT, 100, true, false); }

void StartBondKey(const char* keystroke) {
  PrintKeyedNumber();
  Print(keystroke, "");
}

// The registers a bond result leaves: the rest of the coupon period in n and
// the last payment in FV.
void StoreBondRegisters(BondBrain& bond) {
  bond.Acrrued();
  FinData->N = bond.xFpfr;
  FinData->FV = 100 + FinData->PMT / 2;
}

} // namespace

std::span<const KeyRoute> BondRoutes() { return kRoutes; }

// f PRICE
void Key4221() {
  StartBondKey("Bond [ PRICE ]");
  BondBrain bond = RegisterBond();
  if (Global_Variables::bError)
    return;
  constexpr const char* title = "ERROR: 'PRICE' invalid argument";
  const double price = bond.Price(FinData->xI);
  if (Global_Variables::bError) {
    Global_Variables::errTitle = title;
    return;
  }
  if (!Global_Methods::definedResult(price, title))
    return;
  LiftStack();
  LiftStack();
  Stk[1] = price;
  StoreBondRegisters(bond);
  Stk[2] = bond.xAccr;
  FinData->PV = price;
  EndOfEditing();
  Print("Accrued =", Global_Methods::Display(Stk[2]));
  Print("[ PRICE ] =", Global_Methods::Display(Stk[1]));
}

// f YTM
void Key4222() {
  StartBondKey("Bond [ YTM ]");
  BondBrain bond = RegisterBond();
  if (Global_Variables::bError)
    return;
  const double yield = bond.Yield();
  if (Global_Variables::bError) {
    Global_Variables::errTitle = "ERROR: 'YTM' invalid argument";
    return;
  }
  LiftStack();
  Stk[1] = yield;
  StoreBondRegisters(bond);
  FinData->xI = yield;
  EndOfEditing();
  Print("[ YTM ] =", Global_Methods::Display(Stk[1]));
}

} // namespace Calculator
