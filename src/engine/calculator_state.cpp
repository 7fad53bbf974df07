/*
 * Resets memory to factory state, shifts the X-to-T stack, and ends number entry so the next
 * number lifts the stack.
 */
#include "engine/calculator_state.h"

#include "engine/display_line.h"
#include "engine/program_entry.h"
#include "engine/settings_vars.h"

namespace Calculator {

std::string ModeMarker() { return Settings_Vars::bALG ? "42|26" : "42|16"; }

void InitMemory() {
  bEdit = false;
  bLift = true;
  bPending = false;
  bUndo = false;
  dspLine = "+0.00";
  editLine.clear();
  FinData->ClearTvmData();
  FinData->ClearTvmMode();
  OpStack.clear();
  pendArg.clear();
  UndoStack.clear();
  PrgLst.fill({});
  Stk.fill(0);
  prgLine = 0;
  PrgLst[0] = ModeMarker();
  StoReg.fill(0);
  Nj.fill(1);
}

// X keeps its value, so X and Y then match; the old T is lost.
void LiftStack() {
  Stk[4] = Stk[3];
  Stk[3] = Stk[2];
  Stk[2] = Stk[1];
  bLift = false;
}

// T keeps its value; setting X is left to the caller.
void DropStack() {
  Stk[1] = Stk[2];
  Stk[2] = Stk[3];
  Stk[3] = Stk[4];
}

void EndOfEditing() {
  bEdit = false;
  bUndo = false;
  pendArg.clear();
  bLift = true;
  keyPrefix.clear();
  if (bPrgMode)
    DisplayPrg();
  else
    DisplayX();
}

} // namespace Calculator
