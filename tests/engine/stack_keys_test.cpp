/*
 * Drives the stack keys through EngineTest's press helper: reset, roll down, exchange, ENTER, the
 * LASTx keys in both entry modes, and the two prefix keys. Stk holds LASTx at index 0 and X, Y, Z,
 * T at 1 to 4, as loadStack shows. With bPrint on, each key also leaves a tape line of its name
 * and the new X, which the tests compare whole.
 */
#include "engine/calculator_state.h"
#include "engine/settings_vars.h"
#include "engine/stack_keys.h"
#include "support/engine_fixture.h"

namespace {

using Calculator::Stk;
using Line = RecordingServices::TapeLine;

class StackKeys : public EngineTest {
protected:
  // Sets all five levels in one assignment, LASTx first, and ends editing before any key is
  // pressed.
  void loadStack(double x, double y, double z, double t, double lastX = 0) {
    Stk = {lastX, x, y, z, t};
    Calculator::EndOfEditing();
  }
};

TEST_F(StackKeys, ResetLeavesTheFactoryState) {
  press({"1", "36", "2"});
  Calculator::StoReg[7] = 3;
  Calculator::Nj[7] = 4;
  Calculator::InitMemory();
  // InitMemory zeroes the stack and all 100 registers, sets every Nj count to 1 and leaves a
  // single program line, "42|16" in RPN and "42|26" in algebraic mode.
  EXPECT_EQ(Stk, (decltype(Stk){}));
  EXPECT_EQ(Calculator::PrgLst[0], "42|16");
  EXPECT_EQ(Calculator::PrgLst[1], "");
  EXPECT_EQ(Calculator::prgLine, 0);
  EXPECT_EQ(Calculator::dspLine, "+0.00");
  EXPECT_TRUE(Calculator::bLift);
  for (std::size_t k = 0; k < 100; ++k) {
    ASSERT_EQ(Calculator::StoReg[k], 0);
    ASSERT_EQ(Calculator::Nj[k], 1);
  }
  Settings_Vars::bALG = true;
  Calculator::InitMemory();
  EXPECT_EQ(Calculator::PrgLst[0], "42|26");
}

TEST_F(StackKeys, RollDownAndExchangeKeepLastX) {
  Global_Variables::bPrint = true;
  loadStack(1, 2, 3, 4, 9);
  // "33" rolls down: X 1 goes to T and 2, 3, 4 move down one level; LASTx 9 is untouched. "34"
  // then swaps X 2 and Y 3.
  press("33");
  EXPECT_EQ(Stk, (decltype(Stk){9, 2, 3, 4, 1}));
  press("34");
  EXPECT_EQ(Stk, (decltype(Stk){9, 3, 2, 4, 1}));
  EXPECT_EQ(services.tape, (std::vector<Line>{{"[ R↓ ]", " 2.00"}, {"[ X⇄Y ]", " 3.00"}}));
}

TEST_F(StackKeys, EnterCopiesXAndTheNextNumberOverwritesIt) {
  Global_Variables::bPrint = true;
  // ENTER copies 12 into Y, turns the lift off and leaves "36" as the prefix, so the 3 that
  // follows overwrites X instead of pushing; Z stays 0.
  press({"1", "2", "36"});
  EXPECT_FALSE(Calculator::bLift);
  EXPECT_EQ(Calculator::keyPrefix, "36");
  press("3");
  EXPECT_EQ(Stk[1], 3);
  EXPECT_EQ(Stk[2], 12);
  EXPECT_EQ(Stk[3], 0);
  EXPECT_EQ(services.tape, (std::vector<Line>{{"[ ENTER ]", " 12.00"}}));
}

TEST_F(StackKeys, LastXLiftsInRpnAndExchangesInAlgebraic) {
  loadStack(7, 1, 0, 0, 5);
  // In RPN this pushes LASTx: X becomes 5 and the old X 7 moves to Y.
  press("43|40");
  EXPECT_EQ(Stk[1], 5);
  EXPECT_EQ(Stk[2], 7);

  Settings_Vars::bALG = true;
  loadStack(7, 1, 0, 0, 5);
  Global_Variables::bPrint = true;
  // In algebraic mode 43|36 exchanges X and LASTx (X 5, LASTx 7) and leaves Y at 1; the following
  // 43|40 brings 7 back to X and prints as LSTX.
  press("43|36");
  EXPECT_EQ(Stk[1], 5);
  EXPECT_EQ(Stk[0], 7);
  EXPECT_EQ(Stk[2], 1);
  press("43|40");
  EXPECT_EQ(Stk[1], 7);
  EXPECT_EQ(services.tape.back(), (Line{"[ LSTX ] ", " 7.00"}));
  EXPECT_EQ(display(), " 7.00      ");
}

TEST_F(StackKeys, PrefixKeysToggleAndReplace) {
  struct Step {
    const char* before;
    void (*key)();
    const char* after;
  };
  // Each row is the prefix before, the key pressed and the prefix after. The same prefix key
  // pressed again cancels it. The other prefix key replaces it. After "44" an f becomes "42", and
  // after "45" a g is appended as "45|43".
  const Step steps[] = {
      {"", &Calculator::Key42, "42"},   {"42", &Calculator::Key42, ""},      {"", &Calculator::Key43, "43"},
      {"43", &Calculator::Key43, ""},   {"45", &Calculator::Key43, "45|43"}, {"44", &Calculator::Key42, "42"},
      {"43", &Calculator::Key42, "42"}, {"42", &Calculator::Key43, "43"},
  };
  for (const auto& step : steps) {
    Calculator::keyPrefix = step.before;
    step.key();
    EXPECT_EQ(Calculator::keyPrefix, step.after) << "from '" << step.before << "'";
  }
}

} // namespace
