#pragma once

#include <cstdint>
#include <string>

// Text for people from key-code lines: the key names that the tape and the
// memory panel show for a program line, and its key-code column.
namespace Calculator {

// The key names of a key-code line ("42|11" gives "[ f ] [ AMORT ]"); "" for
// an empty line or a line no key sequence makes; four or more fields, and
// three-field lines of an unknown key, come back unchanged.
std::string CodeToKeySeq(const std::string& code);

} // namespace Calculator

namespace Global_Methods {

// The key codes of program line `line` as a 9-character column
// ("   42  11"); "" for an empty or malformed line. A line number outside
// 0..999 means line 0.
std::string PrgmDisplay(std::int64_t line);

} // namespace Global_Methods
