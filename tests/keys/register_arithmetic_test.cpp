/*
 * Runs every entry of kRegisterOperators against every financial register and then R9, once as
 * store arithmetic and once as recall arithmetic. Each press starts with 6 in the register and 2
 * in X. It checks the resulting value, the tape keystroke for financial registers, and that no
 * error box appeared anywhere in the loop.
 */
#include "keys/register_arithmetic.h"

#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Calculator::kFinancialRegisters;
using Calculator::kRegisterOperators;

class RegisterArithmetic : public EngineTest {};

// Every operator on every register, through the key-code lines: the table's
// rows must reach the register and the operand order their keys name.
TEST_F(RegisterArithmetic, EveryMemberReachesItsRegister) {
  // This order must match the table's order. The ASSERT on each symbol stops the test before
  // misaligned expectations are compared.
  const std::string ops[] = {"÷", "x", "^", "-", "+"};
  const double stored[] = {3, 12, 36, 4, 8};          // 6 op 2, register on the left
  // The recall results put X first: 2 ÷ 6, 2 × 6, 2^6 = 64, 2 − 6 = -4, 2 + 6 = 8.
  const double recalled[] = {1.0 / 3, 12, 64, -4, 8}; // 2 op 6, X on the left
  Global_Variables::bPrint = true;
  for (std::size_t o = 0; o < kRegisterOperators.size(); ++o) {
    const auto& op = kRegisterOperators[o];
    ASSERT_EQ(op.symbol, ops[o]);
    for (const auto& reg : kFinancialRegisters) {
      const std::string code = std::to_string(reg.code);
      const std::string name(reg.name);
      // The register is reset to 6 before each press, because the store before it changed the
      // register.
      Calculator::FinancialValue(reg) = 6;
      press({"2", (std::string(op.storeHead) + "|" + code).c_str()});
      EXPECT_DOUBLE_EQ(Calculator::FinancialValue(reg), stored[o]) << op.storeHead << "|" << code;
      EXPECT_EQ(services.tape.back().keystroke, "[ STO ][ " + ops[o] + " ] [ " + name + " ]");

      Calculator::FinancialValue(reg) = 6;
      press({"2", (std::string(op.recallHead) + "|" + code).c_str()});
      EXPECT_DOUBLE_EQ(Calculator::Stk[1], recalled[o]) << op.recallHead << "|" << code;
      EXPECT_EQ(services.tape.back().keystroke, "[ RCL ][ " + ops[o] + " ] [ " + name + " ] =");
    }
    // R9 stands for the numbered registers. Only the values are checked there, not the tape.
    Calculator::StoReg[9] = 6;
    press({"2", (std::string(op.storeHead) + "|9").c_str()});
    EXPECT_DOUBLE_EQ(Calculator::StoReg[9], stored[o]) << op.storeHead << "|9";
    Calculator::StoReg[9] = 6;
    press({"2", (std::string(op.recallHead) + "|9").c_str()});
    EXPECT_DOUBLE_EQ(Calculator::Stk[1], recalled[o]) << op.recallHead << "|9";
  }
  // A single error anywhere in the loop, on any operator or register, fails the test here.
  EXPECT_TRUE(services.errorBoxes.empty());
}

} // namespace
