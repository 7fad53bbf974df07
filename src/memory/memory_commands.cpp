#include "memory/memory_commands.h"

#include "engine/calculator_state.h"
#include "memory/memory_rows.h"

#include <algorithm>

namespace MemoryCommands {
namespace {

using Calculator::Nj;
using Calculator::PrgLst;
using Calculator::StoReg;

constexpr int kLastRegister = MemoryRows::kRegisterRows - 1;
constexpr int kLastLine = MemoryRows::kProgramRows - 1;
constexpr double kTwelve = 12.0;

bool isRegister(int r) { return r >= 0 && r <= kLastRegister; }
bool isProgramLine(int p) { return p >= 1 && p <= kLastLine; }

// A register counts as empty only in its reset state, value 0 with count 1, which is the state
// that DeleteRegister and ResetRegisters leave behind.
bool registerHoldsData(int r) { return StoReg[r] != 0 || Nj[r] != 1; }

} // namespace

bool InsertRegister(int r) {
  if (!isRegister(r) || registerHoldsData(kLastRegister))
    return false;
  // Copying from the back keeps the overlapping ranges intact: the last slot takes the one before
  // it first, and so on down to r+1 taking r.
  std::copy_backward(StoReg.begin() + r, StoReg.end() - 1, StoReg.end());
  // Counts move the same way, so each value keeps its count.
  std::copy_backward(Nj.begin() + r, Nj.end() - 1, Nj.end());
  // Stk[1] is X; see StackValue in memory_rows.cpp, where row 3 (X) maps to Stk[1].
  StoReg[r] = Calculator::Stk[1];
  Nj[r] = 1;
  return true;
}

void DeleteRegister(int r) {
  if (!isRegister(r))
    return;
  // Forward copy for the downward shift; each slot is read before it is overwritten.
  std::copy(StoReg.begin() + r + 1, StoReg.end(), StoReg.begin() + r);
  std::copy(Nj.begin() + r + 1, Nj.end(), Nj.begin() + r);
  StoReg[kLastRegister] = 0;
  Nj[kLastRegister] = 1;
}

void ResetRegisters() {
  // The same pair that registerHoldsData treats as empty.
  StoReg.fill(0);
  Nj.fill(1);
}

bool InsertLine(int p) {
  if (!isProgramLine(p) || !PrgLst[kLastLine].empty())
    return false;
  // Moving rather than copying hands each string over without duplicating it.
  std::move_backward(PrgLst.begin() + p, PrgLst.end() - 1, PrgLst.end());
  // A moved-from string is valid but unspecified, so the opened line is cleared explicitly.
  PrgLst[p].clear();
  return true;
}

void DeleteLine(int p) {
  if (!isProgramLine(p))
    return;
  std::move(PrgLst.begin() + p + 1, PrgLst.end(), PrgLst.begin() + p);
  // Same reason: the last line was moved from and must be emptied.
  PrgLst[kLastLine].clear();
}

void ClearLine(int p) {
  if (isProgramLine(p))
    PrgLst[p].clear();
}

void ResetProgram() {
  PrgLst.fill({});
  Calculator::prgLine = 0;
  PrgLst[0] = Calculator::ModeMarker();
}

void TimesTwelve() {
  TvmBrain& fin = *Calculator::FinData;
  // For example, n = 30 and i = 6 become 360 periods at 0.5 per period.
  fin.N = fin.N * kTwelve;
  fin.xI = fin.xI / kTwelve;
  Calculator::bLift = true;
}

void DivideByTwelve() {
  TvmBrain& fin = *Calculator::FinData;
  fin.N = fin.N / kTwelve;
  fin.xI = fin.xI * kTwelve;
  Calculator::bLift = true;
}

void ResetFinancial() { Calculator::FinData->ClearTvmData(); }

void RollUp() {
  // T is saved first and written into X after the lift, so the stack turns upward without losing
  // T.
  const double t = Calculator::Stk[4];
  Calculator::LiftStack();
  Calculator::Stk[1] = t;
  Calculator::bLift = true;
}

void RollDown() {
  // X is saved before the drop and written into T, the reverse of RollUp.
  const double x = Calculator::Stk[1];
  Calculator::DropStack();
  Calculator::Stk[4] = x;
  Calculator::bLift = true;
}

void ResetStack() {
  // Goes through the panel's row mapping, so row 4 (Lst) clears Stk[0] as well as T..X at
  // Stk[4]..Stk[1].
  for (int row = 0; row < MemoryRows::kStackRows; ++row)
    MemoryRows::StackValue(row) = 0;
}

} // namespace MemoryCommands
