// The cost of painting the whole face and of rendering a display line, at
// full scale.
#include "engine/calculator_state.h"
#include "face/calc_container.h"
#include "face/face_fixture.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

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
