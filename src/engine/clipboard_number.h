#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers on the clipboard. Copy writes the same text on every machine: a
// point as decimal separator, no grouping, as many digits as it takes to read
// back the same double. Paste also takes a number as the calculator shows it
// and as the user's system writes it. The display's menu, the Edit menu and
// the memory panel share both.
namespace ClipboardNumber {

// A way of writing numbers: its decimal separator and its group separator
// (empty: no grouping), each a UTF-8 text.
struct Separators {
  std::string decimal;
  std::string group;
};

// x as clipboard text: "1234.5", "-0.1", "1e+21".
std::string Text(double x);

// The number a pasted text holds, blanks around it ignored. The text is read,
// in this order, in the plain form Text writes, in the calculator's display
// form under its separator setting, and in the system locale's form. In the
// last two, groups of three digits may be separated. A sign may lead and an
// exponent may follow ("E+05"). A size beyond the doubles gives a signed
// infinity, which a stored value keeps as the overflow value. Nothing when no
// form reads the whole text.
std::optional<double> Value(std::string_view text, const Separators& systemLocale);

} // namespace ClipboardNumber
