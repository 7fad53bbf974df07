#pragma once

// The stack keys and the prefix keys.
namespace Calculator {

void Key33();   // R↓
void Key34();   // x⇄y
void Key36();   // ENTER (= in algebraic mode)
void Key4340(); // g LSTX
void Key4336(); // g LSTX as a program line
void Key42();   // f
void Key43();   // g
void Key4236(); // f CLEAR PREFIX

} // namespace Calculator
