#pragma once

#include "engine/stored_value.h"
#include "finance/tvm_brain.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The calculator's memory and entry state. Key procedures read and write it
// directly; InitMemory restores the factory state.
namespace Calculator {

inline std::array<StoredValue, 5> Stk{};      // 0 last X, 1 X, 2 Y, 3 Z, 4 T
inline std::array<StoredValue, 100> StoReg{}; // R0..R9, R.0..R.9 at 10..19; statistics sums and CFj share them
inline std::array<std::int64_t, 100> Nj{};    // repeat count of cash flow j
inline std::array<std::string, 1000> PrgLst;  // key-code lines; line 0 is the mode marker
inline std::int64_t prgLine = -1;             // program pointer
inline std::unique_ptr<TvmBrain> FinData;     // the financial registers, created at start-up

inline bool bEdit = false;    // a number is being keyed in: editLine is valid and X is its value
inline bool bLift = false;    // the next new number lifts the stack
inline bool bPause = false;   // a PSE line paused the running program
inline bool bPending = false; // an algebraic operation waits on OpStack
inline bool bPrgMode = false; // program mode: keys are stored as program lines
inline bool bPrgRun = false;  // a program is running
inline bool bUndo = false;    // the last key left undo records

inline std::string dspLine = "0.00";       // the text the face renders
inline std::string editLine;               // the number being keyed in, "+12.5E-03" form
inline std::string keyPrefix;              // pending prefix, or the mark the last key left
inline std::string keySequence;            // pending sequence text for the face's annunciator
inline std::string pendArg;                // argument of the pending sequence (digit, line number)
inline std::vector<std::string> OpStack;   // algebraic operands, operators and "(" markers
inline std::vector<std::string> UndoStack; // undo records, fields joined by "|"

// Mode marker of program line 0 for the current entry mode.
std::string ModeMarker();

void InitMemory();
void LiftStack();
void DropStack();
void EndOfEditing();

} // namespace Calculator
