#pragma once

#include <optional>

// Numbers on the clipboard, one road for the display's menu, the Edit menu
// and the memory panel. Copy writes the same text on every machine: a point
// as decimal separator, no grouping, and as many digits as it takes to read
// back the same double; beside it the same text goes in a format of the
// program's own, so that its copies paste back exactly under any locale.
namespace XClipboard {

// The clipboard format of the program's own copies.
inline constexpr char kExactFormat[] = "application/x-kovsoftware-lumarine-number";

// value goes to the clipboard as plain text and in the exact format.
void Copy(double value);
// The number on the clipboard: the exact format's when it holds one, else the
// text's, read as the system's locale writes numbers first
// (ClipboardNumber::Value). Nothing when neither reads.
std::optional<double> Pasted();

// Copy: X goes to the clipboard.
void CopyX();
// Paste: the clipboard's number becomes X, lifting the stack when the lift
// is on and no algebraic operation waits, with the tape line "Paste". A text
// that is no number plays the error sound and changes nothing; false then.
bool PasteX();

} // namespace XClipboard
