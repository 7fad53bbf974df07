#include "finance/depreciation_keys.h"

#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/key_table.h"
#include "engine/math_functions.h"
#include "engine/number_format.h"
#include "engine/tape_print.h"
#include "finance/dprc_brain.h"

#include <array>

namespace Calculator {
namespace {

const std::array<KeyRoute, 3> kRoutes{{
    {"42", 23, 23, &Key4223},
    {"42", 24, 24, &Key4224},
    {"42", 25, 25, &Key4225},
}};

struct DepreciationKey {
  void (DprcBrain::*method)();
  const char* firstText;
  const char* errorTitle;
  const char* resultText;
};

// Year X of the asset of the registers: cost PV, salvage FV, life n, factor i.
// X := the year's depreciation, Y := the value left to depreciate.
void Depreciate(const DepreciationKey& key) {
  PrintKeyedNumber();
  Print(key.firstText, "");
  EndOfEditing();
  DprcBrain asset;
  asset.xBasis = FinData->PV;
  asset.xSalv = FinData->FV;
  asset.iLife = FinData->N;
  asset.xFact = FinData->xI;
  asset.iYear = Stk[1];
  Global_Variables::errTitle = key.errorTitle;
  if (asset.CheckData())
    return;
  (asset.*key.method)();
  // A negative factor can run the balances past the doubles, leaving no number.
  if (Global_Variables::bError || !Global_Methods::definedResult(asset.dDEP, key.errorTitle) ||
      !Global_Methods::definedResult(asset.dRDV, key.errorTitle))
    return;
  LiftStack();
  LiftStack();
  Stk[1] = asset.dDEP;
  Stk[2] = asset.dRDV;
  EndOfEditing();
  Print("RDV =", Global_Methods::Display(Stk[2]));
  Print(key.resultText, Global_Methods::Display(Stk[1]));
}

} // namespace

std::span<const KeyRoute> DepreciationRoutes() { return kRoutes; }

// f SL
void Key4223() {
  Depreciate({&DprcBrain::Cal_SL, "Depreciation [ SL ]", "ERROR: 'SL' Depreciation calculation", "[ SL ] ="});
}

// f SOYD
void Key4224() {
  Depreciate({&DprcBrain::Cal_SOYD, "Depreciation [ SOYD ]", "ERROR: 'SOYD' Depreciation calculation", "[ SOYD ] ="});
}

// f DB
void Key4225() {
  Depreciate({&DprcBrain::Cal_DB, "Depreciation [ DB ]", "ERROR: 'DB' Depreciation calculation", "[ DB ] ="});
}

} // namespace Calculator
