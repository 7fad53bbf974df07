#include "finance/date_keys.h"

#include "engine/algebraic.h"
#include "engine/calculator_state.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/key_table.h"
#include "engine/number_format.h"
#include "engine/settings_vars.h"
#include "engine/tape_print.h"
#include "finance/date_brain.h"

#include <array>

namespace Calculator {
namespace {

const std::array<KeyRoute, 4> kRoutes{{
    {"43", 4, 4, &Key434},
    {"43", 5, 5, &Key435},
    {"43", 16, 16, &Key4316},
    {"43", 26, 26, &Key4326},
}};

const char* const kInvalidDate = "Invalid date";

void SetDateFormat(const char* format, const char* keystroke, const char* pattern) {
  PrintKeyedNumber();
  Settings_Vars::fDate = format;
  EndOfEditing();
  Print(keystroke, pattern);
}

// The first steps of DATE and ∆DYS: the keyed number, the title, the pending
// algebraic operations. False when an error stops the key; a failed
// operation keeps its detail but shows it under the key's title.
bool StartDateKey(const char* title) {
  PrintKeyedNumber();
  if (Settings_Vars::bALG)
    CalcPrevious(true);
  Global_Variables::errTitle = title;
  return !Global_Variables::bError;
}

} // namespace

std::span<const KeyRoute> DateRoutes() { return kRoutes; }

// g D.MY
void Key434() { SetDateFormat("D.MY", "Set [ DMY ] ", "DD.MMYYYY"); }

// g M.DY
void Key435() { SetDateFormat("M.DY", "Set [ MDY ] ", "MM.DDYYYY"); }

// g DATE
void Key4316() {
  if (!StartDateKey("ERROR: 'DATE' calculation"))
    return;
  auto date = DateBrain::FromNumber(Stk[2]);
  const auto text = date ? date->AddDays(Stk[1]) : std::nullopt;
  if (!text) {
    Global_Methods::SetError(kInvalidDate);
    return;
  }
  if (!Settings_Vars::bALG)
    Stk[0] = Stk[1];
  Stk[2] = date->DateValue();
  DropStack();
  EndOfEditing();
  dspLine = *text;
  Print("[ DATE ] =", *text);
}

// g ∆DYS
void Key4326() {
  if (!StartDateKey("ERROR: '∆DYS' calculation"))
    return;
  const auto start = DateBrain::FromNumber(Stk[2]);
  const auto end = DateBrain::FromNumber(Stk[1]);
  if (!start || !end) {
    Global_Methods::SetError(kInvalidDate);
    return;
  }
  if (!Settings_Vars::bALG)
    Stk[0] = Stk[1];
  Stk[1] = end->DaysTotal("ACT") - start->DaysTotal("ACT");
  Stk[2] = end->DeltaDays360(*start);
  EndOfEditing();
  Print("[ ∆DYS ]₃₆₀ =", Global_Methods::Display(Stk[2]));
  Print("[ ∆DYS ]₃₆₅ =", Global_Methods::Display(Stk[1]));
}

} // namespace Calculator
