#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/memory_file_text.h"
#include "engine/memory_text.h"
#include "engine/program_run.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

#include <algorithm>

namespace {

using Calculator::PrgLst;

// A run keeps each line in the form it was first run in; every change of
// program memory afterwards must reach the next run. Lines 1..3 start as the
// digit keys 1 2 3, so the number a run keys in shows the lines it ran.
struct MemoryChange {
  const char* name;
  // Alters program memory between the two runs.
  void (*change)();
  double keyed; // X after the next run from line 1
};

// Gives each parameterised case its name in test output.
void PrintTo(const MemoryChange& c, std::ostream* os) { *os << c.name; }

// Keys go in as program lines starting at the given pointer. Program mode is then left so that the
// run starts from run mode.
void inProgramMode(std::initializer_list<const char*> keys, std::int64_t pointer) {
  Calculator::bPrgMode = true;
  Calculator::prgLine = pointer;
  for (const char* key : keys)
    PressLine(key);
  Calculator::bPrgMode = false;
}

class CompiledProgram : public EngineTest, public ::testing::WithParamInterface<MemoryChange> {
protected:
  // Runs from line 1 until the run stops, an error stops it or ten lines have run.
  double runFromLineOne() {
    // Ending any open entry and zeroing X makes the run's digits start a fresh number.
    Calculator::EndOfEditing();
    Calculator::Stk[1] = 0;
    Calculator::prgLine = 1;
    Calculator::bPrgRun = true;
    // The ten-step cap ends a run that neither stops nor fails.
    for (int step = 0; step < 10 && Calculator::bPrgRun && !Global_Variables::bError; ++step)
      Calculator::ExecuteCommand();
    return x();
  }
};

TEST_P(CompiledProgram, NextRunExecutesTheNewText) {
  PrgLst[1] = "1";
  PrgLst[2] = "2";
  PrgLst[3] = "3";
  ASSERT_EQ(runFromLineOne(), 123);

  GetParam().change();

  EXPECT_EQ(runFromLineOne(), GetParam().keyed);
}

INSTANTIATE_TEST_SUITE_P(
    ProgramMemory, CompiledProgram,
    ::testing::Values(MemoryChange{"program_entry_overwrites_a_line", [] { inProgramMode({"9"}, 1); }, 193},
                      MemoryChange{"program_mode_backspace_deletes_a_line", [] { inProgramMode({"43|30"}, 2); }, 13},
                      MemoryChange{"clear_program_memory_then_new_lines",
                                   [] {
                                     inProgramMode({"42|33", "4", "5"}, 0);
                                   },
                                   45},
                      MemoryChange{"reset_then_new_lines",
                                   [] {
                                     Calculator::InitMemory(), inProgramMode({"5", "6"}, 0);
                                   },
                                   56},
                      MemoryChange{"direct_edit_of_a_line", [] { PrgLst[2] = "7"; }, 173},
                      MemoryChange{"direct_insert_before_a_line",
                                   [] {
                                     std::move_backward(PrgLst.begin() + 2, PrgLst.end() - 1, PrgLst.end());
                                     PrgLst[2] = "8";
                                   },
                                   1823},
                      MemoryChange{"direct_delete_of_a_line",
                                   [] {
                                     // Lines from 2 onward move up one and the last line is
                                     // emptied: the program 2 3 keys 23.
                                     std::move(PrgLst.begin() + 2, PrgLst.end(), PrgLst.begin() + 1);
                                     PrgLst.back().clear();
                                   },
                                   23},
                      MemoryChange{"memory_text_load", [] { MemoryText::Read(R"({"PRG-002":"6"})"); }, 163},
                      MemoryChange{"memory_file_load",
                                   [] { File_Actions::ApplyMemoryFile(R"({"PRG":{"001":"4","002":"5"}})"); }, 45},
                      MemoryChange{"digit_rewritten_as_a_prefixed_key", [] { PrgLst[2] = "42|4"; }, 3},
                      MemoryChange{"digit_rewritten_as_a_refused_line", [] { PrgLst[2] = "99|1"; }, 1}),
    CaseName());

TEST_F(EngineTest, ARewrittenJumpGoesToItsNewLine) {
  PrgLst[1] = "43|33|003";
  PrgLst[3] = "3";
  PrgLst[5] = "5";
  const auto runFromLineOne = [] {
    Calculator::prgLine = 1;
    Calculator::ExecuteCommand();
    Calculator::ExecuteCommand();
    Calculator::EndOfEditing();
    return Calculator::Stk[1];
  };
  ASSERT_EQ(runFromLineOne(), 3);

  PrgLst[1] = "43|33|005";

  EXPECT_EQ(runFromLineOne(), 5);
  EXPECT_EQ(Calculator::prgLine, 6);
}

} // namespace
