#include "engine/program_run.h"

#include "engine/calculator_state.h"
#include "engine/compiled_program.h"
#include "engine/decimal_text.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/key_table.h"
#include "engine/number_format.h"
#include "engine/run_timer.h"
#include "engine/services.h"
#include "engine/tape_print.h"

#include <algorithm>
#include <array>

namespace Calculator {
namespace {

const std::array<KeyRoute, 6> kRoutes{{
    {"", 31, 31, &Key31},
    {"43", 31, 31, &Key4331},
    {"43|33", 0, 999, &Key4333, true, true},
    {"43|33|48", 0, 999, &Key433348, false, true},
    {"43", 34, 34, &Key4334, true, true},
    {"43", 35, 35, &Key4335, true, true},
}};

std::string lineTitle(std::int64_t line) { return "ERROR: Program line " + LineNumberText(line); }

void refuse(std::int64_t line, const std::string& text) {
  Global_Methods::SetError(lineTitle(line), "Invalid key code '" + text + "'");
}

bool pointerInMemory() { return prgLine >= 0 && prgLine <= Global_Variables::maxlistsize; }

void conditionalSkip(bool holds, const std::string& keystroke) {
  PrintKeyedNumber();
  // Skipping from the last line goes just past it, as stepping on does; never further.
  prgLine = std::min(prgLine + (holds ? 1 : 2), Global_Variables::maxlistsize + 1);
  Print(keystroke, holds ? "YES" : "NO");
  EndOfEditing();
}

} // namespace

std::span<const KeyRoute> ExecutionRoutes() { return kRoutes; }

std::string LineNumberText(std::int64_t line) {
  return line >= 0 ? DecimalText::ZeroPadded(static_cast<std::size_t>(line), 3) : std::to_string(line);
}

void ExecuteCommand() {
  if (!pointerInMemory() || PrgLst[static_cast<std::size_t>(prgLine)].empty()) {
    bPrgRun = false;
    prgLine = 0;
    return;
  }
  const std::int64_t number = prgLine;
  const CompiledLine& line = CompiledProgramLine(static_cast<std::size_t>(number));
  if (!line.route) {
    refuse(number, line.source);
    if (line.passesOver)
      ++prgLine;
    return;
  }
  // The prefix keys of the line leave their marker before its last key, as
  // when the line is keyed: the marker of the line before (Σ+'s, a clearing
  // key's) reaches a prefixed key only where its route asks for it.
  if (!line.head.empty()) {
    pendArg = line.argument;
    if (!line.route->keepsMarker)
      keyPrefix = line.head;
  }
  // The route, not the line: a key may rewrite program memory.
  const KeyRoute* route = line.route;
  try {
    route->proc();
  } catch (...) {
    // The run stops on the error; the pointer stays on the line that failed.
    Global_Methods::SetError(lineTitle(number), "Operation failed");
    return;
  }
  if (!route->movesPointer)
    ++prgLine;
}

// R/S
void Key31() {
  PrintKeyedNumber();
  EndOfEditing();
  if (bPrgRun) {
    bPrgRun = false;
    Print("[ R/S ]->STOP", "");
    return;
  }
  Global_Methods::Services().dspNumber(kRunningText);
  bPrgRun = true;
  StartRunTimer();
  Print("[ R/S ]->RUN", "");
}

// g PSE
void Key4331() {
  if (!bPrgRun) {
    EndOfEditing();
    return;
  }
  bPause = true;
  EndOfEditing();
  Print("[ PSE ] ", Global_Methods::Display(Stk[1]));
}

// g GTO
void Key4333() {
  PrintKeyedNumber();
  const std::int64_t target = FieldValue(pendArg);
  EndOfEditing();
  if (target == 0)
    bPrgRun = false;
  if (target >= 0 && target <= Global_Variables::maxlistsize)
    prgLine = target;
  if (Global_Variables::bPrint) // a jump in a loop builds no line for a tape that is off
    Print("[ GTO ] " + LineNumberText(prgLine), "");
}

// g GTO .
void Key433348() {
  prgLine = FieldValue(pendArg);
  EndOfEditing();
  Print("[ GTO ] " + LineNumberText(prgLine), Global_Methods::Display(Stk[1]));
}

// g X≤Y?
void Key4334() { conditionalSkip(Stk[1] <= Stk[2], "[ X ≤ Y? ] ="); }

// g X=0?
void Key4335() { conditionalSkip(Stk[1] == 0, "[ X = 0? ] ="); }

} // namespace Calculator
