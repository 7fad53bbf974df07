#include "engine/key_table.h"

namespace Calculator {

std::span<const KeyRoute> BondRoutes() { return {}; }

} // namespace Calculator
