#pragma once

#include <string>

// Program mode: storing key-code lines, the program form of the display line,
// and the keys that move through or survey program memory.
namespace Calculator {

// Stores a key-code line after the program pointer (program mode only).
void PrgCodeEntry(const std::string& code);
// The program form of the display line for the line at the program pointer.
void DisplayPrg();

void Key4231(); // f P/R
void Key439();  // g MEM
void Key32();   // SST
void Key4332(); // g BST

} // namespace Calculator
