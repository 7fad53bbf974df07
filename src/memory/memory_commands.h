#pragma once

// The memory panel's edits of the calculator's memory, written straight into
// the engine's state (no key procedure, no undo record, no tape line). The
// panel ends each one by ending number entry and redrawing.
namespace MemoryCommands {

// Register list. Insert moves registers r..98 with their counts up by one and
// puts X into register r with count 1; it refuses (false, nothing changed)
// when register 99 holds a value or a count other than 1, which it would lose.
bool InsertRegister(int r);
// Moves registers r+1..99 down by one; register 99 becomes 0 with count 1.
void DeleteRegister(int r);
// Every register 0, every count 1.
void ResetRegisters();

// Program list, lines 1..999. Insert opens an empty line at p; it refuses
// when line 999 holds a step, which it would lose.
bool InsertLine(int p);
// Moves lines p+1..999 down by one; line 999 becomes empty.
void DeleteLine(int p);
void ClearLine(int p);
// Every line empty, the pointer at 0, line 0 the current mode's marker.
void ResetProgram();

// Financial list: n ×12 and i ÷12 (yearly to monthly terms), and back.
void TimesTwelve();
void DivideByTwelve();
// n, i, PV, PMT and FV zero; BEGIN/END and the odd-period mode stay.
void ResetFinancial();

// Stack list; last X takes no part in the rolls.
void RollUp();
void RollDown();
// T, Z, Y, X and last X zero.
void ResetStack();

} // namespace MemoryCommands
