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
  std::string head;                // the prefix marker the line leaves before its last key, "" for one field
  std::string argument;            // the text of the last field: the pending argument when there is a head
};

// The compiled form of program line `number` (0..999), in step with the
// line's text as it is now.
const CompiledLine& CompiledProgramLine(std::size_t number);

} // namespace Calculator
