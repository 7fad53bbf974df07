#pragma once

#include <string>

// Algebraic mode: a strict left-to-right chain with parentheses.
namespace Calculator {

void Algebraic(const std::string& op);
void CalcPrevious(bool all);
void AlgebraicEquals(); // ENTER in algebraic mode: "="
void Key4344();         // g (
void Key4345();         // g )
void Key4216();         // f RPN
void Key4226();         // f ALG

} // namespace Calculator
