#pragma once

#include <cstdint>
#include <string>

// Running stored programs: one line at a time through the key table, and the
// keys that exist for programs.
namespace Calculator {

// Runs the line at the program pointer through the key table and moves the
// pointer on. An empty line or a pointer outside program memory ends the run
// with the pointer at 0; a line that is not a programmable key-code line is
// refused with its own error.
void ExecuteCommand();

// A program line number as the tape and the error texts show it: "007".
std::string LineNumberText(std::int64_t line);

void Key31();     // R/S
void Key4331();   // g PSE
void Key4333();   // g GTO nnn, the line number in pendArg
void Key433348(); // g GTO . nnn, the line number in pendArg (keyboard only)
void Key4334();   // g X≤Y?
void Key4335();   // g X=0?

} // namespace Calculator
