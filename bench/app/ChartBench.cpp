// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a million points: the chart view shown and painted with the points thinned per pixel
// (what the Chart page does) beside the same chart given every point (what Qt Charts does alone).
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QtCharts/QChart>
#include <benchmark/benchmark.h>
#include <cmath>

#include "chart/ChartDecimation.h"
#include "chart/ChartPlot.h"
#include "chart/ChartView.h"

namespace {

vorn::ChartData MillionPoints(vorn::ChartKind Kind) {
    vorn::ChartData data;
    data.kind = Kind;
    vorn::ChartSeries series{"y", {}};
    series.points.reserve(1000000);
    for (int i = 0; i < 1000000; ++i) {
        const double x = i * 1e-3;
        series.points.push_back({x, std::sin(x) * x + std::sin(i * 0.7) * 20});
    }
    data.series.push_back(std::move(series));
    return data;
}

// From the data to the painted view: the series filled for the plot's pixels, then one paint.
void DrawMillion(benchmark::State& State, vorn::ChartKind Kind, bool EveryPoint) {
    TChartView view(nullptr);
    view.resize(800, 500);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) State.SkipWithError("not exposed");
    const vorn::ChartData data = MillionPoints(Kind);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : State) {
        view.Plot().SetData(data);
        QApplication::processEvents();
        view.Plot().Redraw(EveryPoint);
        QPainter painter(&image);
        view.render(&painter);
    }
    State.counters["points/s"] = benchmark::Counter(1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DrawMillionLineDecimated(benchmark::State& State) { DrawMillion(State, vorn::ChartKind::Line, false); }
void BM_DrawMillionLineEveryPoint(benchmark::State& State) { DrawMillion(State, vorn::ChartKind::Line, true); }
void BM_DrawMillionScatterDecimated(benchmark::State& State) { DrawMillion(State, vorn::ChartKind::Scatter, false); }
void BM_DrawMillionScatterEveryPoint(benchmark::State& State) { DrawMillion(State, vorn::ChartKind::Scatter, true); }
BENCHMARK(BM_DrawMillionLineDecimated)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawMillionLineEveryPoint)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawMillionScatterDecimated)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawMillionScatterEveryPoint)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// The thinning alone, for one redraw after a zoom.
void BM_DecimateMillionLine(benchmark::State& State) {
    const vorn::ChartData data = MillionPoints(vorn::ChartKind::Line);
    const vorn::ChartViewport view{0, 1000, -1100, 1100, 760, 440};
    for (auto _ : State) benchmark::DoNotOptimize(vorn::DecimateLine(data.series[0].points, view));
}
BENCHMARK(BM_DecimateMillionLine)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
