#pragma once

#include "engine/stored_value.h"

#include <string>

// What each row of the memory panel's four lists shows and which value it
// stands for. The texts are computed from the engine's state on demand; the
// panel keeps no memory of its own.
namespace MemoryRows {

inline constexpr int kStackRows = 5;
inline constexpr int kFinancialRows = 5;
inline constexpr int kRegisterRows = 100;
inline constexpr int kProgramRows = 1000;
inline constexpr int kStackXRow = 3;

// Row names of the stack list (T, Z, Y, X, Lst) and the financial list (n .. FV).
const char* StackName(int row);
const char* FinancialName(int row);

// The X row's name: "X↑" while the next number lifts the stack.
std::string StackXName();

// The value a stack or financial row stands for: T, Z, Y, X, last X and
// n, i, PV, PMT, FV. A row outside 0..4 reads as row 0.
StoredValue& StackValue(int row);
StoredValue& FinancialValue(int row);

// The value texts of a stack and a financial row; i carries a "%".
std::string StackText(int row);
std::string FinancialText(int row);

// Register r: its value text and its cash-flow count.
std::string RegisterValueText(int r);
std::string RegisterCountText(int r);

// Program line r: the key names and the numbered key-code column; line 0
// is the mode row ("Logic Mode ->", "ALG" or "RPN").
struct ProgramTexts {
  std::string keys, line;
};
ProgramTexts ProgramLineTexts(int r);

} // namespace MemoryRows
