/*
 * Handles RCL: plain recall of R0..R9, of R10..R19 through the decimal point, of the five
 * financial registers and of the Σ sums. It also handles RCL op, which sets X to X op register.
 * Each plain recall passes through recallValue, which lifts via recallLift, writes X and tapes it.
 * RecallFamily hands the RCL heads and procedures to RegisterArithmeticRoutes, and JoinRoutes
 * appends those 30 routes to the 14 plain ones.
 */
#include "keys/recall.h"

#include "engine/calculator_state.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/key_table.h"
#include "engine/number_format.h"
#include "engine/settings_vars.h"
#include "engine/tape_print.h"
#include "keys/register_arithmetic.h"
#include "keys/statistics.h"

namespace Calculator {
namespace {

std::string displayX() { return Global_Methods::Display(Stk[1]); }

// A recalled value lifts X unless it is to be the operand of a pending algebraic operation.
void recallLift() {
  if (bLift && !(Settings_Vars::bALG && bPending))
    LiftStack();
}

void recallValue(double value, const std::string& keystroke) {
  recallLift();
  Stk[1] = value;
  EndOfEditing();
  Print(keystroke, displayX());
}

void recallFinancial(const FinancialRegister& reg) {
  PrintKeyedNumber();
  recallValue(FinancialValue(reg), "[ RCL ] [ " + std::string(reg.name) + " ] =");
}

// Both arithmetic forms: X := X op register; a refusal ends the entry and changes nothing.
void combineX(const RegisterOperator& op, double registerValue, const std::string& title,
              const std::string& keystroke) {
  // For RCL the apply function gets X on the left: RCL − 3 with X=12 and R3=4 gives 8.
  const double result = op.apply(Stk[1], registerValue);
  if (!AcceptResult(op, result, title)) {
    EndOfEditing();
    return;
  }
  Stk[1] = result;
  EndOfEditing();
  Print(keystroke + " =", displayX());
}

// RCL op d
void recallDigitArithmetic(const RegisterOperator& op) {
  const std::string argument = pendArg;
  const std::string title = ArithmeticTitle("RCL", op, "");
  // errTitle is set before the digit check so that the single-argument SetError uses this title,
  // e.g. "ERROR: 'RCL÷' operation".
  Global_Variables::errTitle = title;
  const auto d = RegisterDigit(argument, 0);
  if (!d) {
    Global_Methods::SetError(InvalidRegisterText(argument, 0));
    EndOfEditing();
    return;
  }
  // The tape text becomes e.g. "[ RCL ][ - ] 3 =", since combineX appends " =".
  combineX(op, StoReg[*d], title, ArithmeticKeystroke("RCL", op, std::to_string(*d)));
}

// RCL op n..FV
void recallFinancialArithmetic(const RegisterOperator& op, const FinancialRegister& reg) {
  const std::string title = ArithmeticTitle("RCL", op, reg.name);
  // Only guarded operators (÷ and y^x) set the title before computing; definedResult still
  // receives the title for every operator.
  if (op.guarded)
    Global_Variables::errTitle = title;
  combineX(op, FinancialValue(reg), title, ArithmeticKeystroke("RCL", op, "[ " + std::string(reg.name) + " ]"));
}

// Gives RegisterArithmeticRoutes the RCL head of each operator ("45|10" and so on) and the
// procedures for its digit and financial members.
struct RecallFamily {
  static constexpr std::string_view head(const RegisterOperator& op) { return op.recallHead; }
  template <std::size_t Op> static void digit() { recallDigitArithmetic(kRegisterOperators[Op]); }
  template <std::size_t Op, std::size_t Reg> static void financial() {
    recallFinancialArithmetic(kRegisterOperators[Op], kFinancialRegisters[Reg]);
  }
};

// RCL . n..FV is RCL n..FV, and RCL g d is RCL d, as the keyboard gives them.
constexpr std::array<KeyRoute, 14> kRecallRoutes{{
    {"45", 0, 9, &Key45},
    {"45", 11, 11, &Key4511},
    {"45", 12, 12, &Key4512},
    {"45", 13, 13, &Key4513},
    {"45", 14, 14, &Key4514},
    {"45", 15, 15, &Key4515},
    {"45", 49, 49, &Key4549},
    {"45|48", 0, 9, &Key4548},
    {"45|48", 11, 11, &Key4511},
    {"45|48", 12, 12, &Key4512},
    {"45|48", 13, 13, &Key4513},
    {"45|48", 14, 14, &Key4514},
    {"45|48", 15, 15, &Key4515},
    {"45|43", 0, 9, &Key45},
}};

// 14 plain routes followed by 5 operators × 6 members, i.e. 30 register-arithmetic routes.
constexpr auto kRoutes = JoinRoutes(kRecallRoutes, RegisterArithmeticRoutes<RecallFamily>());

} // namespace

std::span<const KeyRoute> RecallRoutes() { return kRoutes; }

// RCL d
void Key45() {
  PrintKeyedNumber();
  const auto index = RegisterDigit(pendArg, 0);
  if (!index) {
    Global_Methods::SetError("ERROR: 'RCL' operation", InvalidRegisterText(pendArg, 0));
    return;
  }
  recallValue(StoReg[*index], "[ RCL ] " + std::to_string(*index) + " =");
}

// RCL . d
void Key4548() {
  PrintKeyedNumber();
  Global_Variables::errTitle = "ERROR: 'RCL.' operation";
  // Offset 10: RCL . 3 reads R13.
  const auto index = RegisterDigit(pendArg, 10);
  if (!index) {
    Global_Methods::SetError(InvalidRegisterText(pendArg, 10));
    EndOfEditing();
    return;
  }
  recallValue(StoReg[*index], "[ RCL ] " + std::to_string(*index));
}

// RCL n
void Key4511() { recallFinancial(kFinancialRegisters[0]); }
// RCL i
void Key4512() { recallFinancial(kFinancialRegisters[1]); }
// RCL PV
void Key4513() { recallFinancial(kFinancialRegisters[2]); }
// RCL PMT
void Key4514() { recallFinancial(kFinancialRegisters[3]); }
// RCL FV
void Key4515() { recallFinancial(kFinancialRegisters[4]); }

// RCL Σ+
void Key4549() {
  PrintKeyedNumber();
  PairLift();
  // After the pair lift, Y gets Σy from R4 and X gets Σx from R2.
  Stk[2] = StoReg[4];
  Stk[1] = StoReg[2];
  EndOfEditing();
  // The statistics marker is left in place, so a g Σ− straight after removes x alone, as it does
  // after Σ+.
  keyPrefix = kStatisticsMarker;
  bLift = false;
  Print("[ RCL ] [ ∑ ]", displayX());
}

} // namespace Calculator
