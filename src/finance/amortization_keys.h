#pragma once

// Amortisation of the loan in the financial registers, and simple interest.
namespace Calculator {

void Key4211(); // f AMORT
void Key4212(); // f INT

} // namespace Calculator
