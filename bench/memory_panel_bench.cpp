// The memory panel's refresh, which runs after every key while the panel is
// shown, with every program line and register in use.
#include "engine/calculator_state.h"
#include "engine/display_colors.h"
#include "engine/global_variables.h"
#include "engine/settings_vars.h"
#include "memory/memory_container.h"
#include "support/key_press.h"

#include <benchmark/benchmark.h>

namespace {

// A panel at its design size over a memory that is full, refreshed once.
class FullMemoryPanel {
public:
  FullMemoryPanel() {
    ResetEngine();
    Global_Variables::bWinMem = true;
    Global_Variables::memBackColor = {70, 70, 70};
    Global_Variables::dspColor = Global_Methods::LcdColor(9);
    for (int line = 1; line < 1000; ++line)
      Calculator::PrgLst[line] = line % 2 ? "42|11" : "44|40|3";
    for (int r = 0; r < 100; ++r)
      Calculator::StoReg[r] = r * 1.5;
    panel.resize(MemoryContainer::kDesignWidth, MemoryContainer::kDesignHeight);
    panel.UpdValues();
  }
  MemoryContainer panel;
};

// The refresh after a key that changed X.
void BM_RefreshAfterKey(benchmark::State& state) {
  FullMemoryPanel full;
  double x = 0;
  for (auto _ : state) {
    Calculator::Stk[1] = ++x;
    full.panel.UpdValues();
  }
}
BENCHMARK(BM_RefreshAfterKey)->Unit(benchmark::kMicrosecond);

// The refresh after a change of mode and of decimals: every program line
// and every register is written anew.
void BM_RefreshEverything(benchmark::State& state) {
  FullMemoryPanel full;
  int round = 0;
  for (auto _ : state) {
    ++round;
    Settings_Vars::bALG = round % 2;
    Settings_Vars::nDecs = round % 2 + 2;
    full.panel.UpdValues();
  }
}
BENCHMARK(BM_RefreshEverything)->Unit(benchmark::kMicrosecond);

} // namespace
