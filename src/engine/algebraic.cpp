/*
 * Carries out the calculator's algebraic mode, in which operators chain strictly left to right
 * with no precedence. OpStack holds operand text and operator text in pairs, with "(" entries
 * marking open groups, and X (Stk[1]) is always the right-hand operand. Algebraic either pushes a
 * pair or first folds the pending one. CalcPrevious and closeGroup fold pairs through foldTopPair.
 * The key handlers reached through AlgebraicRoutes open and close groups or switch between RPN and
 * algebraic entry, and bPending records whether the stack still holds work.
 */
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

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace Calculator {
namespace {

constexpr std::string_view kOpen = "(";

struct ChainOperator {
  std::string_view text;
  const char* title; // error title of a refused step
  double (*apply)(double left, double right);
};

// Each entry's text is the operator string stored on OpStack, and apply takes the stacked operand
// as left and X as right.
const std::array<ChainOperator, 5> kChainOperators{{
    {"+", "ERROR: Addition Operation", [](double a, double x) { return a + x; }},
    {"-", "ERROR: Subtraction Operation", [](double a, double x) { return a - x; }},
    {"x", "ERROR: Multiplication Operation", [](double a, double x) { return a * x; }},
    {"÷", "ERROR: Division Operation", [](double a, double x) { return a / x; }},
    {"^", "ERROR: Y^X Operation", [](double a, double x) { return std::pow(a, x); }},
}};

const std::array<KeyRoute, 4> kRoutes{{
    {"43", 44, 44, &Key4344},
    {"43", 45, 45, &Key4345},
    {"42", 16, 16, &Key4216},
    {"42", 26, 26, &Key4226},
}};

// The prefix markers the operator keys leave.
bool isOperatorCode(const std::string& marker) {
  return marker == "10" || marker == "20" || marker == "21" || marker == "30" || marker == "40";
}

bool isMarker(const std::string& entry) { return entry == kOpen; }

double operandValue(const std::string& text) {
  double value = 0;
  DecimalText::Parse(text, value);
  return value;
}

// The detail of a step that cannot be carried out, or null.
const char* refusal(std::string_view op, double left, double x) {
  // Checked before apply so the stored error names the case: "^" with left -8 and x 0.5 gives the
  // non-integer detail.
  if (op == "÷" && x == 0)
    return "Division by 0.0";
  if (op == "^" && left == 0 && x < 0)
    return "0.0 raised to Negative Number";
  if (op == "^" && left < 0 && std::floor(x) != x)
    return "Negative Number raised to Non-Integer.";
  return nullptr;
}

// Folds the operand-operator pair on top of the operation stack into X. The
// pair is gone afterwards; a refused step records the error and keeps X.
bool foldTopPair() {
  // Callers make sure two entries remain with an operator on top, so the operand it pairs with
  // lies directly below.
  const std::string op = OpStack.back();
  OpStack.pop_back();
  const double left = operandValue(OpStack.back());
  OpStack.pop_back();
  const auto chain = std::find_if(kChainOperators.begin(), kChainOperators.end(),
                                  [&op](const ChainOperator& c) { return c.text == op; });
  // An operator missing from the table still loses its pair, and X is left unchanged.
  if (chain == kChainOperators.end())
    return true;
  if (op == "^")
    Global_Variables::errTitle = chain->title;
  if (const char* detail = refusal(op, left, Stk[1])) {
    Global_Methods::SetError(chain->title, detail);
    return false;
  }
  const double result = chain->apply(left, Stk[1]);
  // X changes only once definedResult accepts the value.
  if (!Global_Methods::definedResult(result, chain->title))
    return false;
  Stk[1] = result;
  return true;
}

void push(const std::string& operand, const std::string& op) {
  OpStack.push_back(operand);
  OpStack.push_back(op);
}

// ")": folds the pair of the innermost group and drops its marker; the
// operations before the group stay pending.
void closeGroup() {
  // A refused fold returns before the marker is dropped.
  if (OpStack.size() >= 2 && !isMarker(OpStack.back()) && !foldTopPair())
    return;
  if (!OpStack.empty() && isMarker(OpStack.back()))
    OpStack.pop_back();
  // all_of also holds on an empty stack, so closing the last group ends all pending work.
  if (std::all_of(OpStack.begin(), OpStack.end(), isMarker)) {
    OpStack.clear();
    bPending = false;
  }
}

void switchMode(bool algebraic, const char* keystroke) {
  // The number being keyed goes to the tape before the mode flag changes.
  PrintKeyedNumber();
  Settings_Vars::bALG = algebraic;
  EndOfEditing();
  Print(keystroke, "");
}

} // namespace

std::span<const KeyRoute> AlgebraicRoutes() { return kRoutes; }

void Algebraic(const std::string& op) {
  const std::string xs = Global_Methods::toChars(Stk[1]);
  if (OpStack.empty() || !bPending) {
    OpStack = {xs, op};
  } else if (!bEdit && isOperatorCode(keyPrefix) && !isMarker(OpStack.back())) {
    OpStack.back() = op; // the operator just keyed replaces the one before it
  } else if (isMarker(OpStack.back())) {
    push(xs, op);
  } else {
    // Example: after 2 + with X = 3, keying x folds X to 5, the emptied stack is cleared, and "5"
    // "x" is pushed.
    CalcPrevious(false);
    push(Global_Methods::toChars(Stk[1]), op);
    Print("", Global_Methods::Display(Stk[1]));
  }
  EndOfEditing();
  bPending = true;
  bLift = false;
  Print("[ " + op + " ]", "");
}

void CalcPrevious(bool all) {
  if (!Settings_Vars::bALG)
    return;
  if (!bPending) {
    OpStack.clear();
    return;
  }
  if (OpStack.size() < 2) {
    OpStack.clear();
    bPending = false;
    return;
  }
  Global_Variables::bError = false;
  // With all false, the loop takes one step: it drops one marker or folds one pair. The = key
  // passes true so that every group unwinds.
  while (OpStack.size() >= 2) {
    if (isMarker(OpStack.back()))
      OpStack.pop_back();
    else if (!foldTopPair())
      return;
    if (!all)
      break;
  }
  if (OpStack.size() <= 2) {
    OpStack.clear();
    bPending = false;
  }
}

// = (ENTER in algebraic mode)
void AlgebraicEquals() {
  PrintKeyedNumber();
  CalcPrevious(true);
  Print("=", Global_Methods::Display(Stk[1]));
  EndOfEditing();
}

// g (
void Key4344() {
  // A single leftover entry cannot pair with anything, so it is dropped before the marker goes on.
  if (OpStack.size() <= 1)
    OpStack.clear();
  OpStack.emplace_back(kOpen);
  bPending = true;
  EndOfEditing();
  bLift = false;
  Print("[ ( ] ", "(");
}

// g )
void Key4345() {
  PrintKeyedNumber();
  // In RPN mode ")" only ends the entry and prints X.
  if (Settings_Vars::bALG)
    closeGroup();
  EndOfEditing();
  bLift = false;
  Print("[ ) ] ", Global_Methods::Display(Stk[1]));
}

// f RPN
void Key4216() { switchMode(false, "[ RPN ] Mode"); }

// f ALG
void Key4226() { switchMode(true, "[ ALG ] Mode"); }

} // namespace Calculator
