/*
 * Times the cash-flow rate search and the net present value over one long series of stored flows
 * and counts, which both read from Calculator's registers and FinData.
 */
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "finance/cashflow_math.h"
#include "finance/tvm_brain.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

namespace {

// An investment followed by 99 flows, each counted several times: nearly the
// largest series the keys can enter (9,802 discounted periods).
void setLongSeries() {
  if (!Calculator::FinData)
    Calculator::FinData = std::make_unique<TvmBrain>();
  Calculator::StoReg[0] = -250000;
  Calculator::Nj[0] = 1;
  for (std::size_t j = 1; j < 100; ++j) {
    Calculator::StoReg[j] = 400 + 10 * static_cast<double>(j % 7);
    Calculator::Nj[j] = 99;
  }
  // N counts the flows after the investment in register 0, so registers 1 to 99 are used: 1 + 99 ×
  // 99 = 9,802 periods.
  Calculator::FinData->N = 99;
}

void BM_IrrOf99FlowsWithCounts(benchmark::State& state) {
  setLongSeries();
  for (auto _ : state) {
    // Cleared before each search so that the check after the loop reports only the last search's
    // error, with its text.
    Global_Variables::bError = false;
    benchmark::DoNotOptimize(Global_Methods::cfloRateFor(0, 0));
  }
  if (Global_Variables::bError)
    state.SkipWithError(Global_Variables::errText.c_str());
}
BENCHMARK(BM_IrrOf99FlowsWithCounts)->Unit(benchmark::kMillisecond);

void BM_NpvOf99FlowsWithCounts(benchmark::State& state) {
  setLongSeries();
  for (auto _ : state)
    benchmark::DoNotOptimize(Global_Methods::cfloNPV(0.5));
}
BENCHMARK(BM_NpvOf99FlowsWithCounts)->Unit(benchmark::kMicrosecond);

} // namespace
