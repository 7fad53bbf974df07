#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/program_entry.h"
#include "engine/settings_vars.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calculator::prgLine;
using Calculator::PrgLst;
using Tape = std::vector<RecordingServices::TapeLine>;

class ProgramEntryTest : public EngineTest {
protected:
  void printing() { Global_Variables::bPrint = true; }
  // f P/R toggles program mode, so the same press also leaves it.
  void programMode() { press("42|31"); }
};

TEST_F(ProgramEntryTest, KeyedLinesAreStoredOneAfterAnother) {
  printing();
  programMode();
  press({"1", "2", "48", "5", "36"});
  EXPECT_EQ(PrgLst[0], "42|16");
  EXPECT_EQ((std::vector<std::string>{PrgLst[1], PrgLst[2], PrgLst[3], PrgLst[4], PrgLst[5], PrgLst[6]}),
            (std::vector<std::string>{"1", "2", "48", "5", "36", ""}));
  EXPECT_EQ(prgLine, 5);
  EXPECT_EQ(display(), "+005,     36");
  EXPECT_EQ(services.tape, (Tape{{"[ P/R ] -> PRGM ON", ""},
                                 {"[ 1 ]", "+001,      1"},
                                 {"[ 2 ]", "+002,      2"},
                                 {"[ • ]", "+003,     48"},
                                 {"[ 5 ]", "+004,      5"},
                                 {"[ ENTER ]", "+005,     36"}}));
  EXPECT_EQ(x(), 0); // nothing ran
  EXPECT_FALSE(Calculator::bEdit);
}

TEST_F(ProgramEntryTest, EachLineShowsItsKeyCodesInSevenCells) {
  printing();
  // Each case gives the stored code, its display after the line number and the tape text naming
  // the keys.
  const std::vector<std::vector<std::string>> cases{
      {"43|33|012", "+001,43,33,012", "[ g ] [ GTO ] 012"},
      {"44|40|3", "+001,44 40 3", "[ STO ] [ + ] 3"},
      {"45|43|11", "+001,45,43, 11", "[ RCL ] [ g ] [ 12x ]"},
      {"42|1", "+001,  42  1", "[ f ] 1"},
      {"42|11", "+001,  42 11", "[ f ] [ AMORT ]"},
      {"45|20|13", "+001,45,20, 13", "[ RCL ] [ x ] [ PV ]"},
      {"5", "+001,      5", "[ 5 ]"},
      {"36", "+001,     36", "[ ENTER ]"},
  };
  for (const auto& c : cases) {
    prgLine = 0;
    programMode();
    services.tape.clear();
    press(c[0]);
    EXPECT_EQ(PrgLst[1], c[0]);
    EXPECT_EQ(display(), c[1]) << c[0];
    EXPECT_EQ(services.tape, (Tape{{c[2], c[1]}})) << c[0];
    press("42|31");
  }
}

TEST_F(ProgramEntryTest, EmptyLineAndLineZeroShowNoCodesAndPrintNothing) {
  printing();
  Calculator::bPrgMode = true;
  prgLine = 12;
  Calculator::DisplayPrg();
  EXPECT_EQ(display(), "+012,");
  prgLine = 0;
  Calculator::DisplayPrg();
  EXPECT_EQ(display(), "+000");
  prgLine = 1000;
  Calculator::DisplayPrg();
  EXPECT_EQ(prgLine, 0);
  EXPECT_TRUE(services.tape.empty());
}

TEST_F(ProgramEntryTest, KeyingAtLineZeroRewritesTheModeMarker) {
  PrgLst[0] = "42|26"; // keyed in algebraic mode, now RPN
  programMode();
  press("40");
  EXPECT_EQ(PrgLst[0], "42|16");
  prgLine = 0;
  Settings_Vars::bALG = true;
  press("30");
  EXPECT_EQ(PrgLst[0], "42|26");
  EXPECT_EQ(PrgLst[1], "30");
}

TEST_F(ProgramEntryTest, KeyingOverwritesTheNextLineWithoutInserting) {
  programMode();
  press({"1", "2", "3"});
  prgLine = 1;
  press("9");
  EXPECT_EQ(PrgLst[2], "9");
  EXPECT_EQ(PrgLst[3], "3");
  EXPECT_EQ(PrgLst[4], "");
}

TEST_F(ProgramEntryTest, StoringPastTheLastLineIsAnError) {
  programMode();
  prgLine = 998;
  press("1");
  EXPECT_EQ(PrgLst[999], "1");
  EXPECT_TRUE(services.errorBoxes.empty());
  press("2");
  EXPECT_EQ(PrgLst[999], "1");
  EXPECT_EQ(prgLine, 999);
  EXPECT_EQ(services.errorBoxes, (std::vector<std::string>{"ERROR: Program Memory Overflow\nProgram Memory Full"}));
  EXPECT_EQ(display(), "+999,      1");
}

TEST_F(ProgramEntryTest, KeyboardOnlySequencesActInProgramMode) {
  programMode();
  // MEM acts at once; one stored line plus the marker leaves 998 free.
  press({"7", "43|9"}); // MEM shows, nothing is stored
  EXPECT_EQ(display(), " P-998 r-20");
  EXPECT_EQ(PrgLst[2], "");
  press({"42", "42"}); // f f: the prefix keys only prefix
  EXPECT_EQ(PrgLst[2], "");
  EXPECT_TRUE(Calculator::keyPrefix.empty());
}

TEST_F(ProgramEntryTest, ProgramModeOnAndOff) {
  printing();
  press({"4", "2"});
  // Opening program mode keeps prgLine; leaving resets it to 0 and shows X again.
  prgLine = 3;
  press("42|31");
  EXPECT_TRUE(Calculator::bPrgMode);
  EXPECT_EQ(prgLine, 3); // opens on the line the pointer names
  EXPECT_EQ(display(), "+003,");
  press("42|31");
  EXPECT_FALSE(Calculator::bPrgMode);
  EXPECT_EQ(prgLine, 0);
  EXPECT_EQ(display(), " 42.00     ");
  EXPECT_EQ(services.tape, (Tape{{"[ P/R ] -> PRGM ON", ""}, {"[ P/R ] -> PRGM OFF", " 42.00"}}));
}

TEST_F(ProgramEntryTest, MemCountsFreeLines) {
  printing();
  Settings_Vars::bSpeak = true;
  press("43|9");
  EXPECT_EQ(display(), " P-999 r-20");
  for (std::size_t k = 1; k <= 7; ++k)
    PrgLst[k] = "36";
  // Free lines are 1000 minus the nonempty lines. Seven lines plus the marker give 992, and
  // clearing every line, including the marker, gives 1000.
  press({"1", "43|9"});
  EXPECT_EQ(display(), " P-992 r-20");
  PrgLst.fill("");
  press("43|9");
  EXPECT_EQ(display(), " P-1000 r-20");
  EXPECT_EQ(services.spoken.front(), "999 Free program lines, 20 storage registers");
  EXPECT_EQ(services.tape[1], (RecordingServices::TapeLine{"", " 1.00"})); // the keyed number first
  EXPECT_EQ(services.tape[2], (RecordingServices::TapeLine{"[ MEM ] ", " P-992 r-20"}));
}

TEST_F(ProgramEntryTest, SstShowsTheLineAndWrapsAtTheEndOfTheProgram) {
  PrgLst[1] = "1";
  PrgLst[2] = "40";
  Calculator::bPrgMode = true;
  prgLine = 2;
  press("32");
  EXPECT_EQ(display(), "+002,     40");
  EXPECT_EQ(prgLine, 2); // the release steps on
  prgLine = 3;
  press("32");
  EXPECT_EQ(display(), "+003,");
  EXPECT_EQ(prgLine, 0);
  prgLine = 999;
  PrgLst[999] = "5";
  press("32");
  EXPECT_EQ(display(), "+999,      5");
  EXPECT_EQ(prgLine, 0);
}

TEST_F(ProgramEntryTest, BstStepsBackAndWrapsToTheLastLine) {
  printing();
  PrgLst[1] = "1";
  PrgLst[2] = "40";
  Calculator::bPrgMode = true;
  prgLine = 1;
  press("43|32");
  EXPECT_EQ(prgLine, 0);
  EXPECT_EQ(display(), "+000");
  press("43|32");
  EXPECT_EQ(prgLine, 2);
  EXPECT_EQ(display(), "+002,     40");
  // The line prints twice: once by the end of the entry, once by the key itself.
  EXPECT_EQ(services.tape,
            (Tape{{"[ BST ] ", ""}, {"[ BST ] ", ""}, {"[ + ]", "+002,     40"}, {"[ + ]", "+002,     40"}}));
}

TEST_F(ProgramEntryTest, BstOutsideProgramModeShowsTheLineAndKeepsTheNumber) {
  PrgLst[1] = "1";
  press({"7", "43|32"});
  EXPECT_EQ(prgLine, 1);
  EXPECT_EQ(display(), "+001,      1");
  EXPECT_EQ(x(), 7);
}

} // namespace
