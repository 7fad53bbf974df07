#pragma once

// Entering cash flows with their repeat counts, and their NPV and IRR.
namespace Calculator {

void Key4313(); // g CFo
void Key4314(); // g CFj
void Key4315(); // g Nj
void Key4213(); // f NPV
void Key4215(); // f IRR

} // namespace Calculator
