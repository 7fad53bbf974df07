/*
 * Implements the two-operand keys, the percentages and the one-operand functions of X, and gives
 * the route table that maps key codes, alone or after the f (42) or g (43) prefix, to them. Stk[1]
 * is X and Stk[2] is Y throughout. Operators pass through joinedChain, which hands them to the
 * algebraic chain when that mode is on; otherwise dropOnto saves last X in Stk[0] and drops the
 * stack. Function keys are FunctionKey records run by functionKey: an optional refusal test, the
 * computation, a definedResult check, then X is replaced. ÷, y^x and n! add their own checks.
 */
#include "keys/arithmetic.h"

#include "engine/algebraic.h"
#include "engine/calculator_state.h"
#include "engine/decimal_text.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/key_table.h"
#include "engine/math_functions.h"
#include "engine/number_format.h"
#include "engine/settings_vars.h"
#include "engine/tape_print.h"

#include <array>
#include <cmath>

namespace Calculator {
namespace {

using Global_Methods::SetError;

void printX(const char* keystroke) { Print(keystroke, Global_Methods::Display(Stk[1])); }

// A two-operand key. In RPN mode it works on Y and X and drops the stack; in
// algebraic mode it joins the chain and leaves its code as the marker.
struct Operator {
  const char* chainText; // operator text on the operation stack
  // Key code left in keyPrefix once the operator has joined the algebraic chain, e.g. "10" for ÷.
  const char* code;
  const char* keystroke;
  const char* title; // error title in RPN mode
};

constexpr Operator kDivide{"÷", "10", "[ ÷ ] =", "ERROR: '÷' operation"};
constexpr Operator kMultiply{"x", "20", "[ x ] =", "ERROR: 'x' operation"};
constexpr Operator kPower{"^", "21", "[ x^y ] =", "ERROR: Y^X Operation"};
constexpr Operator kSubtract{"-", "30", "[ - ] =", "ERROR: '-' operation"};
constexpr Operator kAdd{"+", "40", "[ + ] =", "ERROR: '+' operation"};

// Prints the number being keyed in; true when algebraic mode took the operator.
bool joinedChain(const Operator& op) {
  // The keyed number is printed before the mode is checked, so both modes tape the entry ahead of
  // the operator.
  PrintKeyedNumber();
  if (!Settings_Vars::bALG)
    return false;
  Algebraic(op.chainText);
  keyPrefix = op.code;
  return true;
}

// RPN: last X := X, the result replaces Y and the stack drops onto it.
void dropOnto(const Operator& op, double result) {
  // When definedResult refuses, the stack and last X stay as they were; the entry is ended in
  // either case.
  if (Global_Methods::definedResult(result, op.title)) {
    Stk[0] = Stk[1];
    Stk[2] = result;
    DropStack();
    printX(op.keystroke);
  }
  EndOfEditing();
}

// apply receives Y first, then X, so for − with Y=10 and X=3 it gives 7.
void plainOperator(const Operator& op, double (*apply)(double y, double x)) {
  if (!joinedChain(op))
    dropOnto(op, apply(Stk[2], Stk[1]));
}

// A key that works on X (and reads Y) in both modes. In RPN mode it saves last X.
struct FunctionKey {
  const char* keystroke;
  const char* title;
  double (*compute)(double x, double y);
  const char* refusal = nullptr; // detail when `refuses` holds
  bool (*refuses)(double x, double y) = nullptr;
  bool keepsEntryOnRefusal = false; // the number being keyed in stays open
};

// The refusal test runs before compute, so √ of −4 is refused with "stack-X < 0.0" before
// std::sqrt is ever called.
void functionKey(const FunctionKey& key) {
  PrintKeyedNumber();
  const double x = Stk[1];
  const double y = Stk[2];
  // Ends the entry on an error, except for 1/x, whose keyed number stays open.
  const auto refuse = [&key] {
    if (!key.keepsEntryOnRefusal)
      EndOfEditing();
  };
  if (key.refuses && key.refuses(x, y)) {
    SetError(key.title, key.refusal);
    refuse();
    return;
  }
  const double result = key.compute(x, y);
  if (!Global_Methods::definedResult(result, key.title)) {
    refuse();
    return;
  }
  // Only RPN keeps last X; in algebraic mode Stk[0] is left alone.
  if (!Settings_Vars::bALG)
    Stk[0] = x;
  Stk[1] = result;
  EndOfEditing();
  printX(key.keystroke);
}

// In algebraic mode % takes its share of the operand that waits for + or -.
double percent(double x, double y) {
  // RPN: Y=200 and X=15 give 30, and Y stays unchanged because only Stk[1] is replaced.
  if (!Settings_Vars::bALG)
    return y * x / 100;
  const double share = x / 100;
  // Algebraic: if the chain ends "200", "+" and X=15, the share 0.15 is taken of 200, giving 30,
  // so 200 + 15 % adds 30. If the last operator is anything else, or the chain holds fewer than
  // two entries, the result is X/100 alone.
  if (OpStack.size() < 2 || (OpStack.back() != "+" && OpStack.back() != "-"))
    return share;
  double operand = 0;
  DecimalText::Parse(OpStack[OpStack.size() - 2], operand);
  return share * operand;
}

bool yIsZero(double, double y) { return y == 0; }

constexpr const char* kYIsZero = "Division by 0. Y-stack = 0.0";

// 1/x is the only key that keeps the keyed entry open when it is refused.
constexpr FunctionKey kReciprocal{.keystroke = "[ 1/X ]  =",
                                  .title = "ERROR: '1/X' calculation",
                                  .compute = [](double x, double) { return 1 / x; },
                                  .refusal = "Division by 0. X-stack = 0.0",
                                  .refuses = [](double x, double) { return x == 0; },
                                  .keepsEntryOnRefusal = true};
// %T gives X as a percentage of Y: Y=200 and X=50 give 25.
constexpr FunctionKey kPercentOfTotal{.keystroke = "[ %T ]  =",
                                      .title = "ERROR: '%T' calculation",
                                      .compute = [](double x, double y) { return 100 * x / y; },
                                      .refusal = kYIsZero,
                                      .refuses = &yIsZero};
// ∆% gives the change from Y to X in percent: Y=200 and X=250 give 25.
constexpr FunctionKey kPercentChange{.keystroke = "[ ∆% ]  =",
                                     .title = "ERROR: '∆%' calculation",
                                     .compute = [](double x, double y) { return 100 * (x - y) / y; },
                                     .refusal = kYIsZero,
                                     .refuses = &yIsZero};
// % has no refusal test; its result is checked only by definedResult.
constexpr FunctionKey kPercent{.keystroke = "[ % ]  =", .title = "ERROR: '%' calculation", .compute = &percent};
constexpr FunctionKey kRound{
    .keystroke = "[ RND ] =", .title = "ERROR: 'RND' calculation", .compute = [](double x, double) {
      return Global_Methods::roundTo(x, Settings_Vars::nDecs);
    }};
constexpr FunctionKey kSquare{
    .keystroke = "[ X² ] =", .title = "ERROR: 'X²' calculation", .compute = [](double x, double) { return x * x; }};
constexpr FunctionKey kSquareRoot{.keystroke = "[ √x ] =",
                                  .title = "ERROR: '√x' calculation",
                                  .compute = [](double x, double) { return std::sqrt(x); },
                                  .refusal = "stack-X < 0.0",
                                  .refuses = [](double x, double) { return x < 0; }};
// eˣ has no refusal test; an out-of-range result is left to the definedResult check in
// functionKey.
constexpr FunctionKey kExp{.keystroke = "[ eˣ ] =",
                           .title = "ERROR: 'eˣ' calculation",
                           .compute = [](double x, double) { return std::exp(x); }};
constexpr FunctionKey kLn{.keystroke = "[ LN ] =",
                          .title = "ERROR: 'LN' calculation",
                          .compute = [](double x, double) { return std::log(x); },
                          .refusal = "stack-X ≤ 0.0",
                          .refuses = [](double x, double) { return x <= 0; }};
constexpr FunctionKey kFrac{.keystroke = "[ FRAC ] =",
                            .title = "ERROR: 'FRAC' calculation",
                            .compute = [](double x, double) { return Global_Methods::exactFracPart(x); }};
constexpr FunctionKey kIntg{.keystroke = "[ INTG ] =",
                            .title = "ERROR: 'INTG' calculation",
                            .compute = [](double x, double) { return Global_Methods::exactIntPart(x); }};

// Each route holds a prefix head ("" for none, "42" for f, "43" for g), the first and last key
// code of its range, and the procedure to call.
const std::array<KeyRoute, 17> kRoutes{{
    {"", 10, 10, &Key10},
    {"", 20, 20, &Key20},
    {"", 21, 21, &Key21},
    {"", 22, 22, &Key22},
    {"", 23, 23, &Key23},
    {"", 24, 24, &Key24},
    {"", 25, 25, &Key25},
    {"", 30, 30, &Key30},
    {"", 40, 40, &Key40},
    {"42", 14, 14, &Key4214},
    {"43", 3, 3, &Key433},
    {"43", 20, 20, &Key4320},
    {"43", 21, 21, &Key4321},
    {"43", 22, 22, &Key4322},
    {"43", 23, 23, &Key4323},
    {"43", 24, 24, &Key4324},
    {"43", 25, 25, &Key4325},
}};

} // namespace

std::span<const KeyRoute> ArithmeticRoutes() { return kRoutes; }

// ÷
void Key10() {
  // In algebraic mode the division joins the chain without this zero check.
  if (joinedChain(kDivide))
    return;
  // In RPN, division by zero is refused before anything is computed; the stack stays as it was and
  // the entry ends.
  if (Stk[1] == 0) {
    SetError(kDivide.title, "Division by 0.0");
    EndOfEditing();
    return;
  }
  dropOnto(kDivide, Stk[2] / Stk[1]);
}

// ×
void Key20() {
  plainOperator(kMultiply, [](double y, double x) { return y * x; });
}

// y^x
void Key21() {
  if (joinedChain(kPower))
    return;
  // raiseTo reports its own refusals through bError. The key then only sets its title on that
  // error and returns before dropOnto, so the stack is untouched.
  const double result = Global_Methods::raiseTo(Stk[2], Stk[1]);
  if (Global_Variables::bError) {
    Global_Variables::errTitle = kPower.title;
    return;
  }
  dropOnto(kPower, result);
}

// −
void Key30() {
  plainOperator(kSubtract, [](double y, double x) { return y - x; });
}

// +
void Key40() {
  plainOperator(kAdd, [](double y, double x) { return y + x; });
}

// 1/x
void Key22() { functionKey(kReciprocal); }

// %T
void Key23() { functionKey(kPercentOfTotal); }

// ∆%
void Key24() { functionKey(kPercentChange); }

// %
void Key25() { functionKey(kPercent); }

// f RND
void Key4214() { functionKey(kRound); }

// g x²
void Key4320() { functionKey(kSquare); }

// g √x
void Key4321() { functionKey(kSquareRoot); }

// g eˣ
void Key4322() { functionKey(kExp); }

// g LN
void Key4323() { functionKey(kLn); }

// g FRAC
void Key4324() { functionKey(kFrac); }

// g INTG
void Key4325() { functionKey(kIntg); }

// g n!
void Key433() {
  PrintKeyedNumber();
  const double x = Stk[1];
  // The title is set first so that the single-argument SetError calls below are filed under it.
  // Both checks run, so −2.5 triggers both of them.
  Global_Variables::errTitle = "ERROR: 'n!' calculation";
  if (std::floor(x) != x)
    SetError("stack-X is Non-integer");
  if (x < 0)
    SetError("stack-X is < 0");
  if (Global_Variables::bError) {
    EndOfEditing();
    return;
  }
  if (!Settings_Vars::bALG)
    Stk[0] = x;
  Stk[1] = Global_Methods::factorial(x); // from 70! on beyond the display, so the overflow value
  EndOfEditing();
  printX("[ n! ] =");
}

} // namespace Calculator
