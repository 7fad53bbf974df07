#pragma once

#include "engine/key_table.h"

#include <cstddef>
#include <string>

// Program lines in the form a run needs, worked out once from their text: the
// route a line takes and what its prefix keys hand over, so that running a
// line is a jump through its route.
namespace Calculator {

struct CompiledLine {
  std::string source;              // the text of the program line this was made from
  const KeyRoute* route = nullptr; // null: the line is refused
  bool passesOver = false;         // refused, yet the pointer passes over it
  bool prefixed = false;           // two fields or more: hands head and argument over
  std::string head;                // the prefix marker the line leaves before its last key
  std::string argument;            // the pending argument: the text of the last field
};

// The compiled form of program line `number` (0..999), in step with the
// line's text as it is now.
const CompiledLine& CompiledProgramLine(std::size_t number);

} // namespace Calculator
