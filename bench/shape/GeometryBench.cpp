// SPDX-License-Identifier: GPL-3.0-or-later
// The core alone: figure geometry and the paint pipeline against a recording canvas, so the cost of
// the control's own arithmetic is seen apart from the raster work.
#include <benchmark/benchmark.h>

#include "shape/Figures.h"
#include "shape/RecordingCanvas.h"
#include "shape/ShapeControl.h"

namespace {

using namespace vorn;

struct NoRepaints : RepaintTarget {
  void RequestRepaint() override {}
  void RepaintNow() override {}
};

void AllFigures(benchmark::State& state) {
  const PaintBox box = ComputePaintBox(200, 100, 1, kstRectangle);
  for (auto _ : state) {
    for (int value = 0; value < ShapeTypeCount; ++value) {
      benchmark::DoNotOptimize(FigureFor(static_cast<TkwShapeType>(value), box));
    }
  }
}
BENCHMARK(AllFigures);

void RecordedPaint(benchmark::State& state) {
  NoRepaints target;
  ShapeControl control(target);
  control.SetBounds(0, 0, 200, 100);
  control.SetShape(kst2HoleHoriz);
  control.SetGradient(state.range(0) != 0);
  control.SetFillDirection(kgdCircOut);
  for (auto _ : state) {
    RecordingCanvas canvas;
    control.Paint(canvas);
    benchmark::DoNotOptimize(canvas.calls.data());
  }
}
BENCHMARK(RecordedPaint)->Arg(0)->Arg(1);

}  // namespace
