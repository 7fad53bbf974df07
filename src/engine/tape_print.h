#pragma once

#include <string>

// The tape lines of the key-procedure frame; both print only while printing is on.
namespace Calculator {

// One tape line: keystroke text and display text.
void Print(const std::string& keystroke, const std::string& display);
// The number being keyed in, printed by the operation key that ends it.
void PrintKeyedNumber();

} // namespace Calculator
