/*
 * Maps each row of the panel's stack, financial, register and program lists to the engine value it
 * shows and to the text for that value. Rows out of range fall back to row 0 through rowIndex.
 * Stack rows run from T down to last X, the reverse of Stk's indices. Financial rows reach
 * TvmBrain fields through a member-pointer table. Program rows combine a three-digit line number
 * with the step's key sequence.
 */
#include "memory/memory_rows.h"

#include "engine/calculator_state.h"
#include "engine/key_names.h"
#include "engine/number_format.h"

#include <array>
#include <cstddef>

namespace MemoryRows {
namespace {

constexpr std::array<const char*, kStackRows> kStackNames{"T", "Z", "Y", "X", "Lst"};
constexpr std::array<const char*, kFinancialRows> kFinancialNames{"n", "i%", "PV", "PMT", "FV"};
// The financial registers in row order.
constexpr std::array<StoredValue TvmBrain::*, kFinancialRows> kFinancialFields{
    &TvmBrain::N, &TvmBrain::xI, &TvmBrain::PV, &TvmBrain::PMT, &TvmBrain::FV};

// A row outside 0..rows−1 reads row 0; for example, row 7 of a five-row list gives index 0.
std::size_t rowIndex(int row, int rows) { return row >= 0 && row < rows ? static_cast<std::size_t>(row) : 0; }

// "007": three digits, leading zeros.
std::string threeDigits(int n) {
  std::string text = std::to_string(n);
  // For example, 7 becomes "007"; numbers of three or more digits, such as 1000, are left as they
  // are.
  return text.size() < 3 ? std::string(3 - text.size(), '0') + text : text;
}

} // namespace

const char* StackName(int row) { return kStackNames[rowIndex(row, kStackRows)]; }
const char* FinancialName(int row) { return kFinancialNames[rowIndex(row, kFinancialRows)]; }

// The arrow shows that the stack will lift on the next number entry.
std::string StackXName() { return Calculator::bLift ? "X\u2191" : "X"; }

// The index is reversed: row 0 (T) maps to Stk[4], row 3 (X) to Stk[1] and row 4 (Lst) to Stk[0].
StoredValue& StackValue(int row) { return Calculator::Stk[4 - rowIndex(row, kStackRows)]; }

// The member pointer picks the field, so row 1 reaches FinData->xI.
StoredValue& FinancialValue(int row) { return (*Calculator::FinData).*kFinancialFields[rowIndex(row, kFinancialRows)]; }

std::string StackText(int row) { return Global_Methods::Display(StackValue(row)); }

std::string FinancialText(int row) {
  const std::string text = Global_Methods::Display(FinancialValue(row));
  // Row 1 is the i% row, so its text gets a percent sign.
  return row == 1 ? text + "%" : text;
}

std::string RegisterValueText(int r) { return Global_Methods::Display(Calculator::StoReg[rowIndex(r, kRegisterRows)]); }

std::string RegisterCountText(int r) { return std::to_string(Calculator::Nj[rowIndex(r, kRegisterRows)]); }

ProgramTexts ProgramLineTexts(int r) {
  const std::size_t line = rowIndex(r, kProgramRows);
  if (line == 0)
    return {"Logic Mode ->", Calculator::PrgLst[0] == "42|26" ? "ALG" : "RPN"};
  const std::string& code = Calculator::PrgLst[line];
  const std::string number = threeDigits(static_cast<int>(line)) + ",";
  // An empty line shows only its number, for example "012,", with a blank keys column.
  if (code.empty())
    return {"", number};
  // The keys column gets the decoded key sequence; the line column gets the number followed by the
  // engine's display of that step.
  return {Calculator::CodeToKeySeq(code), number + Global_Methods::PrgmDisplay(static_cast<std::int64_t>(line))};
}

} // namespace MemoryRows
