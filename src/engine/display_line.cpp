/*
 * Builds the text of the display line from the X register or from the edit line, and handles the
 * f-digit and f-point keys that choose FIX or SCI. DisplayX splits the formatted X text into
 * integer part, decimals and exponent, while DisplayEdit splits the keyed text the same way and
 * groups its integer digits. Each then pads with blanks so the exponent starts in a fixed column.
 * Both write the shared dspLine and read their separators and widths from Settings_Vars.
 * FormatRoutes exposes the two routes to Key4209 and Key4248.
 */
#include "engine/display_line.h"

#include "engine/calculator_state.h"
#include "engine/decimal_text.h"
#include "engine/key_table.h"
#include "engine/number_format.h"
#include "engine/settings_vars.h"
#include "engine/tape_print.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Calculator {
namespace {

// Counts the characters of text, with every occurrence of removed skipped as a whole; an empty
// removed counts them all. ("1,234", ",") gives 4.
std::size_t lengthWithout(std::string_view text, std::string_view removed) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (!removed.empty() && text.substr(i, removed.size()) == removed) {
      i += removed.size();
      continue;
    }
    ++n;
    ++i;
  }
  return n;
}

// The integer digits as keyed, without the sign and leading zeros; "0" when none is left.
std::string integerDigits(std::string_view integer) {
  std::string digits;
  for (char c : integer)
    if (c >= '0' && c <= '9')
      digits += c;
  // When every digit is '0', find_first_not_of gives npos and the min erases the whole text, so
  // "-000" ends up as "0". "-007" gives "7".
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  return digits.empty() ? "0" : digits;
}

// A zero or negative shortfall gives no blanks, so a text longer than the target is never cut.
std::size_t blankCount(std::ptrdiff_t count) { return count > 0 ? static_cast<std::size_t>(count) : 0; }

void setFix(int decimals) {
  Settings_Vars::nDecs = decimals;
  Settings_Vars::fixMode = "FIX";
}

// Pairs the f prefix "42" with the key codes 0 to 9, which go to Key4209, and with 48, which goes
// to Key4248.
const std::array<KeyRoute, 2> kRoutes{{
    {"42", 0, 9, &Key4209},
    {"42", 48, 48, &Key4248},
}};

} // namespace

std::span<const KeyRoute> FormatRoutes() { return kRoutes; }

void DisplayX() {
  const std::string& decSep = Settings_Vars::decSep;
  const std::string number = Global_Methods::Display(Stk[1]);
  const std::string_view s = number;
  const auto ePos = s.find('E');
  const std::string_view m = s.substr(0, ePos);
  const std::string_view e = ePos == std::string_view::npos ? "" : s.substr(ePos + 1);
  const auto sepPos = m.find(decSep);
  const std::string_view i = m.substr(0, sepPos);
  const std::string_view f = sepPos == std::string_view::npos ? "" : m.substr(sepPos + decSep.size());
  // With nDigits 10 and X shown as "1,234.50", i counts 4 without the separator, f adds 2 and one
  // more gives 7. The target is 11, so 4 blanks follow.
  const auto length = static_cast<std::ptrdiff_t>(lengthWithout(i, Settings_Vars::thSep) + f.size() + 1);
  // With an exponent the target is three cells shorter, which leaves room for the exponent text.
  const auto target = static_cast<std::ptrdiff_t>(e.empty() ? Settings_Vars::nDigits + 1 : Settings_Vars::nDigits - 2);
  // The decimal separator is appended even when f is empty, so a whole number still shows its
  // point.
  dspLine.assign(i).append(decSep).append(f).append(blankCount(target - length), ' ').append(e);
}

void DisplayEdit() {
  dspLine.clear();
  if (editLine.empty())
    return;
  const bool negative = editLine.front() == '-';
  std::string_view body = editLine;
  if (negative)
    body.remove_prefix(1);
  std::string_view exponentSign, exponentDigits;
  if (const auto e = body.find('E'); e != std::string_view::npos) {
    std::string_view exponent = body.substr(e + 1);
    body = body.substr(0, e);
    // An exponent keyed without a sign is shown with "+".
    exponentSign = "+";
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
      exponentSign = exponent.substr(0, 1);
      exponent.remove_prefix(1);
    }
    exponentDigits = exponent;
  }
  std::string_view integer = body, decimals;
  if (const auto point = body.find('.'); point != std::string_view::npos) {
    integer = body.substr(0, point);
    decimals = body.substr(point + 1);
  }
  // An exponent takes three cells, so the mantissa gets that many fewer.
  const auto width =
      static_cast<std::ptrdiff_t>(exponentSign.empty() ? Settings_Vars::nDigits : Settings_Vars::nDigits - 3);
  const std::string digits = integerDigits(integer);
  // The exponent always shows: decimals beyond the cells the integer digits
  // leave drop out of the view, never out of the value.
  if (const auto room = width - static_cast<std::ptrdiff_t>(digits.size()); !exponentSign.empty())
    decimals = decimals.substr(0, static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(room, 0, std::ssize(decimals))));
  // A backspace can leave no integer digit ("+.9"): the "0" shown in its place takes a cell.
  const auto count = static_cast<std::ptrdiff_t>(std::max<std::size_t>(integer.size(), 1) + decimals.size());
  // With editLine "-1234.5", nDigits 10 and thSep ",", the width is 10 and the count is 5, so the
  // line is "-1,234.5" followed by 5 blanks. A positive entry gets a blank in the sign cell.
  dspLine.assign(negative ? "-" : " ")
      .append(DecimalText::Grouped(digits, Settings_Vars::thSep))
      .append(Settings_Vars::decSep)
      .append(decimals)
      .append(blankCount(width - count), ' ')
      .append(exponentSign)
      .append(exponentDigits);
}

std::string PrefixForm() { return DecimalText::Sci(Stk[1], static_cast<int>(Settings_Vars::nDigits)).digits; }

// Takes the first character of pendArg as the digit; an empty pendArg gives FIX 0 and prints an
// empty digit. This prints before ending editing, while Key4248 ends editing first.
void Key4209() {
  const std::string digit = pendArg.substr(0, 1);
  setFix(digit.empty() ? 0 : digit.front() - '0');
  Print(" [ FIX ] " + digit, Global_Methods::Display(Stk[1]));
  EndOfEditing();
}

void Key4248() {
  // SCI also sets nDecs to 6.
  Settings_Vars::nDecs = 6;
  Settings_Vars::fixMode = "SCI";
  EndOfEditing();
  Print("[ FIX ] SCI", Global_Methods::Display(Stk[1]));
}

} // namespace Calculator
