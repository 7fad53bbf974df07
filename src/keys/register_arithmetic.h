#pragma once

#include "engine/key_table.h"
#include "engine/math_functions.h"
#include "finance/tvm_brain.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// What STO and RCL share: the register digit, the financial registers and the
// operator table that drives register arithmetic (STO op, RCL op).
namespace Calculator {

// One operator of register arithmetic. Titles and tape texts are built from the symbol.
struct RegisterOperator {
  std::string_view storeHead;                 // prefix of STO op: "44|10"
  std::string_view recallHead;                // prefix of RCL op: "45|10"
  std::string_view symbol;                    // "÷", "x", "^", "-" or "+"
  bool guarded;                               // ÷ and y^x: a refusal of the guarded function stops the key
  std::string_view storeZeroXText;            // STO op d refuses X = 0 with this text (÷ only)
  int storeDigitWidth;                        // digits of d on the tape of STO op d
  double (*apply)(double left, double right); // left is the register for STO, X for RCL
};

inline constexpr std::array<RegisterOperator, 5> kRegisterOperators{{
    {"44|10", "45|10", "÷", true, "'STO÷' with stack-X = 0.0", 2, &Global_Methods::divideBy},
    {"44|20", "45|20", "x", false, "", 1, [](double left, double right) { return left * right; }},
    {"44|21", "45|21", "^", true, "", 1, &Global_Methods::raiseTo},
    {"44|30", "45|30", "-", false, "", 1, [](double left, double right) { return left - right; }},
    {"44|40", "45|40", "+", false, "", 1, [](double left, double right) { return left + right; }},
}};

// The financial registers as STO and RCL reach them.
struct FinancialRegister {
  std::int64_t code;     // key code 11..15
  std::string_view name; // "n", "i", "PV", "PMT" or "FV"
  StoredValue TvmBrain::*field;
};

inline constexpr std::array<FinancialRegister, 5> kFinancialRegisters{{
    {11, "n", &TvmBrain::N},
    {12, "i", &TvmBrain::xI},
    {13, "PV", &TvmBrain::PV},
    {14, "PMT", &TvmBrain::PMT},
    {15, "FV", &TvmBrain::FV},
}};

StoredValue& FinancialValue(const FinancialRegister& reg);

// The register index of a digit argument, offset + d, when the argument is
// one digit 0..9; anything else (a sign, a point, two digits, no digit) names
// no register.
std::optional<std::size_t> RegisterDigit(const std::string& argument, std::size_t offset);
// "Invalid register index " followed by what the refused argument names.
std::string InvalidRegisterText(const std::string& argument, std::size_t offset);

// "ERROR: 'STO÷PV' operation": key "STO" or "RCL", register name empty for R0..R9.
std::string ArithmeticTitle(std::string_view key, const RegisterOperator& op, std::string_view registerName);
// "[ STO ][ ÷ ] " followed by the register text ("05", "[ PV ]").
std::string ArithmeticKeystroke(std::string_view key, const RegisterOperator& op, std::string_view registerText);

// Decides whether a register-arithmetic result may be kept: not after a
// refusal of a guarded function, otherwise as Global_Methods::definedResult
// decides for a key's result.
bool AcceptResult(const RegisterOperator& op, double result, const std::string& title);

namespace detail {

template <class Family, std::size_t Op, std::size_t... Reg>
constexpr std::array<KeyRoute, 1 + sizeof...(Reg)> operatorRoutes(std::index_sequence<Reg...>) {
  const std::string_view head = Family::head(kRegisterOperators[Op]);
  return {
      {{head, 0, 9, &Family::template digit<Op>},
       {head, kFinancialRegisters[Reg].code, kFinancialRegisters[Reg].code, &Family::template financial<Op, Reg>}...}};
}

template <class Family, std::size_t... Op> constexpr auto familyRoutes(std::index_sequence<Op...>) {
  constexpr std::size_t perOperator = 1 + kFinancialRegisters.size();
  std::array<KeyRoute, perOperator * sizeof...(Op)> routes{};
  const std::array groups{operatorRoutes<Family, Op>(std::make_index_sequence<kFinancialRegisters.size()>{})...};
  for (std::size_t g = 0; g < groups.size(); ++g)
    for (std::size_t r = 0; r < perOperator; ++r)
      routes[g * perOperator + r] = groups[g][r];
  return routes;
}

} // namespace detail

// The routes of one key's register arithmetic: for every operator the digit
// member (d 0..9) and the five financial members. Family supplies the head
// and the procedures: Family::head(op), Family::digit<Op>, Family::financial<Op, Reg>.
template <class Family> constexpr auto RegisterArithmeticRoutes() {
  return detail::familyRoutes<Family>(std::make_index_sequence<kRegisterOperators.size()>{});
}

// A family's plain routes and its register-arithmetic routes as one table.
template <std::size_t A, std::size_t B>
constexpr std::array<KeyRoute, A + B> JoinRoutes(const std::array<KeyRoute, A>& a, const std::array<KeyRoute, B>& b) {
  std::array<KeyRoute, A + B> all{};
  for (std::size_t i = 0; i < A; ++i)
    all[i] = a[i];
  for (std::size_t i = 0; i < B; ++i)
    all[A + i] = b[i];
  return all;
}

} // namespace Calculator
