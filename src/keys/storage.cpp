#include "keys/storage.h"

#include "engine/algebraic.h"
#include "engine/calculator_state.h"
#include "engine/decimal_text.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/key_table.h"
#include "engine/number_format.h"
#include "engine/tape_print.h"
#include "keys/register_arithmetic.h"

#include <optional>
#include <string>

namespace Calculator {
namespace {

std::string displayX() { return Global_Methods::Display(Stk[1]); }

void storeFinancial(const FinancialRegister& reg) {
  FinancialValue(reg) = Stk[1];
  FinData->StartLoan();
  EndOfEditing();
  Print("[ STO ] [ " + std::string(reg.name) + " ]", displayX());
}

// The register of STO d (base 0) or STO . d (base 10). STO d takes register
// 10 (R.0) as well: no key makes the line 44|10, but a program line read from
// a file may hold it.
std::optional<std::size_t> storeIndex(const std::string& argument, std::size_t base) {
  if (base == 0 && argument == "10")
    return 10;
  return RegisterDigit(argument, base);
}

// STO d and STO . d: X into the register the argument in pendArg names, counted from base.
void storeDigit(std::size_t base, const std::string& title, bool showX) {
  const std::string argument = pendArg;
  EndOfEditing();
  const auto index = storeIndex(argument, base);
  if (!index) {
    Global_Methods::SetError(title, InvalidRegisterText(argument, base));
    return;
  }
  StoReg[*index] = Stk[1];
  Print("[ STO ] " + std::to_string(*index), showX ? displayX() : "");
}

// STO op d: register op X back into R0..R9.
void storeDigitArithmetic(const RegisterOperator& op) {
  const std::string argument = pendArg;
  EndOfEditing();
  const double x = Stk[1];
  const std::string title = ArithmeticTitle("STO", op, "");
  Global_Variables::errTitle = title;
  if (!op.storeZeroXText.empty() && x == 0) {
    Global_Methods::SetError(std::string(op.storeZeroXText));
    return;
  }
  const auto d = RegisterDigit(argument, 0);
  if (!d) {
    Global_Methods::SetError(InvalidRegisterText(argument, 0));
    return;
  }
  const double result = op.apply(StoReg[*d], x);
  if (!AcceptResult(op, result, title))
    return;
  StoReg[*d] = result;
  Print(ArithmeticKeystroke("STO", op, DecimalText::ZeroPadded(*d, static_cast<std::size_t>(op.storeDigitWidth))),
        displayX());
}

// STO op n..FV: the pending algebraic chain is completed first, so X is its result.
void storeFinancialArithmetic(const RegisterOperator& op, const FinancialRegister& reg) {
  CalcPrevious(true);
  EndOfEditing();
  const std::string title = ArithmeticTitle("STO", op, reg.name);
  if (op.guarded)
    Global_Variables::errTitle = title;
  StoredValue& value = FinancialValue(reg);
  const double result = op.apply(value, Stk[1]);
  if (!AcceptResult(op, result, title))
    return;
  value = result;
  FinData->StartLoan();
  Print(ArithmeticKeystroke("STO", op, "[ " + std::string(reg.name) + " ]"), displayX());
}

struct StoreFamily {
  static constexpr std::string_view head(const RegisterOperator& op) { return op.storeHead; }
  template <std::size_t Op> static void digit() { storeDigitArithmetic(kRegisterOperators[Op]); }
  template <std::size_t Op, std::size_t Reg> static void financial() {
    storeFinancialArithmetic(kRegisterOperators[Op], kFinancialRegisters[Reg]);
  }
};

// STO . n..FV is STO n..FV, as the keyboard gives it.
constexpr std::array<KeyRoute, 13> kStoreRoutes{{
    {"44", 0, 10, &Key44},
    {"44", 11, 11, &Key4411},
    {"44", 12, 12, &Key4412},
    {"44", 13, 13, &Key4413},
    {"44", 14, 14, &Key4414},
    {"44", 15, 15, &Key4415},
    {"44", 26, 26, &Key4426},
    {"44|48", 0, 9, &Key4448},
    {"44|48", 11, 11, &Key4411},
    {"44|48", 12, 12, &Key4412},
    {"44|48", 13, 13, &Key4413},
    {"44|48", 14, 14, &Key4414},
    {"44|48", 15, 15, &Key4415},
}};

constexpr auto kRoutes = JoinRoutes(kStoreRoutes, RegisterArithmeticRoutes<StoreFamily>());

} // namespace

std::span<const KeyRoute> StorageRoutes() { return kRoutes; }

// STO d
void Key44() { storeDigit(0, "ERROR: 'STO' operation", true); }

// STO . d
void Key4448() {
  PrintKeyedNumber();
  storeDigit(10, "ERROR: 'STO.' operation", false);
}

// STO n
void Key4411() { storeFinancial(kFinancialRegisters[0]); }
// STO i
void Key4412() { storeFinancial(kFinancialRegisters[1]); }
// STO PV
void Key4413() { storeFinancial(kFinancialRegisters[2]); }
// STO PMT
void Key4414() { storeFinancial(kFinancialRegisters[3]); }
// STO FV
void Key4415() { storeFinancial(kFinancialRegisters[4]); }

// STO EEX
void Key4426() {
  PrintKeyedNumber();
  EndOfEditing();
  FinData->Odd = !FinData->Odd;
  Print("[ STO ] [ EEX ]", "");
}

} // namespace Calculator
