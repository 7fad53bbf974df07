#pragma once

// The arithmetic keys, the percentages and the functions of X.
namespace Calculator {

void Key10();   // ÷
void Key20();   // ×
void Key21();   // y^x
void Key30();   // −
void Key40();   // +
void Key22();   // 1/x
void Key23();   // %T
void Key24();   // ∆%
void Key25();   // %
void Key4214(); // f RND
void Key433();  // g n!
void Key4320(); // g x²
void Key4321(); // g √x
void Key4322(); // g eˣ
void Key4323(); // g LN
void Key4324(); // g FRAC
void Key4325(); // g INTG

} // namespace Calculator
