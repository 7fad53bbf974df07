// The cost of printing on a long tape, of opening a panel on a saved tape and
// of quitting with it.
#include "engine/global_variables.h"
#include "face/face_fixture.h"
#include "face/resources.h"
#include "tape/paper_data.h"
#include "tape/tape_container.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

namespace {

constexpr int kTapeLines = 100000;
constexpr int kLongTapeLines = 1000000;

void PrepareColours() {
  Resources::SetResourceFolder(BuiltResourceFolder());
  Global_Variables::tapeBackColor = {150, 150, 150};
  Global_Variables::dspColor = {210, 230, 180};
}

// A value of /proc/self/status in MiB ("VmRSS", "VmHWM").
double StatusMiB(const QByteArray& name) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(name + ':'))
      return line.mid(name.size() + 1).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
}

// A saved tape of trace lines as a fast program loop prints them.
std::unique_ptr<QTemporaryDir> SavedTape(int lines) {
  auto folder = std::make_unique<QTemporaryDir>();
  TapeLines tape;
  for (int i = 0; i < lines; ++i)
    tape.append({QStringLiteral("[ + ] ="), QStringLiteral(" %1.00").arg(i)});
  PaperData::Save(folder->path(), tape);
  return folder;
}

// A panel open on a saved tape and drawn once, as the start does.
void OpenAndDraw(TapeContainer& tape, const QString& folder) {
  tape.resize(250, 1400);
  tape.Event_Open(folder);
  tape.show();
  benchmark::DoNotOptimize(tape.grab().toImage());
}

// Opening the panel on a saved tape, as the start does. Counters: the memory
// an open tape holds, measured once more after the timed runs with freed
// memory given back first, and the process's peak so far.
void BM_OpenTape(benchmark::State& state) {
  PrepareColours();
  const auto folder = SavedTape(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TapeContainer tape;
    OpenAndDraw(tape, folder->path());
    state.PauseTiming();
    tape.setMessageBox([](const QString&) {});
    tape.Event_Close();
    state.ResumeTiming();
  }
  malloc_trim(0);
  const double before = StatusMiB("VmRSS");
  TapeContainer tape;
  OpenAndDraw(tape, folder->path());
  malloc_trim(0);
  state.counters["held_MiB"] = StatusMiB("VmRSS") - before;
  state.counters["peak_MiB"] = StatusMiB("VmHWM");
}

// Quitting with a long tape: saving it and closing the panel.
void BM_QuitWithTape(benchmark::State& state) {
  PrepareColours();
  const auto folder = SavedTape(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto tape = std::make_unique<TapeContainer>();
    tape->resize(250, 1400);
    tape->Event_Open(folder->path());
    tape->show();
    QApplication::processEvents();
    state.ResumeTiming();
    tape->Event_Close();
    tape.reset();
  }
}

// The long-tape figures run first, so that the peak memory is theirs.
BENCHMARK(BM_OpenTape)->Arg(kLongTapeLines)->Arg(kTapeLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuitWithTape)->Arg(kLongTapeLines)->Unit(benchmark::kMillisecond);

// A long tape printed line by line, as a fast program loop with trace on
// prints it. Counters: the bytes its file takes, and the memory the panel
// holds for it, freed memory given back before each reading.
void BM_PrintLongTape(benchmark::State& state) {
  PrepareColours();
  double held = 0;
  double file = 0;
  for (auto _ : state) {
    state.PauseTiming();
    malloc_trim(0);
    const double before = StatusMiB("VmRSS");
    state.ResumeTiming();
    TapeContainer tape;
    tape.resize(250, 1400);
    tape.show();
    for (int i = 0; i < state.range(0); ++i)
      tape.PrintKey(QStringLiteral("[ + ] ="), QStringLiteral(" 15.00"));
    QApplication::processEvents();
    state.PauseTiming();
    malloc_trim(0);
    held = StatusMiB("VmRSS") - before;
    file = static_cast<double>(tape.tape().fileText().size()) / (1024 * 1024);
    state.ResumeTiming();
  }
  state.counters["file_MiB"] = file;
  state.counters["held_MiB"] = held;
}
BENCHMARK(BM_PrintLongTape)->Arg(kLongTapeLines)->Unit(benchmark::kMillisecond);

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

} // namespace
