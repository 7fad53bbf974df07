#pragma once

// The storage keys: STO into a register or a financial register, the
// odd-period toggle and register arithmetic (STO op), which the route table
// reaches through the operator table.
namespace Calculator {

void Key44();   // STO d
void Key4448(); // STO . d
void Key4411(); // STO n
void Key4412(); // STO i
void Key4413(); // STO PV
void Key4414(); // STO PMT
void Key4415(); // STO FV
void Key4426(); // STO EEX

} // namespace Calculator
