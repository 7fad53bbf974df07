#pragma once

#include <string>

// Drives the engine the way the face does, for the tests and keyrun.

// Fresh process state: factory settings, a new TVM object, the factory memory
// and the start-up display line; printing off, nothing pending.
void ResetEngine();

// Presses one complete key sequence written as a key-code line, then releases
// it (a pending error is shown). False, with nothing done, when the text is
// not a key-code line or no key procedure takes it.
bool PressLine(const std::string& line);
