/*
 * Checks the memory file text. MemoryFileText writes the chosen sections of calculator state as
 * JSON, always led by ID, TYPE and LOGIC, and ApplyMemoryFile reads such text back into the state.
 * Tests fill every section with values unlike the factory ones and compare whole files as strings.
 * snapshot() shows that a refused file leaves state, pointer and undo data untouched. The
 * malformed table shows that any fault refuses the whole file with exactly one message, and that
 * ID and TYPE are checked before other faults.
 */
#include "engine/memory_file_text.h"

#include "engine/json_text.h"
#include "engine/settings_vars.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace Calculator;
using File_Actions::ApplyMemoryFile;
using File_Actions::MemoryFileText;
using File_Actions::MemorySections;
namespace S = Settings_Vars;

// Each message is a box title and text joined by a newline, and is matched whole against
// services.errorBoxes.
const std::string kUnreadable = "File Error\nCan't read the memory file";
const std::string kWrongId = "Wrong calculator File.\nNot for LYN calculator.";
const std::string kWrongType = "Wrong File Type\nThe File is not a Memory file..";

class MemoryFileTextTest : public EngineTest {
protected:
  // A memory unlike the factory one in every section.
  void fillMemory() {
    // Stk[0] is written as LX and Stk[1] to Stk[4] as X to T. These values need full precision or
    // are subnormal, so an exact round trip shows nothing is rounded.
    Stk = {0.5, 0.1 + 0.2, -1.0 / 3, 9.999999999e99, 5e-324};
    *FinData = TvmBrain{};
    FinData->N = 360;
    FinData->xI = 0.375;
    FinData->PV = -123456.789;
    FinData->PMT = 1e-7;
    // Negative zero checks that the sign survives writing and loading.
    FinData->FV = -0.0;
    FinData->Begin = true;
    FinData->Odd = true;
    FinData->Group = 12;
    for (std::size_t i = 0; i < StoReg.size(); ++i) {
      // Every register and count differs, so a misplaced or skipped member shows up.
      StoReg[i] = static_cast<double>(i) * 1.1 - 7;
      Nj[i] = static_cast<std::int64_t>(i % 100);
    }
    PrgLst[0] = "42|26";
    PrgLst[1] = "1";
    PrgLst[2] = "43|33|000";
    PrgLst[999] = "40";
    prgLine = 2;
    S::bALG = true;
    S::bDecPer = true;
    S::fDate = "Y.MD";
    S::fixMode = "ENG";
    S::nDecs = 7;
    S::nDigits = 14;
    // Undo data that a full load must clear.
    UndoStack = {"STK|1|5"};
    bUndo = true;
  }

  // Everything a load may change, as text.
  static std::string snapshot() {
    // Adds the pointer, the undo depth and the mode, so a refused load that touched any of them is
    // caught.
    return MemoryFileText(MemorySections::All()) + " line " + std::to_string(prgLine) + " undo " +
           std::to_string(UndoStack.size()) + " alg " + std::to_string(S::bALG);
  }
};

TEST_F(MemoryFileTextTest, WritesTheStackSectionInItsOrder) {
  Stk = {0.5, 1.25, -3, 1e-300, 0.1};
  EXPECT_EQ(MemoryFileText({.stack = true}),
            R"({"ID":"LYN","TYPE":"MEMORY","LOGIC":"RPN","STK":{"X":1.25,"Y":-3,"Z":1e-300,"T":0.1,"LX":0.5}})");
}

TEST_F(MemoryFileTextTest, WritesFinancialSettingsAndProgramSectionsInTheirOrder) {
  fillMemory();
  // 1e-7 is written as 1e-07 and -0.0 as -0. The program lists only non-empty lines, under
  // three-digit names.
  EXPECT_EQ(MemoryFileText({.financial = true, .program = true, .settings = true}),
            R"({"ID":"LYN","TYPE":"MEMORY","LOGIC":"ALG",)"
            R"("FIN":{"N":360,"I":0.375,"PV":-123456.789,"PMT":1e-07,"FV":-0,"BEG":true,"ODD":true,"GRP":12},)"
            R"("PRG":{"000":"42|26","001":"1","002":"43|33|000","999":"40"},)"
            R"("SETT":{"ALGM":true,"NXX":true,"DATE":"Y.MD","FIXM":"ENG","DECS":7,"NDIG":14}})");
}

TEST_F(MemoryFileTextTest, RegisterSectionAlwaysHoldsAllTwoHundredMembers) {
  const std::string text = MemoryFileText({.registers = true});
  // All 100 registers are written as R and N pairs even at the reset values 0 and 1, giving 200
  // members.
  EXPECT_THAT(text,
              ::testing::StartsWith(R"({"ID":"LYN","TYPE":"MEMORY","LOGIC":"RPN","REG":{"R00":0,"N00":1,"R01":0,)"));
  EXPECT_THAT(text, ::testing::EndsWith(R"("R98":0,"N98":1,"R99":0,"N99":1}})"));
  EXPECT_EQ(JsonText::Parse(text)->find("REG")->object().size(), 200u);
}

TEST_F(MemoryFileTextTest, LogicFollowsProgramLineZero) {
  for (const auto& [line0, logic] : {std::pair{"42|26", "ALG"}, {"42|16", "RPN"}, {"", "RPN"}}) {
    PrgLst[0] = line0;
    EXPECT_THAT(MemoryFileText({}), ::testing::EndsWith(std::string(R"("LOGIC":")") + logic + R"("})")) << line0;
  }
}

TEST_F(MemoryFileTextTest, AllSectionsRoundTripExactly) {
  fillMemory();
  const std::string text = MemoryFileText(MemorySections::All());
  ResetEngine();
  // Loading onto a reset engine and writing again must give identical text. The load also sets the
  // pointer to 0 and empties the undo stack.
  EXPECT_TRUE(ApplyMemoryFile(text));
  EXPECT_TRUE(services.errorBoxes.empty());
  EXPECT_EQ(MemoryFileText(MemorySections::All()), text);
  EXPECT_EQ(Stk[1], 0.1 + 0.2);
  EXPECT_EQ(Stk[2], -1.0 / 3);
  EXPECT_EQ(Stk[4], 5e-324);
  EXPECT_EQ(FinData->PV, -123456.789);
  EXPECT_TRUE(std::signbit(FinData->FV)) << "negative zero keeps its sign";
  EXPECT_EQ(FinData->Group, 12);
  EXPECT_EQ(StoReg[99], 99 * 1.1 - 7);
  EXPECT_EQ(Nj[0], 0);
  EXPECT_EQ(Nj[57], 57);
  EXPECT_EQ(PrgLst[2], "43|33|000");
  EXPECT_EQ(prgLine, 0);
  EXPECT_TRUE(S::bALG);
  EXPECT_EQ(S::nDigits, 14);
  EXPECT_TRUE(UndoStack.empty());
}

TEST_F(MemoryFileTextTest, SectionsApplyMemberByMemberOrReplaceAsAWhole) {
  fillMemory();
  ASSERT_TRUE(ApplyMemoryFile(R"({"STK":{"X":42},"REG":{"R05":2.5},"PRG":{"001":"36"}})"));
  EXPECT_EQ(Stk[1], 42);
  EXPECT_EQ(Stk[2], -1.0 / 3) << "absent stack levels stay";
  EXPECT_EQ(StoReg[5], 2.5);
  EXPECT_EQ(Nj[5], 1);
  EXPECT_EQ(StoReg[6], 0);
  EXPECT_EQ(Nj[6], 1);
  EXPECT_EQ(PrgLst[0], "") << "a program without 000 leaves line 0 empty";
  EXPECT_EQ(PrgLst[1], "36");
  EXPECT_EQ(PrgLst[999], "");
  EXPECT_EQ(prgLine, 0);
  EXPECT_EQ(FinData->N, 360) << "no financial section, no change";
  EXPECT_EQ(S::fixMode, "ENG");
}

TEST_F(MemoryFileTextTest, SettingsModeDecidesOverLogic) {
  ASSERT_TRUE(ApplyMemoryFile(R"({"SETT":{"ALGM":false},"LOGIC":"ALG"})"));
  EXPECT_FALSE(S::bALG);
  ASSERT_TRUE(ApplyMemoryFile(R"({"LOGIC":"ALG"})"));
  EXPECT_TRUE(S::bALG);
  EXPECT_EQ(PrgLst[0], "42|16") << "the program stays as it was";
  ASSERT_TRUE(ApplyMemoryFile(R"({"LOGIC":"alg"})"));
  EXPECT_FALSE(S::bALG);
}

TEST_F(MemoryFileTextTest, UnknownMembersAreIgnored) {
  // Unknown sections are skipped, and so are members whose names don't match the expected form,
  // such as R100, R5, 01 or 1000, even when their values have the wrong type.
  ASSERT_TRUE(ApplyMemoryFile(R"({"XYZ":[1],"STK":{"W":"x","X":3},"REG":{"R100":"x","R5":"x","N07":4},)"
                              R"("PRG":{"01":"x","1000":"x","002":"20"}})"));
  EXPECT_EQ(Stk[1], 3);
  EXPECT_EQ(Nj[7], 4);
  EXPECT_EQ(PrgLst[2], "20");
}

TEST_F(MemoryFileTextTest, FilesWithNothingToLoadChangeNothingAndSaySo) {
  fillMemory();
  const std::string before = snapshot();
  // Empty, blank, header-only and unknown-only files all return false, with the single
  // nothing-to-load box and no change of state.
  for (const char* text : {"", "  \r\n", "{}", R"({"ID":"LYN","TYPE":"MEMORY"})", R"({"other":1})"}) {
    services.errorBoxes.clear();
    EXPECT_FALSE(ApplyMemoryFile(text)) << text;
    EXPECT_EQ(snapshot(), before) << text;
    EXPECT_THAT(services.errorBoxes, ::testing::ElementsAre("File Error\nNothing to load in the memory file")) << text;
  }
}

struct BadFile {
  const char* name;
  std::string text;
  std::string message;
};

class MalformedMemoryFile : public MemoryFileTextTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(MalformedMemoryFile, ChangesNothingAndShowsOneMessage) {
  fillMemory();
  const std::string before = snapshot();
  EXPECT_FALSE(ApplyMemoryFile(GetParam().text));
  EXPECT_EQ(snapshot(), before);
  EXPECT_THAT(services.errorBoxes, ::testing::ElementsAre(GetParam().message));
  // Load faults go only to an error box, and the calculator's error flag stays clear.
  EXPECT_FALSE(Global_Variables::bError);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedMemoryFile,
    ::testing::Values(
        BadFile{"NotJson", R"({"STK":{"X":1})", kUnreadable}, BadFile{"Garbage", "LYN MEMORY", kUnreadable},
        BadFile{"Array", R"([{"STK":{"X":1}}])", kUnreadable}, BadFile{"Text", R"("LYN")", kUnreadable},
        BadFile{"TooLarge", R"({"PAD":")" + std::string(File_Actions::kMaxMemoryFileSize, 'a') + R"("})", kUnreadable},
        BadFile{"SectionNotObject", R"({"STK":5})", kUnreadable},
        BadFile{"ProgramNotObject", R"({"PRG":["42|16"]})", kUnreadable},
        BadFile{"NumberAsText", R"({"STK":{"X":"1"}})", kUnreadable},
        BadFile{"NumberNull", R"({"FIN":{"PV":null}})", kUnreadable},
        BadFile{"BoolAsNumber", R"({"FIN":{"BEG":1}})", kUnreadable},
        BadFile{"GroupNotWhole", R"({"FIN":{"GRP":1.5}})", kUnreadable},
        BadFile{"LogicNotText", R"({"LOGIC":true})", kUnreadable},
        BadFile{"RegisterAsBool", R"({"REG":{"R03":true}})", kUnreadable},
        BadFile{"CountTooLarge", R"({"REG":{"N05":100}})", kUnreadable},
        BadFile{"CountNegative", R"({"REG":{"N05":-1}})", kUnreadable},
        BadFile{"CountNotWhole", R"({"REG":{"N05":2.5}})", kUnreadable},
        BadFile{"Decimals", R"({"SETT":{"DECS":10}})", kUnreadable},
        BadFile{"DigitsLow", R"({"SETT":{"NDIG":9}})", kUnreadable},
        BadFile{"DigitsHigh", R"({"SETT":{"NDIG":17}})", kUnreadable},
        BadFile{"NumberFormat", R"({"SETT":{"FIXM":"fix"}})", kUnreadable},
        BadFile{"DateFormat", R"({"SETT":{"DATE":"D.M.Y"}})", kUnreadable},
        BadFile{"ModeAsText", R"({"SETT":{"ALGM":"true"}})", kUnreadable},
        BadFile{"NoSuchKey", R"({"PRG":{"001":"50"}})", kUnreadable},
        BadFile{"KeyboardOnlyLine", R"({"PRG":{"001":"43|33|48|005"}})", kUnreadable},
        BadFile{"LineNotDigits", R"({"PRG":{"001":"4x|1"}})", kUnreadable},
        BadFile{"LineTooLong", R"({"PRG":{"001":"1|2|3|4"}})", kUnreadable},
        BadFile{"LineAsNumber", R"({"PRG":{"001":40}})", kUnreadable},
        BadFile{"HalfValid", R"({"LOGIC":"RPN","STK":{"X":42},"REG":{"R01":5},"PRG":{"000":"42|16","001":"bad"}})",
                kUnreadable},
        BadFile{"WrongId", R"({"ID":"XYZ","TYPE":"OTHER","LOGIC":"RPN"})", kWrongId},
        BadFile{"IdNotText", R"({"ID":12,"STK":{"X":1}})", kWrongId},
        BadFile{"IdBeforeFaults", R"({"STK":5,"ID":"lyn"})", kWrongId},
        BadFile{"WrongType", R"({"ID":"LYN","TYPE":"SETTINGS","LOGIC":"RPN"})", kWrongType},
        BadFile{"TypeWithoutId", R"({"TYPE":"memory","STK":{"X":1}})", kWrongType}),
    CaseName());

} // namespace
