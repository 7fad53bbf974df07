#include "engine/clearing_keys.h"

#include "engine/calculator_state.h"
#include "engine/decimal_text.h"
#include "engine/display_line.h"
#include "engine/global_variables.h"
#include "engine/key_table.h"
#include "engine/number_entry.h"
#include "engine/number_format.h"
#include "engine/program_entry.h"
#include "engine/settings_vars.h"
#include "engine/tape_print.h"
#include "finance/tvm_registers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace Calculator {
namespace {

// The mark CLX leaves for its repeat rule. The f CLEAR keys have none: the f
// before each of them, keyed or on a program line, replaces any mark.
constexpr std::string_view kClxMark = "35";

constexpr std::int64_t kLastLine = Global_Variables::maxlistsize;

// Only number entry leaves the indicator lit, so while it is lit the records
// are the newest change and the number keyed since is the user's to undo.
// Once a key has put it out, other keys may have written over what the
// records hold: a recording key then starts a new list, so that no old
// record is ever replayed over newer data.
void startRecording() {
  if (!bUndo)
    UndoStack.clear();
}

void discardRecordsAndOperations() {
  UndoStack.clear();
  OpStack.clear();
}

// Shortest text that reads back to the same double, independent of the locale.
std::string valueText(double value) {
  std::array<char, 32> buf{};
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  return std::string(buf.data(), result.ptr);
}

void recordRegister(std::size_t k) {
  UndoStack.push_back("REG|" + std::to_string(k) + "|" + valueText(StoReg[k]) + "|" + std::to_string(Nj[k]));
}

void recordStack(std::size_t level) {
  UndoStack.push_back("STK|" + std::to_string(level) + "|" + valueText(Stk[level]));
}

void recordFinancial() {
  for (const auto& reg : kTvmRegisters)
    UndoStack.push_back("FIN|" + std::string(reg.name) + "|" + valueText((*FinData).*reg.field));
}

void clearRegister(std::size_t k) {
  recordRegister(k);
  StoReg[k] = 0;
  Nj[k] = 1;
}

void clearStackLevel(std::size_t level) {
  recordStack(level);
  Stk[level] = 0;
}

// Index field of a record, or -1 when it is outside 0..size-1.
std::int64_t indexIn(std::string_view field, std::size_t size) {
  const std::int64_t index = FieldValue(field);
  return index >= 0 && static_cast<std::size_t>(index) < size ? index : -1;
}

// Writes one REG, STK, FIN or PRG record back; other records are skipped.
void applyRecord(const std::string& record) {
  const auto line = SplitLine(record);
  const auto& f = line.fields;
  double value = 0;
  const bool hasValue = f.size() >= 3 && DecimalText::Parse(f[2], value);
  if (f[0] == "REG" && f.size() == 4 && hasValue) {
    if (const auto k = indexIn(f[1], StoReg.size()); k >= 0) {
      StoReg[static_cast<std::size_t>(k)] = value;
      Nj[static_cast<std::size_t>(k)] = FieldValue(f[3]);
    }
  } else if (f[0] == "STK" && f.size() == 3 && hasValue) {
    if (const auto level = indexIn(f[1], Stk.size()); level >= 0)
      Stk[static_cast<std::size_t>(level)] = value;
  } else if (f[0] == "FIN" && f.size() == 3 && hasValue) {
    const auto reg =
        std::find_if(kTvmRegisters.begin(), kTvmRegisters.end(), [&](const TvmRegister& r) { return r.name == f[1]; });
    if (reg != kTvmRegisters.end())
      (*FinData).*reg->field = value;
  } else if (f[0] == "PRG" && f.size() >= 3) {
    if (const auto k = indexIn(f[1], PrgLst.size()); k >= 0)
      PrgLst[static_cast<std::size_t>(k)] = record.substr(f[0].size() + f[1].size() + 2);
  }
}

bool isDelRecord(const std::string& record) { return record.starts_with("DEL|"); }

// Undo of one backspace: the edit line comes back, the entry goes on.
void replayDel(std::size_t index) {
  editLine = UndoStack[index].substr(4);
  Stk[1] = EditLineValue();
  DisplayEdit();
  UndoStack.erase(UndoStack.begin() + static_cast<std::ptrdiff_t>(index));
  bUndo = std::any_of(UndoStack.begin(), UndoStack.end(), isDelRecord);
  if (!bUndo)
    UndoStack.clear();
  keyPrefix.clear();
}

// The edit line less its last keyed digit; in the exponent the first digit
// moves to the units place.
std::string shortened(std::string line) {
  const auto e = line.find('E');
  if (e == std::string::npos) {
    line.pop_back();
    return line;
  }
  const std::string mantissa = line.substr(0, e);
  const std::string exponent = line.substr(e + 1);
  if (exponent == "+00")
    return mantissa;
  if (exponent == "-00")
    return mantissa + "E+00";
  const char sign = exponent.empty() ? '+' : exponent[0];
  const char first = exponent.size() > 1 ? exponent[1] : '0';
  return mantissa + "E" + sign + "0" + first;
}

// Backspace in program mode deletes the line at the pointer; line 0 stays.
void deleteProgramLine() {
  if (prgLine < 1 || prgLine > kLastLine) {
    prgLine = 0;
    DisplayPrg();
    return;
  }
  const auto at = PrgLst.begin() + prgLine;
  std::move(at + 1, PrgLst.end(), at);
  PrgLst.back().clear();
  DisplayPrg();
}

// g ←: the key handler drops the g once backspace is done.
void gBackspace() {
  Key4330();
  keyPrefix.clear();
}

void printX(const std::string& keystroke) { Print(keystroke, Global_Methods::Display(Stk[1])); }

const std::array<KeyRoute, 7> kRoutes{{
    {"", 35, 35, &Key35},
    {"42", 32, 32, &Key4232},
    {"42", 34, 34, &Key4234},
    {"42", 35, 35, &Key4235},
    {"42", 33, 33, &Key4233, false},
    {"43", 10, 10, &Key4310, false},
    {"43", 30, 30, &gBackspace, false},
}};

} // namespace

std::span<const KeyRoute> ClearingRoutes() { return kRoutes; }

std::string DelDigitLine(const std::string& line) {
  if (!Settings_Vars::bDelDigit)
    return line;
  if (line == "43|30")
    return "35";
  if (line == "35" && !bPrgMode)
    return "43|30";
  return line;
}

// CLX
void Key35() {
  const bool repeat = keyPrefix == kClxMark;
  if (repeat)
    discardRecordsAndOperations();
  else {
    startRecording();
    recordStack(1);
  }
  Stk[1] = 0;
  EndOfEditing();
  if (!repeat) {
    keyPrefix = kClxMark;
    bUndo = true;
  }
  bLift = false;
  printX("[ CLX ] ");
}

// f CLEAR ∑
void Key4232() {
  discardRecordsAndOperations();
  for (std::size_t k = 1; k <= 6; ++k)
    clearRegister(k);
  for (std::size_t level = 1; level <= 4; ++level)
    clearStackLevel(level);
  EndOfEditing();
  bUndo = true;
  printX("Clear [ ∑ ]");
}

// f CLEAR FIN
void Key4234() {
  PrintKeyedNumber();
  discardRecordsAndOperations();
  recordFinancial();
  FinData->ClearTvmData();
  EndOfEditing();
  bUndo = true;
  Print("Clear [ FIN ]", "");
}

// f CLEAR REG
void Key4235() {
  discardRecordsAndOperations();
  for (std::size_t k = 0; k < StoReg.size(); ++k)
    clearRegister(k);
  for (std::size_t level = 0; level < Stk.size(); ++level)
    clearStackLevel(level);
  recordFinancial();
  FinData->ClearTvmData();
  EndOfEditing();
  bUndo = true;
  printX("Clear [ REG ]");
}

// f CLEAR PRGM: clears program memory only in program mode.
void Key4233() {
  Print("Clear [ PRGM ]", "");
  bool cleared = false;
  if (bPrgMode) {
    startRecording();
    for (std::size_t k = 0; k < PrgLst.size(); ++k) {
      if (PrgLst[k].empty())
        continue;
      UndoStack.push_back("PRG|" + std::to_string(k) + "|" + PrgLst[k]);
      PrgLst[k].clear();
      cleared = true;
    }
    PrgLst[0] = ModeMarker();
  }
  prgLine = 0;
  EndOfEditing();
  if (cleared)
    bUndo = true;
}

// g Undo: replays the records, newest first, while the indicator is lit.
void Key4310() {
  if (bUndo) {
    for (std::size_t i = UndoStack.size(); i-- > 0;) {
      if (isDelRecord(UndoStack[i])) {
        replayDel(i);
        return;
      }
      applyRecord(UndoStack[i]);
    }
  }
  bUndo = false;
  EndOfEditing();
  printX("[ Undo ]");
}

// g ← (backspace)
void Key4330() {
  if (bPrgMode) {
    deleteProgramLine();
    return;
  }
  if (!bEdit || editLine.size() < 2) {
    Key35();
    return;
  }
  startRecording();
  UndoStack.push_back("DEL|" + editLine);
  editLine = shortened(editLine);
  Stk[1] = EditLineValue();
  DisplayEdit();
  bUndo = true;
}

} // namespace Calculator
