#include "engine/calculator_state.h"
#include "engine/program_run.h"
#include "engine/settings_vars.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A counting loop: X - 1, X = 0?, GTO 000, GTO 001; lines run as the fast
// batch runs them, one ExecuteCommand each.
void BM_ProgramLinesFast(benchmark::State& state) {
  Settings_Vars::InitSettings();
  Settings_Vars::bFast = true;
  Calculator::FinData = std::make_unique<TvmBrain>();
  Calculator::InitMemory();
  const char* program[] = {"1", "30", "43|35", "43|33|000", "43|33|001"};
  for (std::size_t i = 0; i < std::size(program); ++i)
    Calculator::PrgLst[i + 1] = program[i];
  Calculator::Stk[1] = 1e15;
  Calculator::prgLine = 1;
  Calculator::bPrgRun = true;
  for (auto _ : state) {
    Calculator::ExecuteCommand();
    if (Calculator::prgLine == 0)
      Calculator::prgLine = 1;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("program lines");
}
BENCHMARK(BM_ProgramLinesFast);

} // namespace
