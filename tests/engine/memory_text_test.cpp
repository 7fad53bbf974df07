/*
 * Checks that MemoryText::Write turns the stack, financial data, registers, Nj counts and program
 * lines into a flat object of named members, and that MemoryText::Read restores them. After a
 * reset, Read then Write must give the same text again. Read matches members by name, skips
 * unknown ones and rejects text that is not a whole object.
 */
#include "engine/memory_text.h"
#include "support/engine_fixture.h"

namespace {

using namespace Calculator;

class MemoryFile : public EngineTest {};

TEST_F(MemoryFile, QuitAndStartGiveTheMemoryBack) {
  Stk = {0.1, 1.0 / 3, -2, 1e-300, 4};
  FinData->N = 360;
  FinData->xI = 0.5;
  FinData->PV = 100000;
  FinData->PMT = -599.55;
  FinData->FV = 0.25;
  FinData->Begin = true;
  FinData->Odd = true;
  FinData->Group = 12;
  StoReg[0] = 7;
  StoReg[99] = -1.5;
  Nj[42] = 9;
  PrgLst[1] = "44|40|3";
  PrgLst[10] = "43|33|001";
  const std::string text = MemoryText::Write();
  // Stack members start at Stk[0] as LX, then X. One third keeps sixteen significant digits.
  EXPECT_TRUE(text.starts_with(R"({"TYPE":"MEMORY","Stk-LX":0.1,"Stk-X":0.3333333333333333,"Stk-Y":-2,)"));
  EXPECT_NE(text.find(R"("REG-00":7,"Nj-00":1,"REG-01":0,)"), std::string::npos);
  EXPECT_TRUE(text.ends_with(R"("PRG-000":"42|16","PRG-001":"44|40|3","PRG-010":"43|33|001"})"));

  ResetEngine();
  ASSERT_TRUE(MemoryText::Read(text));
  EXPECT_EQ(Stk, (decltype(Stk){0.1, 1.0 / 3, -2, 1e-300, 4}));
  EXPECT_EQ(FinData->PMT, -599.55);
  EXPECT_TRUE(FinData->Begin);
  EXPECT_TRUE(FinData->Odd);
  EXPECT_EQ(FinData->Group, 12);
  EXPECT_EQ(StoReg[99], -1.5);
  EXPECT_EQ(Nj[42], 9);
  EXPECT_EQ(PrgLst[10], "43|33|001");
  EXPECT_EQ(prgLine, 0);
  EXPECT_EQ(MemoryText::Write(), text);
}

TEST_F(MemoryFile, MembersAreReadByNameAndBounded) {
  // REG-5 and REG-x still land on a register, while REG-100 and PRG-1000 are dropped. Nj values
  // are clamped, so -4 becomes 1 and 1e12 becomes 99.
  ASSERT_TRUE(MemoryText::Read(R"({"REG-03":5,"REG-5":6,"REG-x":8,"REG-100":9,"Nj-04":-4,"Nj-05":12,"Nj-06":1e12,)"
                               R"("PRG-010":"31","PRG-1000":"1","Stk-Q":3,"TYPE":"other","Foo-1":2,"Fin-GRP":0})"));
  EXPECT_EQ(StoReg[3], 5);
  EXPECT_EQ(StoReg[5], 6);
  EXPECT_EQ(StoReg[0], 8);
  EXPECT_EQ(Nj[4], 1);
  EXPECT_EQ(Nj[5], 12);
  EXPECT_EQ(Nj[6], 99);
  EXPECT_EQ(PrgLst[10], "31");
  EXPECT_EQ(PrgLst[0], "42|16");
  EXPECT_EQ(FinData->Group, 0) << "taken as it is; the solvers check it";
  EXPECT_EQ(Stk, (decltype(Stk){}));
}

TEST_F(MemoryFile, TextThatIsNotAnObjectChangesNothing) {
  EXPECT_FALSE(MemoryText::Read(R"({"REG-03":5)"));
  EXPECT_FALSE(MemoryText::Read(""));
  EXPECT_EQ(StoReg[3], 0);
}

} // namespace
