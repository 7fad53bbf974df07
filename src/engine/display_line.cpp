#include "engine/display_line.h"

#include "engine/calculator_state.h"
#include "engine/decimal_text.h"
#include "engine/key_table.h"
#include "engine/number_format.h"
#include "engine/settings_vars.h"
#include "engine/tape_print.h"

#include <algorithm>
#include <array>

namespace Calculator {
namespace {

std::size_t lengthWithout(const std::string& text, const std::string& removed) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (!removed.empty() && text.compare(i, removed.size(), removed) == 0) {
      i += removed.size();
      continue;
    }
    ++n;
    ++i;
  }
  return n;
}

// The integer digits as keyed, without the sign and leading zeros; "0" when none is left.
std::string integerDigits(const std::string& integer) {
  std::string digits;
  for (char c : integer)
    if (c >= '0' && c <= '9')
      digits += c;
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  return digits.empty() ? "0" : digits;
}

std::string blanks(std::ptrdiff_t count) { return count > 0 ? std::string(static_cast<std::size_t>(count), ' ') : ""; }

void setFix(int decimals) {
  Settings_Vars::nDecs = decimals;
  Settings_Vars::fixMode = "FIX";
}

const std::array<KeyRoute, 2> kRoutes{{
    {"42", 0, 9, &Key4209},
    {"42", 48, 48, &Key4248},
}};

} // namespace

std::span<const KeyRoute> FormatRoutes() { return kRoutes; }

void DisplayX() {
  const std::string& decSep = Settings_Vars::decSep;
  const std::string s = Global_Methods::Display(Stk[1]);
  const auto ePos = s.find('E');
  const std::string m = s.substr(0, ePos);
  const std::string e = ePos == std::string::npos ? "" : s.substr(ePos + 1);
  const auto sepPos = m.find(decSep);
  const std::string i = m.substr(0, sepPos);
  const std::string f = sepPos == std::string::npos ? "" : m.substr(sepPos + decSep.size());
  const auto length = static_cast<std::ptrdiff_t>(lengthWithout(i, Settings_Vars::thSep) + f.size() + 1);
  const auto target = static_cast<std::ptrdiff_t>(e.empty() ? Settings_Vars::nDigits + 1 : Settings_Vars::nDigits - 2);
  dspLine = i + decSep + f + blanks(target - length) + e;
}

void DisplayEdit() {
  dspLine.clear();
  if (editLine.empty())
    return;
  const bool negative = editLine.front() == '-';
  std::string body = negative ? editLine.substr(1) : editLine;
  std::string exponentSign, exponentDigits;
  if (const auto e = body.find('E'); e != std::string::npos) {
    std::string exponent = body.substr(e + 1);
    body.erase(e);
    exponentSign = "+";
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
      exponentSign = exponent.substr(0, 1);
      exponent.erase(0, 1);
    }
    exponentDigits = exponent;
  }
  std::string integer = body, decimals;
  if (const auto point = body.find('.'); point != std::string::npos) {
    integer = body.substr(0, point);
    decimals = body.substr(point + 1);
  }
  const auto width =
      static_cast<std::ptrdiff_t>(exponentSign.empty() ? Settings_Vars::nDigits : Settings_Vars::nDigits - 3);
  const std::string digits = integerDigits(integer);
  // The exponent always shows: decimals beyond the cells the integer digits
  // leave drop out of the view, never out of the value.
  if (const auto room = width - static_cast<std::ptrdiff_t>(digits.size()); !exponentSign.empty())
    decimals.resize(static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(room, 0, std::ssize(decimals))));
  // A backspace can leave no integer digit ("+.9"): the "0" shown in its place takes a cell.
  const auto count = static_cast<std::ptrdiff_t>(std::max<std::size_t>(integer.size(), 1) + decimals.size());
  dspLine = (negative ? "-" : " ") + DecimalText::Grouped(digits, Settings_Vars::thSep) + Settings_Vars::decSep +
            decimals + blanks(width - count) + exponentSign + exponentDigits;
}

std::string PrefixForm() { return DecimalText::Sci(Stk[1], static_cast<int>(Settings_Vars::nDigits)).digits; }

void Key4209() {
  const std::string digit = pendArg.substr(0, 1);
  setFix(digit.empty() ? 0 : digit.front() - '0');
  Print(" [ FIX ] " + digit, Global_Methods::Display(Stk[1]));
  EndOfEditing();
}

void Key4248() {
  Settings_Vars::nDecs = 6;
  Settings_Vars::fixMode = "SCI";
  EndOfEditing();
  Print("[ FIX ] SCI", Global_Methods::Display(Stk[1]));
}

} // namespace Calculator
