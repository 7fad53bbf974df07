#pragma once

#include <QString>

#include <optional>

// Numbers on the clipboard, shared by the display's menu, the Edit menu and
// the memory panel. Copy writes the same text on every machine: a point as
// decimal separator, no grouping, and as many digits as it takes to read back
// the same double.
namespace XClipboard {

// x as clipboard text: "1234.5", "-0.1", "1e+21".
QString Text(double x);
// The number a clipboard text holds, blanks around it ignored: in the plain
// form Text writes, else as the calculator shows numbers under its separator
// setting, else as the system's locale writes them (ClipboardNumber::Value).
std::optional<double> Value(const QString& text);

// Copy: X goes to the clipboard.
void CopyX();
// Paste: the clipboard's number becomes X, lifting the stack when the lift
// is on and no algebraic operation waits, with the tape line "Paste". A text
// that is no number plays the error sound and changes nothing; false then.
bool PasteX();

} // namespace XClipboard
