// SPDX-License-Identifier: GPL-3.0-or-later
// vornc --chart: the chart is drawn by the window's chart plot on Qt's offscreen platform, so it
// needs no display; Qt is started only for this command.
#include "ChartCommand.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QtCharts/QChart>
#include <cstdio>

#include "CheckedOutput.h"
#include "Commands.h"
#include "ConsoleSession.h"
#include "chart/ChartPlot.h"
#include "chart/PrintedValues.h"

namespace vornc {

namespace {

// The picture's size in pixels.
constexpr int kChartWidth = 800;
constexpr int kChartHeight = 500;

// PRINT lines go to stdout as always and are kept for the chart.
class ChartingHost : public ConsoleHost {
public:
    using ConsoleHost::ConsoleHost;
    void InsertOutputLine(std::string_view line) override {
        ConsoleHost::InsertOutputLine(line);
        printed_.Add(line, DecimalSeparator());
        printed_.Add("\r\n", DecimalSeparator());
    }
    const vorn::PrintedValues& Printed() const { return printed_; }

private:
    vorn::PrintedValues printed_;
};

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
        std::fprintf(stderr, "vornc: cannot write the chart %s: %s\n", chartPath.c_str(), error.toLocal8Bit().constData());
        return false;
    }
    return true;
}

}  // namespace

int ChartCommand(const Options& options) {
    std::string text;
    if (!LoadProgram(options.programPath, text)) return kExitUsage;

    TerminalOutput output(false);
    // A program read from stdin leaves no answers there.
    ChartingHost host(output, DecimalSeparatorOf(options), options.programPath != "-");
    ConsoleSession session(host, options.programPath);
    const vorn::RunOutcome outcome = session.interpreter.RunProgram(text);
    const std::string status = outcome.Status();
    if (!Succeeded(status)) host.ReportFailure(outcome);
    FlushOutput();
    // Also a failed or stopped run has its chart: what it printed until then. The status line
    // stays the last line.
    const bool written = WriteChart(host.Printed(), options.report.chartPath);
    std::fprintf(stderr, "status: %s\n", status.c_str());
    if (!written) return kExitUsage;
    return ExitCodeOf(status, host.SyntaxErrors());
}

}  // namespace vornc
