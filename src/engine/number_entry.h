#pragma once

#include <cstdint>

// The keys that build the number being keyed in; none ends the entry.
namespace Calculator {

void Key0_9(std::int64_t d); // digit keys
void Key48();                // .
void Key26();                // EEX
void Key16();                // CHS

// Value of the edit line ("+0." and a lone sign give 0).
double EditLineValue();

} // namespace Calculator
