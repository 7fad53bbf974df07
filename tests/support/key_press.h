#pragma once

#include <string>

// Drives the engine the way the face does, for the tests and keyrun.

// Fresh process state: factory settings, a new TVM object, the factory memory
// and the start-up display line; printing off, nothing pending.
void ResetEngine();

// Presses one complete key sequence written as a key-code line, then releases
// it (a pending error is shown). In program mode the line is stored as a
// program line unless it is a keyboard-only sequence, which acts at once.
// "35" is the CLX key and "43|30" g ←, read as the key handler reads them
// under "CLx deletes the last digit". False, with nothing done, when the text
// is not a key-code line or no key procedure takes it (in program mode: and
// it names no keys).
bool PressLine(const std::string& line);

// Plays the face's timers at once until the run that R/S started is over: a
// PSE pause elapses at once and a fast run's batches follow each other. A
// program that never stops is stopped after a million timer events, as a key
// press would.
void RunToStop();
