#include "engine/global_variables.h"
#include "engine/settings_vars.h"
#include "finance/tvm_brain.h"

#include <benchmark/benchmark.h>

namespace {

// A 30-year monthly loan at 0.5 % per month, payment solved.
TvmBrain Mortgage() {
  TvmBrain brain;
  brain.N = 360;
  brain.xI = 0.5;
  brain.PV = 100000;
  brain.PMT = -599.5505251527569;
  brain.FV = 0;
  return brain;
}

template <void (TvmBrain::*Solve)(), StoredValue TvmBrain::*Reg> void BM_Solve(benchmark::State& state) {
  Settings_Vars::bDecPer = false;
  const TvmBrain original = Mortgage();
  for (auto _ : state) {
    TvmBrain brain = original;
    (brain.*Solve)();
    benchmark::DoNotOptimize(brain.*Reg);
  }
  if (Global_Variables::bError)
    state.SkipWithError("the solve failed");
}

BENCHMARK(BM_Solve<&TvmBrain::CalcI, &TvmBrain::xI>)->Name("TvmSolveRate360Periods");
BENCHMARK(BM_Solve<&TvmBrain::CalcN, &TvmBrain::N>)->Name("TvmSolvePeriods");
BENCHMARK(BM_Solve<&TvmBrain::CalcPV, &TvmBrain::PV>)->Name("TvmSolvePresentValue");
BENCHMARK(BM_Solve<&TvmBrain::CalcPMT, &TvmBrain::PMT>)->Name("TvmSolvePayment");
BENCHMARK(BM_Solve<&TvmBrain::CalcFV, &TvmBrain::FV>)->Name("TvmSolveFutureValue");

// The longest batch f AMORT takes, on the mortgage and on a loan whose balance
// runs away to the top of the double range (50 % a period); the argument is
// the rate in tenths of a percent.
void BM_AmortiseLongestBatch(benchmark::State& state) {
  Settings_Vars::nDecs = 2;
  TvmBrain brain = Mortgage();
  brain.xI = static_cast<double>(state.range(0)) / 10;
  for (auto _ : state) {
    brain.Amort(0, 99999);
    benchmark::DoNotOptimize(brain.xBalance);
  }
}
BENCHMARK(BM_AmortiseLongestBatch)->ArgName("rate_tenths")->Arg(5)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
