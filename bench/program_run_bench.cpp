#include "engine/calculator_state.h"
#include "engine/program_run.h"
#include "engine/run_timer.h"
#include "engine/settings_vars.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

// A counting loop: X - 1, X = 0?, GTO 000, GTO 001. Four lines take one off X.
void loadCountingLoop() {
  Settings_Vars::InitSettings();
  Settings_Vars::bFast = true;
  Calculator::FinData = std::make_unique<TvmBrain>();
  Calculator::InitMemory();
  const char* program[] = {"1", "30", "43|35", "43|33|000", "43|33|001"};
  for (std::size_t i = 0; i < std::size(program); ++i)
    Calculator::PrgLst[i + 1] = program[i];
  Calculator::Stk[1] = 1e15;
  Calculator::prgLine = 1;
}

// The loop's lines as the fast batch runs them, one ExecuteCommand each.
void BM_ProgramLinesFast(benchmark::State& state) {
  loadCountingLoop();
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

// The loop started by R/S and run in the run timer's fast batches (about
// 20 ms each), with their stop and clock checks, as the face runs it.
void BM_ProgramRunFastBatches(benchmark::State& state) {
  loadCountingLoop();
  Calculator::Key31();
  const double start = Calculator::Stk[1];
  for (auto _ : state)
    Calculator::RunContinuation();
  state.SetItemsProcessed(static_cast<std::int64_t>(4 * (start - Calculator::Stk[1])));
  state.SetLabel("program lines");
  Calculator::bPrgRun = false;
  Calculator::ForgetRunTimers();
}
BENCHMARK(BM_ProgramRunFastBatches)->Unit(benchmark::kMillisecond);

} // namespace
