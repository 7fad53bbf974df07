#pragma once

// RCL g with a financial key: values derived from the financial registers and
// the cash flows, and the IRR searched from a guess.
namespace Calculator {

void Key454311(); // RCL g 12x
void Key454312(); // RCL g 12÷
void Key454313(); // RCL g CFo
void Key454314(); // RCL g CFj
void Key454315(); // RCL g Nj
void Key454331(); // RCL g R/S

} // namespace Calculator
