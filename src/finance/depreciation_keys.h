#pragma once

// The depreciation keys: one year of an asset's life by three methods.
namespace Calculator {

void Key4223(); // f SL
void Key4224(); // f SOYD
void Key4225(); // f DB

} // namespace Calculator
