/*
 * Checks how ExecuteCommand runs the program line at prgLine. The ExecuteLine cases store one line
 * at 5 and check where the pointer lands and whether the line is refused with an error that names
 * the line and quotes its key code. Further tests cover empty lines and pointers outside memory,
 * GTO 000, the X≤Y? and X=0? tests that run or skip the next line, GTO and PSE keyed at the
 * keyboard, and R/S starting a run. Each test drives the EngineTest fixture and reads what its
 * recording services caught, such as the printed tape.
 */
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/program_run.h"
#include "engine/settings_vars.h"
#include "support/engine_fixture.h"

#include <array>
#include <cstdint>
#include <string>

namespace {

using Calculator::prgLine;
using Calculator::PrgLst;
using Calculator::Stk;
using Calculator::StoReg;

// One stored line and the outcome expected after ExecuteCommand runs it.
struct LineCase {
  const char* name;
  const char* line;
  // The pointer is absolute: 6 means the line was passed over, 5 means it stayed, and any other
  // value is a jump target.
  std::int64_t pointerAfter; // the line stands at 5
  // When true, bError must be set and no register may change.
  bool refused;
};

// Lets gtest report a failing parameter by its case name rather than its raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ExecuteLine : public EngineTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ExecuteLine, RunsOrRefusesTheLine) {
  const auto& c = GetParam();
  // Distinct stack values, so a refused line that touched any register would show.
  Stk = {9, 1, 2, 3, 4};
  StoReg[3] = 7;
  // A stale title that a refused line must replace with its own line-numbered title.
  Global_Variables::errTitle = "an older error";
  PrgLst[5] = c.line;
  prgLine = 5;
  // Marks a running program; a refused line leaves this set, since stopping the run is left to the
  // tick.
  Calculator::bPrgRun = true;

  Calculator::ExecuteCommand();

  EXPECT_EQ(prgLine, c.pointerAfter);
  EXPECT_EQ(Global_Variables::bError, c.refused);
  if (c.refused) {
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: Program line 005");
    // The line is quoted verbatim, so "4 2" gives Invalid key code '4 2'.
    EXPECT_EQ(Global_Variables::errText, std::string("Invalid key code '") + c.line + "'");
    EXPECT_EQ(Stk, (decltype(Stk){9, 1, 2, 3, 4})) << "a refused line changes no register";
    EXPECT_EQ(StoReg[3], 7);
    EXPECT_TRUE(Calculator::bPrgRun) << "the tick stops the run on the error";
  }
}

// The last field is the argument: "43|33|012" jumps to 12 and "43|33|7" to 7, so no zero padding
// is needed. "44|10" is run but "45|10" is refused. Known keys that are refused pass the pointer
// to 6, while text that parses to no key leaves it on 5.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExecuteLine,
    ::testing::Values(
        LineCase{"enter", "36", 6, false}, LineCase{"fix_digit", "42|3", 6, false},
        LineCase{"sci_as_stored_by_program_entry", "42|48", 6, false}, LineCase{"gto", "43|33|012", 12, false},
        LineCase{"gto_short_number", "43|33|7", 7, false}, LineCase{"run_stop_line", "31", 6, false},
        LineCase{"recall_g_digit_as_keyed", "45|43|3", 6, false}, LineCase{"store_register_ten", "44|10", 6, false},
        LineCase{"recall_register_ten", "45|10", 6, true},
        // Refused, but a known key: the pointer passes over the line.
        LineCase{"sst", "32", 6, true}, LineCase{"on", "41", 6, true}, LineCase{"f_alone", "42", 6, true},
        LineCase{"g_alone", "43", 6, true}, LineCase{"mem", "43|9", 6, true}, LineCase{"undo", "43|10", 6, true},
        LineCase{"gto_without_number", "43|33", 6, true}, LineCase{"clear_prefix", "42|36", 6, true},
        LineCase{"two_digit_value_unlisted", "99", 6, true},
        // Refused, and the pointer stays on the line.
        LineCase{"unknown_prefix", "99|1", 5, true}, LineCase{"unknown_three_field_key", "12|34|5", 5, true},
        LineCase{"four_fields", "43|33|001|2", 5, true}, LineCase{"gto_dot_is_keyboard_only", "43|33|48|012", 5, true},
        LineCase{"letters", "abc", 5, true}, LineCase{"negative_register", "44|48|-3", 5, true},
        LineCase{"gto_past_memory", "43|33|1200", 5, true}, LineCase{"plus_sign", "+5", 5, true},
        LineCase{"trailing_bar", "1|", 5, true}, LineCase{"lone_bar", "|", 5, true},
        LineCase{"huge_number", "99999999999999999999", 5, true}, LineCase{"inner_blank", "4 2", 5, true},
        LineCase{"leading_blank", " 36", 5, true}, LineCase{"fraction", "43|33|1.5", 5, true}));

// "42|4" sets four decimals and "42|48" sets SCI, and two calls move the pointer from 1 to 3 even
// with no run marked.
TEST_F(EngineTest, ProgramLineRunsItsKeyWithTheLastFieldAsArgument) {
  PrgLst[1] = "42|4";
  PrgLst[2] = "42|48";
  prgLine = 1;
  Calculator::ExecuteCommand();
  EXPECT_EQ(Settings_Vars::nDecs, 4);
  Calculator::ExecuteCommand();
  EXPECT_EQ(Settings_Vars::fixMode, "SCI");
  EXPECT_EQ(prgLine, 3);
}

TEST_F(EngineTest, EmptyLineOrPointerOutsideMemoryEndsTheRunAtLineZero) {
  for (const std::int64_t pointer : {std::int64_t{4}, std::int64_t{-1}, std::int64_t{1000}}) {
    prgLine = pointer;
    Calculator::bPrgRun = true;
    Calculator::ExecuteCommand();
    EXPECT_FALSE(Calculator::bPrgRun) << pointer;
    EXPECT_EQ(prgLine, 0) << pointer;
    EXPECT_FALSE(Global_Variables::bError) << pointer;
  }
}

TEST_F(EngineTest, GtoZeroLineEndsTheRun) {
  PrgLst[3] = "43|33|000";
  prgLine = 3;
  Calculator::bPrgRun = true;
  Calculator::ExecuteCommand();
  EXPECT_FALSE(Calculator::bPrgRun);
  EXPECT_EQ(prgLine, 0);
}

// x and y go into Stk[1] and Stk[2]; from 10, a pointer of 11 means the next line runs and 12
// means it is skipped.
struct TestCase {
  const char* name;
  const char* key;
  double x, y;
  std::int64_t pointerAfter; // from 10
  const char* keystroke;
  const char* answer;
};

void PrintTo(const TestCase& c, std::ostream* os) { *os << c.name; }

class ConditionalTest : public EngineTest, public ::testing::WithParamInterface<TestCase> {};

TEST_P(ConditionalTest, RunsOrSkipsTheNextLine) {
  const auto& c = GetParam();
  // Printing on, so the tape records the test and its YES or NO.
  Global_Variables::bPrint = true;
  Stk[1] = c.x;
  Stk[2] = c.y;
  prgLine = 10;
  press(c.key);
  EXPECT_EQ(prgLine, c.pointerAfter);
  ASSERT_EQ(services.tape.size(), 1u);
  EXPECT_EQ(services.tape[0], (RecordingServices::TapeLine{c.keystroke, c.answer}));
}

// For example, "greater" has X=5 and Y=3, so X≤Y? fails, the answer is NO and the pointer skips to
// 12. -0.0 counts as zero, but 1e-300 does not.
INSTANTIATE_TEST_SUITE_P(Tests, ConditionalTest,
                         ::testing::Values(TestCase{"less", "43|34", 3, 5, 11, "[ X ≤ Y? ] =", "YES"},
                                           TestCase{"equal", "43|34", 5, 5, 11, "[ X ≤ Y? ] =", "YES"},
                                           TestCase{"greater", "43|34", 5, 3, 12, "[ X ≤ Y? ] =", "NO"},
                                           TestCase{"zero", "43|35", 0, 1, 11, "[ X = 0? ] =", "YES"},
                                           TestCase{"negative_zero", "43|35", -0.0, 1, 11, "[ X = 0? ] =", "YES"},
                                           TestCase{"tiny", "43|35", 1e-300, 0, 12, "[ X = 0? ] =", "NO"}));

// Keying 4 and then X=0? first prints the entry " 4.00" at two decimals, and bEdit shows the entry
// was closed.
TEST_F(EngineTest, TestPrintsTheKeyedNumberFirstAndEndsTheEntry) {
  Global_Variables::bPrint = true;
  press({"4", "43|35"});
  ASSERT_EQ(services.tape.size(), 2u);
  EXPECT_EQ(services.tape[0], (RecordingServices::TapeLine{"", " 4.00"}));
  EXPECT_FALSE(Calculator::bEdit);
}

// A "48" field is accepted from the keyboard here, though the same line is refused inside a
// program. The first GTO line prints no answer because the entry of 7 was printed just before it.
TEST_F(EngineTest, GtoFromTheKeyboardMovesThePointer) {
  Global_Variables::bPrint = true;
  press({"7", "43|33|005"});
  EXPECT_EQ(prgLine, 5);
  EXPECT_FALSE(Calculator::bEdit);
  press("43|33|48|012");
  EXPECT_EQ(prgLine, 12);
  const std::vector<RecordingServices::TapeLine> expected{{"", " 7.00"}, {"[ GTO ] 005", ""}, {"[ GTO ] 012", " 7.00"}};
  EXPECT_EQ(services.tape, expected);
}

// PSE at the keyboard sets no pause and prints nothing.
TEST_F(EngineTest, PseFromTheKeyboardOnlyEndsTheEntry) {
  Global_Variables::bPrint = true;
  press({"5", "43|31"});
  EXPECT_FALSE(Calculator::bEdit);
  EXPECT_FALSE(Calculator::bPause);
  EXPECT_TRUE(services.tape.empty());
}

// Key31 starts the run at the current pointer without moving it, draws the running banner, starts
// the run timer once and prints the RUN line.
TEST_F(EngineTest, RunStopStartsARunAtThePointer) {
  Global_Variables::bPrint = true;
  prgLine = 7;
  Calculator::Key31();
  EXPECT_TRUE(Calculator::bPrgRun);
  EXPECT_EQ(prgLine, 7);
  EXPECT_EQ(services.drawn, std::vector<std::string>{"  RUNNIN9  "});
  EXPECT_EQ(services.runTimerStarts, 1);
  EXPECT_EQ(services.tape, (std::vector<RecordingServices::TapeLine>{{"[ R/S ]->RUN", ""}}));
}

} // namespace
