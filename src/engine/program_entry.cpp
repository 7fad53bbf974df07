#include "engine/program_entry.h"

#include "engine/display_line.h"
#include "engine/key_table.h"

// Placeholder until program entry lands: program mode cannot be entered yet.
namespace Calculator {

std::span<const KeyRoute> ProgramRoutes() { return {}; }

void DisplayPrg() { DisplayX(); }

} // namespace Calculator
