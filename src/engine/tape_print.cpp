/*
 * Writes tape lines through the services printer only while Global_Variables::bPrint is on. The
 * keyed-number line also needs bEdit, and it shows Stk[1] with an empty keystroke.
 */
#include "engine/tape_print.h"

#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/number_format.h"
#include "engine/services.h"

namespace Calculator {

void Print(const std::string& keystroke, const std::string& display) {
  if (Global_Variables::bPrint)
    Global_Methods::Services().printKey(keystroke, display);
}

void PrintKeyedNumber() {
  if (Global_Variables::bPrint && bEdit)
    Global_Methods::Services().printKey("", Global_Methods::Display(Stk[1]));
}

} // namespace Calculator
