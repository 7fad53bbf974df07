#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Numbers on the clipboard. Copy writes the same text on every machine: a
// point as decimal separator, no grouping, as many digits as it takes to read
// back the same double. Beside it Copy keeps that text in a format of the
// program's own, which Paste reads first, so that the program's own copies
// paste back exactly under any locale. A text from elsewhere is read as the
// user's system writes numbers first. The display's menu, the Edit menu and
// the memory panel share both.
namespace ClipboardNumber {

// A way of writing numbers: its decimal separator and its group separator
// (empty: no grouping), each a UTF-8 text, and the sizes of its groups: the
// one before the decimal separator, then every one before that (3 and 2 in
// India: "12,34,567.5"). A form that groups with a space reads any space
// there: the space, the no-break and the narrow no-break space.
struct Separators {
  std::string decimal;
  std::string group;
  std::size_t lastGroup = 3;
  std::size_t otherGroups = 3;
};

// x as clipboard text: "1234.5", "-0.1", "1e+21".
std::string Text(double x);

// The number a pasted text holds, blanks around it ignored. The text is read,
// in this order, in the system locale's form, in the plain form Text writes
// and in the calculator's display form under its separator setting. In the
// first and the last, the groups of digits may be separated, the display's
// by three. The decimal digits of any script count as their values. A sign
// may lead and an exponent may follow ("E+05"). A size beyond the doubles
// gives a signed infinity, which a stored value keeps as the overflow value.
// Nothing when no form reads the whole text.
std::optional<double> Value(std::string_view text, const Separators& systemLocale);

// The number of the program's own copy: the plain form Text writes, with no
// blank, grouping or other separator. Nothing for anything else, which
// another program may have put there: the text is read then.
std::optional<double> ExactValue(std::string_view copy);

} // namespace ClipboardNumber
