#include "engine/algebraic.h"

#include "engine/calculator_state.h"
#include "engine/key_table.h"

// Placeholder until algebraic mode lands: nothing is ever pending.
namespace Calculator {

std::span<const KeyRoute> AlgebraicRoutes() { return {}; }

void Algebraic(const std::string&) {}
void CalcPrevious(bool) {}
void AlgebraicEquals() { EndOfEditing(); }
void Key4344() {}
void Key4345() {}
void Key4216() {}
void Key4226() {}

} // namespace Calculator
