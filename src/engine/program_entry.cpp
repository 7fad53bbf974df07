/*
 * Handles program mode. PrgCodeEntry writes key-code lines into PrgLst after the program pointer
 * prgLine, and DisplayPrg turns the line at the pointer into the display line. The P/R, MEM, SST
 * and BST keys switch the mode, count free lines and move the pointer. Each indexed read or write
 * of PrgLst comes after prgLine has been brought into 0..kLastLine, so index kLastLine is the last
 * line used. ProgramRoutes hands the four key routes to the key table.
 */
#include "engine/program_entry.h"

#include "engine/calculator_state.h"
#include "engine/decimal_text.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/key_names.h"
#include "engine/key_table.h"
#include "engine/number_format.h"
#include "engine/services.h"
#include "engine/settings_vars.h"
#include "engine/tape_print.h"

#include <algorithm>
#include <array>

namespace Calculator {
namespace {

constexpr std::int64_t kLastLine = Global_Variables::maxlistsize;

// None of these is ever a program line: they act at once in program mode too.
const std::array<KeyRoute, 4> kRoutes{{
    {"42", 31, 31, &Key4231, false},
    {"43", 9, 9, &Key439, false},
    {"", 32, 32, &Key32, false},
    {"43", 32, 32, &Key4332, false},
}};

std::string blanks(std::size_t count) { return std::string(count, ' '); }

// The key codes of a line in the seven digit cells of the display, right-aligned.
std::string codeCells(const std::string& code) {
  // A line with three fields fills all three groups. With two fields, the first goes to the middle
  // group. Otherwise the whole code is the last group.
  const auto fields = SplitLine(code).fields;
  const bool three = fields.size() == 3;
  const std::string a = three ? fields[0] : "";
  const std::string b = three ? fields[1] : fields.size() == 2 ? fields[0] : "";
  const std::string c = three || fields.size() == 2 ? fields.back() : code;
  // Example: 43,33,12 gives "43,33, 12" and 42,33,5 gives "42 33 5", both seven digits and blanks
  // besides the commas.
  if (a.size() == 2) {
    if (c.size() == 3)
      return a + "," + b + "," + c;
    if (c.size() == 2)
      return a + "," + b + ", " + c;
    return a + " " + b + " " + c;
  }
  // Example: 43 and 26 give "  43 26", a one-character last field gives "  43  5", and a lone "25"
  // gives "     25".
  if (b.size() == 2)
    return blanks(2) + b + blanks(c.size() < 2 ? 2 : 1) + c;
  return blanks(c.size() < 2 ? 6 : 5) + c;
}

} // namespace

std::span<const KeyRoute> ProgramRoutes() { return kRoutes; }

void PrgCodeEntry(const std::string& code) {
  if (prgLine < 1) {
    PrgLst[0] = ModeMarker();
    prgLine = 0;
  }
  // The code overwrites the line after the pointer, and the pointer moves onto it. At kLastLine
  // nothing is stored, and the pointer stays on the last line with the overflow error.
  if (prgLine >= kLastLine) {
    prgLine = kLastLine;
    Global_Methods::SetError("ERROR: Program Memory Overflow", "Program Memory Full");
  } else {
    PrgLst[static_cast<std::size_t>(++prgLine)] = code;
  }
  EndOfEditing();
}

void DisplayPrg() {
  if (prgLine < 0 || prgLine > kLastLine)
    prgLine = 0;
  if (prgLine == 0) {
    dspLine = "+000";
    return;
  }
  dspLine = "+" + DecimalText::ZeroPadded(static_cast<std::size_t>(prgLine), 3) + ",";
  const std::string& code = PrgLst[static_cast<std::size_t>(prgLine)];
  if (code.empty())
    return;
  dspLine += codeCells(code);
  Print(CodeToKeySeq(code), dspLine);
}

// f P/R
void Key4231() {
  if (!bPrgMode) {
    bPrgMode = true;
    Print("[ P/R ] -> PRGM ON", "");
    DisplayPrg();
    keyPrefix.clear();
    return;
  }
  bPrgMode = false;
  EndOfEditing();
  prgLine = 0;
  Print("[ P/R ] -> PRGM OFF", Global_Methods::Display(Stk[1]));
}

// g MEM
void Key439() {
  PrintKeyedNumber();
  EndOfEditing();
  const auto free = std::count_if(PrgLst.begin(), PrgLst.end(), [](const std::string& line) { return line.empty(); });
  const std::string count = DecimalText::ZeroPadded(static_cast<std::size_t>(free), 3);
  dspLine = " P-" + count + " r-20";
  if (Settings_Vars::bSpeak)
    Global_Methods::Services().speak(count + " Free program lines, 20 storage registers");
  Print("[ MEM ] ", dspLine);
}

// SST: shows the line at the pointer while held; the release steps on.
void Key32() {
  PrintKeyedNumber();
  DisplayPrg();
  // DisplayPrg has already brought the pointer into 0..kLastLine, which keeps this index inside
  // PrgLst. At the last line or on an empty line the pointer returns to 0.
  if (prgLine >= kLastLine || PrgLst[static_cast<std::size_t>(prgLine)].empty())
    prgLine = 0;
}

// g BST
void Key4332() {
  PrintKeyedNumber();
  if (prgLine >= 1) {
    --prgLine;
  } else {
    const auto last =
        std::find_if(PrgLst.rbegin(), PrgLst.rend(), [](const std::string& line) { return !line.empty(); });
    prgLine = last == PrgLst.rend() ? 0 : static_cast<std::int64_t>(PrgLst.rend() - last) - 1;
  }
  Print("[ BST ] ", "");
  EndOfEditing();
  DisplayPrg();
}

} // namespace Calculator
