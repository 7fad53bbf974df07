#pragma once

#include <string>

// The clearing keys, backspace and Undo. A clearing key saves what it clears
// as undo records in UndoStack and lights the undo indicator; Undo writes the
// records back while the indicator is lit.
namespace Calculator {

void Key35();   // CLX
void Key4232(); // f CLEAR ∑
void Key4233(); // f CLEAR PRGM
void Key4234(); // f CLEAR FIN
void Key4235(); // f CLEAR REG
void Key4310(); // g Undo
void Key4330(); // g ← (backspace)

// The line the key handler stores or runs for the CLX key ("35") and for g ←
// ("43|30"). While "CLx deletes the last digit" is on the two swap, and in
// program mode both store "35", so program mode then has no line deletion.
std::string DelDigitLine(const std::string& line);

} // namespace Calculator
