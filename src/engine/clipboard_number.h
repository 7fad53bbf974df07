#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers on the clipboard: the same text on every machine, a point as
// decimal separator and no grouping, as many digits as it takes to read back
// the same double. The display's menu, the Edit menu and the memory panel share it.
namespace ClipboardNumber {

// x as clipboard text: "1234.5", "-0.1", "1e+21".
std::string Text(double x);

// The number a clipboard text holds: the whole text, blanks around it
// trimmed, must be a finite number in that form; nothing otherwise.
std::optional<double> Value(std::string_view text);

} // namespace ClipboardNumber
