/*
 * Carries out the stack keys (roll down, swap, ENTER, last X) and the f and g prefix keys, and
 * hands the engine a route table that ties each prefix and key code to its handler. Most operation
 * keys first print any number being keyed in, then change Stk, print X on the tape and call
 * EndOfEditing. The prefix keys only change keyPrefix.
 */
#include "engine/stack_keys.h"

#include "engine/algebraic.h"
#include "engine/calculator_state.h"
#include "engine/display_line.h"
#include "engine/key_table.h"
#include "engine/number_format.h"
#include "engine/settings_vars.h"
#include "engine/tape_print.h"

#include <array>
#include <utility>

namespace Calculator {
namespace {

void printX(const std::string& keystroke) { Print(keystroke, Global_Methods::Display(Stk[1])); }

// The last three routes, the two prefix keys and f CLEAR PREFIX, are the only ones that give false
// in the final field.
const std::array<KeyRoute, 8> kRoutes{{
    {"", 33, 33, &Key33},
    {"", 34, 34, &Key34},
    {"", 36, 36, &Key36},
    {"43", 36, 36, &Key4336},
    {"43", 40, 40, &Key4340},
    {"", 42, 42, &Key42, false},
    {"", 43, 43, &Key43, false},
    {"42", 36, 36, &Key4236, false},
}};

} // namespace

std::span<const KeyRoute> StackRoutes() { return kRoutes; }

void Key33() {
  PrintKeyedNumber();
  // X is read before DropStack and written into Stk[4] afterwards, so the old X ends up in the top
  // stack level.
  const double x = Stk[1];
  DropStack();
  Stk[4] = x;
  printX("[ R↓ ]");
  EndOfEditing();
}

void Key34() {
  PrintKeyedNumber();
  std::swap(Stk[1], Stk[2]);
  printX("[ X⇄Y ]");
  EndOfEditing();
}

void Key36() {
  if (Settings_Vars::bALG) {
    AlgebraicEquals();
    return;
  }
  LiftStack();
  printX("[ ENTER ]");
  EndOfEditing();
  // Both are set after LiftStack and EndOfEditing, so these are the values the next key finds.
  bLift = false;
  keyPrefix = "36";
}

void Key4340() {
  PrintKeyedNumber();
  // In ALG mode X and Stk[0] trade places. In RPN mode Stk[0] is copied into X, and the stack is
  // lifted first only while bLift is set.
  if (Settings_Vars::bALG) {
    std::swap(Stk[0], Stk[1]);
  } else {
    if (bLift)
      LiftStack();
    Stk[1] = Stk[0];
  }
  EndOfEditing();
  printX("[ LSTX ] ");
}

void Key4336() { Key4340(); }

// A second f clears the prefix. Any other prefix, g included, is replaced by "42".
void Key42() { keyPrefix = keyPrefix == "42" ? "" : "42"; }

void Key43() {
  // After prefix "45", g makes the compound "45|43". A second g clears the prefix. Anything else
  // becomes "43".
  if (keyPrefix == "45")
    keyPrefix = "45|43";
  else if (keyPrefix == "43")
    keyPrefix.clear();
  else
    keyPrefix = "43";
}

void Key4236() {
  EndOfEditing();
  dspLine = PrefixForm();
  Print("[ PREFIX ]", dspLine);
}

} // namespace Calculator
