// SPDX-License-Identifier: GPL-3.0-or-later
// vornc-chart OUT.png|OUT.svg, the drawing half of vornc --chart: reads the values a run printed,
// one a line with a full stop, from stdin and draws them with the window's chart plot on Qt's
// offscreen platform, so it needs no display. vornc runs it, and so links no Qt of its own.
#include <QApplication>
#include <QGraphicsScene>
#include <QtCharts/QChart>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "chart/ChartPlot.h"
#include "documents/PrintableText.h"
#include "chart/PrintedValues.h"

namespace vornc {

namespace {

// The picture's size in pixels.
constexpr int kChartWidth = 800;
constexpr int kChartHeight = 500;

// Qt's own notes (about the runtime folder, fonts) are not the run's lines.
void IgnoreQtMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

bool WriteChart(const vorn::PrintedValues& printed, const std::string& chartPath) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(IgnoreQtMessage);
    int argc = 1;
    char name[] = "vornc";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    TChartPlot plot;
    plot.SetData(vorn::ChartOfPrinted(printed, vorn::PrintedShape::Series));
    QGraphicsScene scene;
    scene.addItem(plot.Chart());
    plot.Chart()->resize(kChartWidth, kChartHeight);
    // The chart lays itself out when its events come; the ticks and points follow its plot area.
    QApplication::processEvents();
    plot.ResetZoom();
    QApplication::processEvents();
    plot.Redraw();
    QString error;
    if (!plot.WriteImage(QString::fromStdString(chartPath), error)) {
        std::fprintf(stderr, "vornc: cannot write the chart %s: %s\n", vorn::PrintableText(chartPath).c_str(),
                     error.toLocal8Bit().constData());
        return false;
    }
    return true;
}

}  // namespace

}  // namespace vornc

// Exit codes as vornc's: 0 written, 2 not.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: vornc-chart OUT.png|OUT.svg <VALUES\n", stderr);
        return 2;
    }
    const std::string values{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    vorn::PrintedValues printed;
    printed.Add(values, '.');
    return vornc::WriteChart(printed, argv[1]) ? 0 : 2;
}
