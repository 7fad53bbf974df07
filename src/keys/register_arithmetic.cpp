/*
 * Provides the helpers STO and RCL share: resolving a financial register to its field in FinData,
 * reading a one-digit register argument, and building the error title, tape text and acceptance
 * test for register arithmetic.
 */
#include "keys/register_arithmetic.h"

#include "engine/calculator_state.h"
#include "engine/global_variables.h"

#include <algorithm>

namespace Calculator {
namespace {

// A plain index as a program line could write it: digits only, no leading zero, short enough to read.
bool isPlainIndex(const std::string& text) {
  // "12" and "0" pass; "012", "1.5" and ten digits do not.
  return !text.empty() && text.size() <= 9 && (text.size() == 1 || text.front() != '0') &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

StoredValue& FinancialValue(const FinancialRegister& reg) { return (*FinData).*reg.field; }

std::optional<std::size_t> RegisterDigit(const std::string& argument, std::size_t offset) {
  if (argument.size() != 1 || argument.front() < '0' || argument.front() > '9')
    return std::nullopt;
  // For example, "7" with offset 10 gives 17.
  return offset + static_cast<std::size_t>(argument.front() - '0');
}

std::string InvalidRegisterText(const std::string& argument, std::size_t offset) {
  // With offset 10, the argument "12" is reported as index 22; "-3" is shown as typed.
  const std::string named =
      isPlainIndex(argument) ? std::to_string(FieldValue(argument) + static_cast<std::int64_t>(offset)) : argument;
  return "Invalid register index " + named;
}

std::string ArithmeticTitle(std::string_view key, const RegisterOperator& op, std::string_view registerName) {
  return "ERROR: '" + std::string(key) + std::string(op.symbol) + std::string(registerName) + "' operation";
}

std::string ArithmeticKeystroke(std::string_view key, const RegisterOperator& op, std::string_view registerText) {
  return "[ " + std::string(key) + " ][ " + std::string(op.symbol) + " ] " + std::string(registerText);
}

bool AcceptResult(const RegisterOperator& op, double result, const std::string& title) {
  // A guarded apply may have set bError itself; that refusal stands before definedResult is
  // consulted.
  if (op.guarded && Global_Variables::bError)
    return false;
  return Global_Methods::definedResult(result, title);
}

} // namespace Calculator
