#pragma once

#include <string>

namespace Calculator {

// The number form of X in the display line.
void DisplayX();
// The entry form of the edit line in the display line.
void DisplayEdit();
// nDigits significant digits of |X|, no sign, point or exponent (f CLEAR PREFIX).
std::string PrefixForm();

void Key4209(); // f 0..9: FIX with the digit in pendArg
void Key4248(); // f .: SCI

} // namespace Calculator
