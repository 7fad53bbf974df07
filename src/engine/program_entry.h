#pragma once

#include <string>

namespace Calculator {

// The program form of the display line for the line at the program pointer.
void DisplayPrg();

} // namespace Calculator
