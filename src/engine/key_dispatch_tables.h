#pragma once

#include "engine/calculator_state.h"
#include "engine/settings_vars.h"

#include <array>
#include <cstdint>
#include <string_view>

// The key handler's tables: what each key does with no prefix, after f and
// after g, and the extra keys of the register states. A key missing from the
// f or g table means there what it means with no prefix; the digits (outside
// g), f, g, STO, RCL and ON are the state machine's own.
namespace Calculator::KeyCells {

// What a cell of the key table does with the key-code line it completes.
enum class Act {
  Line,        // stored as a program line in program mode, run otherwise
  AtOnce,      // run in both modes, never stored
  Held,        // at once, and its display shows until the key is released
  Step,        // SST: held, and the release steps or executes
  Plain,       // the key means what it means with no prefix
  Clear,       // the CLx key, swapped with g − by bDelDigit outside program mode
  Backspace,   // g −, swapped with CLx by bDelDigit
  Brightness,  // f − and f +
  ProgramMode, // f P/R, which speaks the new mode after the switch
  Prefix,      // f ENTER: the mantissa while held, in program mode only the f dropped
  Goto,        // g R↓ enters the GTO state
};

// One cell: the key code, what it does, and its spoken text. Where the text
// depends on a setting, `choose` picks `alternative` while it holds.
struct Cell {
  std::int64_t code;
  Act act;
  const char* spoken;
  const char* alternative = nullptr;
  bool (*choose)() = nullptr;
};

inline bool programMode() { return bPrgMode; }
inline bool algebraic() { return Settings_Vars::bALG; }
inline bool deletesDigit() { return Settings_Vars::bDelDigit; }
inline bool clxDeletesDigit() { return !bPrgMode && Settings_Vars::bDelDigit; }

// Keys with no prefix; the digits are Key0_9 and speak themselves.
inline constexpr std::array<Cell, 24> kPlainKeys{{
    {10, Act::Line, "Divide"},
    {11, Act::Line, "Number of periods"},
    {12, Act::Line, "Interest rate"},
    {13, Act::Line, "Present Value"},
    {14, Act::Line, "Payment"},
    {15, Act::Line, "Future Value"},
    {16, Act::Line, "Change sign"},
    {20, Act::Line, "Times"},
    {21, Act::Line, "Power"},
    {22, Act::Line, "Reciprocal"},
    {23, Act::Line, "Percent of Total"},
    {24, Act::Line, "Percent Change"},
    {25, Act::Line, "Percent"},
    {26, Act::Line, "Exponent"},
    {30, Act::Line, "Minus"},
    {31, Act::Line, "Program Run", "Program Stop", &programMode},
    {32, Act::Step, "Program step Advance"},
    {33, Act::Line, "Roll down"},
    {34, Act::Line, "Swap X by Y"},
    {35, Act::Clear, "Clear display", "Delete digit", &clxDeletesDigit},
    {36, Act::Line, "Enter", "Equal", &algebraic},
    {40, Act::Line, "Plus"},
    {48, Act::Line, "point"},
    {49, Act::Line, "Sum"},
}};

// Keys after f; the digits set FIX.
inline constexpr std::array<Cell, 23> kFKeys{{
    {10, Act::Plain, nullptr},
    {11, Act::Line, "Amort"},
    {12, Act::Line, "Simple interest"},
    {13, Act::Line, "Net Present Value"},
    {14, Act::Line, "Round"},
    {15, Act::Line, "Internal Rate of Return"},
    {16, Act::Line, "Reverse Polish Notation Mode"},
    {21, Act::Line, "Bond Price"},
    {22, Act::Line, "Bond Yield to Maturity"},
    {23, Act::Line, "Straight Line Depreciation"},
    {24, Act::Line, "Sum of the years digits Depreciation"},
    {25, Act::Line, "Declining balance Depreciation"},
    {26, Act::Line, "Algebraic Mode"},
    {30, Act::Brightness, "Decrease display brightness"},
    {31, Act::ProgramMode, "Program mode"},
    {32, Act::Line, "Clear Statistics"},
    {33, Act::AtOnce, "clear Program"},
    {34, Act::Line, "clear Financial registers"},
    {35, Act::Line, "clear Registers"},
    {36, Act::Prefix, "PREFIX"},
    {40, Act::Brightness, "Increase display brightness"},
    {48, Act::Line, "Set Scientific format"},
    {49, Act::Plain, nullptr},
}};

// Keys after g, the digits first; ENTER acts as with no prefix.
inline constexpr std::array<Cell, 34> kGKeys{{
    {0, Act::Line, "Statistic mean"},
    {1, Act::Line, "X Estimation"},
    {2, Act::Line, "Y Estimation"},
    {3, Act::Line, "Factorial"},
    {4, Act::Line, "Date format, Day point Month year"},
    {5, Act::Line, "Date format, Month point Day year"},
    {6, Act::Line, "Weigthed mean"},
    {7, Act::Line, "Set Begin mode"},
    {8, Act::Line, "Set End mode"},
    {9, Act::Held, "Memory."},
    {10, Act::AtOnce, "Undo"},
    {11, Act::Line, "12 times"},
    {12, Act::Line, "12 divide"},
    {13, Act::Line, "Initial Cash Flow"},
    {14, Act::Line, "Cash Flow"},
    {15, Act::Line, "Cash Flow Repetition"},
    {16, Act::Line, "Date"},
    {20, Act::Line, "Square"},
    {21, Act::Line, "Square root"},
    {22, Act::Line, "Exponential"},
    {23, Act::Line, "Natural Logarithm"},
    {24, Act::Line, "Fractional part"},
    {25, Act::Line, "Integer part"},
    {26, Act::Line, "Number of Days"},
    {30, Act::Backspace, "Delete last digit", "Clear Display", &deletesDigit},
    {31, Act::Line, "Pause"},
    {32, Act::Held, "Program step Back"},
    {33, Act::Goto, "Go to"},
    {34, Act::Line, "X less than Y?"},
    {35, Act::Line, "X equal 0?"},
    {36, Act::Plain, nullptr},
    {40, Act::Line, "Last X"},
    {48, Act::Line, "Standard deviation"},
    {49, Act::Line, "Sum minus"},
}};

// The keys that a STO or RCL state gives a meaning of its own beyond
// registers and operators: STO EEX, RCL Σ+ and RCL g R/S.
struct StateKey {
  std::string_view prefix;
  std::int64_t code;
  const char* spoken;
};
inline constexpr std::array<StateKey, 3> kStateKeys{{
    {"44", 26, "Odd Periods toggle"},
    {"45", 49, "Sum"},
    {"45|43", 31, "Internal rate of return seed"},
}};

// The sequence text of STO and RCL arithmetic, by operator.
struct OperatorSign {
  std::int64_t code;
  const char* sign;
};
inline constexpr std::array<OperatorSign, 5> kOperators{{{10, "÷"}, {20, "x"}, {21, "^"}, {30, "-"}, {40, "+"}}};

} // namespace Calculator::KeyCells
