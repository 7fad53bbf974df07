#pragma once

// The date keys: the date format, moving a date, days between two dates.
namespace Calculator {

void Key434();  // g D.MY
void Key435();  // g M.DY
void Key4316(); // g DATE
void Key4326(); // g ∆DYS

} // namespace Calculator
