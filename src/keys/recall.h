#pragma once

// The recall keys: RCL of a register, a financial register or the statistics
// sums, and register arithmetic (RCL op), which the route table reaches
// through the operator table.
namespace Calculator {

void Key45();   // RCL d
void Key4548(); // RCL . d
void Key4511(); // RCL n
void Key4512(); // RCL i
void Key4513(); // RCL PV
void Key4514(); // RCL PMT
void Key4515(); // RCL FV
void Key4549(); // RCL Σ+

} // namespace Calculator
