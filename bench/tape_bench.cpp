// The cost of printing on a long tape and of opening a panel that reads one.
#include "engine/global_variables.h"
#include "face/face_fixture.h"
#include "face/resources.h"
#include "tape/paper_data.h"
#include "tape/tape_container.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTapeLines = 100000;

void PrepareColours() {
  Resources::SetResourceFolder(BuiltResourceFolder());
  Global_Variables::tapeBackColor = {150, 150, 150};
  Global_Variables::dspColor = {210, 230, 180};
}

// 100,000 lines printed one by one on a shown panel, then scrolled into view.
void BM_Print100000Lines(benchmark::State& state) {
  PrepareColours();
  for (auto _ : state) {
    TapeContainer tape;
    tape.resize(250, 1400);
    tape.show();
    for (int i = 0; i < kTapeLines; ++i)
      tape.PrintKey(QStringLiteral("[ + ] ="), QStringLiteral(" 15.00"));
    QApplication::processEvents();
  }
}
BENCHMARK(BM_Print100000Lines)->Unit(benchmark::kMillisecond);

// One more line, as one key press prints it, on a tape that already holds
// state.range(0) lines.
void BM_PrintOneLineOnTape(benchmark::State& state) {
  PrepareColours();
  TapeContainer tape;
  tape.resize(250, 1400);
  tape.show();
  for (int i = 0; i < state.range(0); ++i)
    tape.PrintKey(QStringLiteral("[ + ] ="), QStringLiteral(" 15.00"));
  for (auto _ : state) {
    tape.PrintKey(QStringLiteral("[ + ] ="), QStringLiteral(" 15.00"));
    QApplication::processEvents(); // the scroll to the new line
  }
}
BENCHMARK(BM_PrintOneLineOnTape)->Arg(0)->Arg(kTapeLines)->Unit(benchmark::kMicrosecond);

// Opening a panel on a saved tape of 100,000 lines and drawing it once.
void BM_Open100000Lines(benchmark::State& state) {
  PrepareColours();
  QTemporaryDir folder;
  PaperData::Save(folder.path(),
                  std::vector<TapeLine>(kTapeLines, {QStringLiteral("[ + ] ="), QStringLiteral(" 15.00")}));
  for (auto _ : state) {
    TapeContainer tape;
    tape.resize(250, 1400);
    tape.Event_Open(folder.path());
    tape.show();
    benchmark::DoNotOptimize(tape.grab().toImage());
  }
}
BENCHMARK(BM_Open100000Lines)->Unit(benchmark::kMillisecond);

} // namespace
