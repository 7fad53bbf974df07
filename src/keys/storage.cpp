#include "engine/key_table.h"

namespace Calculator {

std::span<const KeyRoute> StorageRoutes() { return {}; }

} // namespace Calculator
