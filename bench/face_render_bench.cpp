// The face: its first frame as the program starts, loading its pictures at a
// scale, painting it whole at the largest scale, and the LCD line.
#include "engine/calculator_state.h"
#include "face/calc_container.h"
#include "face/face_fixture.h"
#include "face/resources.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr double kStartScale = 0.3; // the scale of a first start

int threadCount() {
  return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The process's peak resident memory so far (VmHWM), in KiB.
double peakKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').value(0).toDouble();
  return 0;
}

QImage render(CalcContainer& face) {
  QImage target(face.size(), QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&target);
  face.render(&painter);
  return target;
}

// The face's part of a first start: every picture read from its file and
// decoded for the start scale, the display line rendered, the face painted.
// Counters: the threads it started (none) and how far its pictures raised
// the process's peak memory (it runs first, before the larger scales; the
// face is painted once without pictures before, so that fonts and widgets
// are not counted).
void BM_FirstFaceFrame(benchmark::State& state) {
  static const int threadsBefore = threadCount();
  static const double peakBefore = [] {
    QTemporaryDir empty;
    CalcContainer& face = PrepareFace(kStartScale);
    Resources::SetResourceFolder(empty.path());
    render(face);
    return peakKiB();
  }();
  CalcContainer& face = PrepareFace(kStartScale);
  for (auto _ : state) {
    Resources::SetResourceFolder(BuiltResourceFolder()); // forgets every picture read
    face.DspNumber(Calculator::dspLine);
    benchmark::DoNotOptimize(render(face));
  }
  state.counters["threads_started"] = threadCount() - threadsBefore;
  state.counters["picture_peak_KiB"] = peakKiB() - peakBefore;
}
BENCHMARK(BM_FirstFaceFrame)->Unit(benchmark::kMillisecond);

// The keyboard and the frame read and decoded for a scale (in hundredths),
// as a change of size asks for them.
void BM_LoadPicturesAtScale(benchmark::State& state) {
  CalcContainer& face = PrepareFace(static_cast<double>(state.range(0)) / 100);
  for (auto _ : state) {
    Resources::SetResourceFolder(BuiltResourceFolder());
    benchmark::DoNotOptimize(Resources::KxCxN().scaled(face.kbdNormal().size()));
    benchmark::DoNotOptimize(Resources::DspFrm().decode(face.backFrame().size()));
  }
}
BENCHMARK(BM_LoadPicturesAtScale)->Arg(25)->Arg(30)->Arg(50)->Arg(75)->Arg(100)->Unit(benchmark::kMillisecond);

// Painting the whole face at the largest scale with its pictures loaded.
void BM_PaintFace(benchmark::State& state) {
  CalcContainer& face = PrepareFace(1.0);
  QImage target(face.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&target);
    face.render(&painter);
  }
}
BENCHMARK(BM_PaintFace)->Unit(benchmark::kMillisecond);

void BM_DspNumber(benchmark::State& state) {
  CalcContainer& face = PrepareFace(1.0);
  for (auto _ : state)
    face.DspNumber("-1,234,567.89");
}
BENCHMARK(BM_DspNumber)->Unit(benchmark::kMicrosecond);

void BM_PaintDisplay(benchmark::State& state) {
  CalcContainer& face = PrepareFace(1.0);
  face.DspNumber("-1,234,567.89");
  QImage target(face.Display().size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&target);
    face.Display().render(&painter);
  }
}
BENCHMARK(BM_PaintDisplay)->Unit(benchmark::kMicrosecond);

} // namespace
