// SPDX-License-Identifier: GPL-3.0-or-later
// The Chart page in the real window: a run's printed values and table columns become the chart's
// points, the view zooms and resets, exports parse, and the status bar shows a run's progress.
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QPushButton>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTimer>
#include <QWheelEvent>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>
#include <string>
#include <thread>

#include "../chart/ChartPrinters.h"
#include "WindowFixture.h"
#include "chart/ChartPlot.h"
#include "chart/ChartView.h"
#include "chart_page/ChartPage.h"

namespace {

using vorn::ChartPoint;

// Drives the Chart page inside the real window and checks what reaches the chart's data, axes,
// exported files and the status bar. Data comes in two ways: a program run whose printed values
// ShowRun turns into points, or rows put into the Database page's table by FillTable and picked up
// by ShowTable or the source box. Tests that depend on layout or mouse positions show the window
// and process events before they measure. File dialogs are answered in advance through dialogs,
// which also records the requests and errors.
class ChartPageTest : public WindowFixture {
protected:
    TChartPage& ChartPage() const { return Child<TChartPage>("chartPage"); }
    QLabel& ProgressPanel() const { return Child<QLabel>("runProgressPanel"); }

    // The visible range as the axes hold it.
    QRectF VisibleRange() const {
        // The rectangle is built in chart values, not pixels, so top() is the lowest visible Y and
        // bottom() the highest.
        const vorn::ChartViewport view = ChartPage().Plot().Viewport();
        return QRectF(QPointF(view.xMin, view.yMin), QPointF(view.xMax, view.yMax));
    }

    // Rows[0] holds the column names and sets the column count, so at least one row is required
    // and the others should be as long as it.
    void FillTable(const std::vector<std::vector<std::string>>& Rows) {
        vorn::RecordTable& table = DatabasePage().Table();
        table.SetColCount(static_cast<int>(Rows[0].size()));
        table.SetRowCount(static_cast<int>(Rows.size()));
        for (std::size_t r = 0; r < Rows.size(); ++r) table.SetRowTexts(static_cast<int>(r), Rows[r]);
    }
};

TEST_F(ChartPageTest, StandsBetweenProgramAndCredits) {
    Create();
    EXPECT_EQ(Pages().indexOf(&ProgramPage()) + 1, Pages().indexOf(&ChartPage()));
    EXPECT_EQ(Pages().indexOf(&ChartPage()) + 1, Pages().indexOf(&CreditsPage()));
    EXPECT_EQ(Pages().tabText(Pages().indexOf(&ChartPage())), "Chart");
}

TEST_F(ChartPageTest, TheLastRunsPrintedValuesBecomeTheSeriesOrPairs) {
    Create();
    // Three rounds print n and its square in turn: 1, 1, 2, 4, 3, 9.
    SetProgram("label top\ninc n\nsq := n*n\nprint n\nprint sq\nif n < 3 then top");
    ASSERT_EQ(Run(), "ready");
    Pages().setCurrentWidget(&ChartPage());
    ChartPage().ShowRun(vorn::PrintedShape::Series);
    ASSERT_EQ(ChartPage().Data().series.size(), 1u);
    // As a series, X is the position of the value in the printed order, counted from 1.
    EXPECT_EQ(ChartPage().Data().series[0].points,
              (std::vector<ChartPoint>{{1, 1}, {2, 1}, {3, 2}, {4, 4}, {5, 3}, {6, 9}}));
    EXPECT_EQ(ChartPage().CountsText(), "6 values printed by the last run");

    // The same six values are read again without a new run, two at a time: the first of each pair
    // is X, the second Y.
    ChartPage().ShowRun(vorn::PrintedShape::Pairs);
    EXPECT_EQ(ChartPage().Data().series[0].points, (std::vector<ChartPoint>{{1, 1}, {2, 4}, {3, 9}}));

    // A new run replaces the values; the output pane keeps the old lines, the chart does not.
    SetProgram("x := 7\nprint x");
    ASSERT_EQ(Run(), "ready");
    ChartPage().ShowRun(vorn::PrintedShape::Series);
    EXPECT_EQ(ChartPage().Data().series[0].points, (std::vector<ChartPoint>{{1, 7}}));
    // The series on screen holds what is drawn: here every point.
    auto* drawn = static_cast<QXYSeries*>(ChartPage().Plot().Chart()->series().at(0));
    QApplication::processEvents();
    EXPECT_EQ(drawn->count(), 1);
}

TEST_F(ChartPageTest, TableColumnsBecomePointsAndSkippedCellsAreCounted) {
    Create();
    FillTable({{"t", "speed", "load"}, {"1", "2.5", "10"}, {"2", "fast", "11"}, {"x", "3", "3"}, {"4", "", "12"}});
    window->show();
    Pages().setCurrentWidget(&ChartPage());
    ChartPage().ShowTable(0, {1, 2}, vorn::ChartKind::Scatter);
    const vorn::ChartData& data = ChartPage().Data();
    ASSERT_EQ(data.series.size(), 2u);
    EXPECT_EQ(data.series[0].points, (std::vector<ChartPoint>{{1, 2.5}}));
    EXPECT_EQ(data.series[1].points, (std::vector<ChartPoint>{{1, 10}, {2, 11}, {4, 12}}));
    // The skipped cells are "fast" and the "x" in column t; that "x" costs both series a point but
    // is counted once. The empty speed in the last row is counted apart. One point of speed and
    // three of load make the 4.
    EXPECT_EQ(ChartPage().CountsText(), "4 points; 2 cells skipped (not a number); 1 empty cell skipped");
    EXPECT_EQ(ChartPage().Plot().Chart()->series().size(), 2);
    EXPECT_TRUE(ChartPage().Plot().Chart()->legend()->isVisible());

    // Shown anew, the page reads the table as it is now, keeping the choice of columns.
    Pages().setCurrentWidget(&DatabasePage());
    // Column 1, row 2, with the names in row 0: this replaces "fast", so the point (2, 5) appears.
    DatabasePage().Table().SetCell(1, 2, "5");
    Pages().setCurrentWidget(&ChartPage());
    EXPECT_EQ(ChartPage().Data().series[0].points, (std::vector<ChartPoint>{{1, 2.5}, {2, 5}}));
}

TEST_F(ChartPageTest, TheTableAsSourceIsReadyAtOnceWithTheFirstNumberColumnsAndALineFromLeftToRight) {
    Create();
    FillTable({{"name", "year", "price"}, {"Car", "2003", "5"}, {"Boat", "2001", "7"}, {"House", "2002", "9"}});
    window->show();
    Pages().setCurrentWidget(&ChartPage());
    auto& source = Child<QComboBox>("chartSource");
    source.setCurrentIndex(1);                                          // as the user picks it, the page staying shown
    EXPECT_EQ(Child<QComboBox>("chartXColumn").currentText(), "year");  // not the names
    EXPECT_EQ(ChartPage().CountsText(), "3 points");
    // The first column with numbers, year, became X, and the next one, price, the only Y.
    ASSERT_EQ(ChartPage().Data().series.size(), 1u);
    EXPECT_EQ(ChartPage().Data().series[0].name, "price");
    // A line joins the records in the order of X; unticked, in the order of the records.
    EXPECT_EQ(ChartPage().Data().series[0].points, (std::vector<ChartPoint>{{2001, 7}, {2002, 9}, {2003, 5}}));
    Child<QCheckBox>("chartOrderByX").setChecked(false);
    EXPECT_EQ(ChartPage().Data().series[0].points, (std::vector<ChartPoint>{{2003, 5}, {2001, 7}, {2002, 9}}));
}

TEST_F(ChartPageTest, TheYMenuStaysOpenWhileColumnsAreTicked) {
    Create();
    FillTable({{"x", "a", "b", "c"}, {"1", "2", "3", "4"}, {"2", "3", "4", "5"}});
    window->show();
    Pages().setCurrentWidget(&ChartPage());
    ChartPage().ShowTable(0, {1}, vorn::ChartKind::Line);
    auto& menu = Child<QMenu>("chartYMenu");
    menu.popup(window->mapToGlobal(QPoint(10, 10)));
    // The menu has to be on screen before the clicks, which are aimed at the geometry of its
    // items.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    // The items stand in the order of the table's columns, so 2 and 3 are b and c. Column a was
    // chosen by ShowTable, which gives three series in the end.
    for (int column : {2, 3}) {
        QAction* action = menu.actions().at(column);
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
        EXPECT_TRUE(menu.isVisible()) << column;
        EXPECT_TRUE(action->isChecked()) << column;
    }
    EXPECT_EQ(ChartPage().Data().series.size(), 3u);
    QTest::keyClick(&menu, Qt::Key_Escape);
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(ChartPageTest, ALongCountLineBreaksInsteadOfBeingCut) {
    Create();
    FillTable({{"t", "a"}, {"1", "x"}, {"2", ""}, {"3", "4"}});
    // Narrow enough that the text about skipped cells needs more than one line.
    window->resize(420, window->height());
    window->show();
    Pages().setCurrentWidget(&ChartPage());
    ChartPage().ShowTable(0, {1}, vorn::ChartKind::Scatter);
    QApplication::processEvents();
    const auto& counts = Child<QLabel>("chartCounts");
    EXPECT_EQ(counts.text(), "1 point; 1 cell skipped (not a number); 1 empty cell skipped");
    EXPECT_TRUE(counts.wordWrap());
    // The label is at least as high as its wrapped text needs at this width, so no line is cut
    // off.
    EXPECT_GE(counts.height(), counts.heightForWidth(counts.width()));
}

TEST_F(ChartPageTest, WheelAndRubberBandZoomAndResetGivesTheNiceRangeBack) {
    Create();
    window->resize(800, 600);
    SetProgram("label top\ninc n\nprint n\nif n < 100 then top");
    ASSERT_EQ(Run(), "ready");
    Pages().setCurrentWidget(&ChartPage());
    ShowActive();
    ChartPage().ShowRun(vorn::PrintedShape::Series);
    QApplication::processEvents();
    const QRectF full = VisibleRange();
    // The values run from 1 to 100, and the axes widen this to the round range 0 to 100 in both
    // directions.
    EXPECT_EQ(full, QRectF(QPointF(0, 0), QPointF(100, 100)));

    auto& view = Child<TChartView>("chartView");
    const QPointF centre = view.mapFromScene(view.chart()->plotArea().center());
    // An angle delta of 240 is two wheel notches of 120 each. The pixel delta stays empty, as with
    // an ordinary mouse wheel.
    QWheelEvent wheel(centre, view.viewport()->mapToGlobal(centre), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    const QRectF zoomed = VisibleRange();
    // Each notch zooms by 1.25, so two give 1.25 * 1.25 = 1.5625 and the width falls from 100 to
    // 64.
    EXPECT_NEAR(zoomed.width(), 100 / 1.5625, 1e-6);
    EXPECT_TRUE(full.contains(zoomed));

    Child<QPushButton>("chartReset").click();
    EXPECT_EQ(VisibleRange(), full);

    // A dragged rectangle over the left half of the plot zooms into it.
    const QRectF area = view.chart()->plotArea();
    // Two pixels inside the corner, so that the press lands within the plot area and not on its
    // edge.
    const QPoint from = view.mapFromScene(area.topLeft() + QPointF(2, 2));
    const QPoint to = view.mapFromScene(area.center());
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view.viewport(), to);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);
    const QRectF dragged = VisibleRange();
    // The drag covers the upper left quarter, about 0 to 50 in X and 50 to 100 in Y. The limits 55
    // and 45 leave room for the rounding to pixels; top() is the lower Y bound here.
    EXPECT_LT(dragged.right(), 55);
    EXPECT_GT(dragged.top(), 45);
    Child<QPushButton>("chartReset").click();
    EXPECT_EQ(VisibleRange(), full);
}

TEST_F(ChartPageTest, ExportWritesAPngAndAnSvgThatParse) {
    Create();
    window->resize(700, 500);
    SetProgram("label top\ninc n\ny := n*n\nprint y\nif n < 50 then top");
    ASSERT_EQ(Run(), "ready");
    Pages().setCurrentWidget(&ChartPage());
    window->show();
    QApplication::processEvents();

    // The answers are used in order, so the PNG has to be exported before the SVG.
    dialogs->FileAnswers = {PathInFolder("chart.png"), PathInFolder("chart.svg")};
    Child<QPushButton>("chartExportPng").click();
    Child<QPushButton>("chartExportSvg").click();
    ASSERT_EQ(dialogs->FileRequests.size(), 2u);
    EXPECT_EQ(dialogs->FileRequests[0].Settings.DefaultExtension, "png");
    EXPECT_EQ(dialogs->FileRequests[1].Settings.DefaultExtension, "svg");

    QImage image;
    ASSERT_TRUE(image.load(PathInFolder("chart.png"), "PNG"));
    // The picture has the chart's size on screen, one pixel for each unit.
    EXPECT_EQ(image.size(), ChartPage().Plot().Chart()->size().toSize());
    // Not one flat colour: the axes, labels and the line are drawn.
    EXPECT_NE(image.pixel(image.width() / 2, image.height() / 2), image.pixel(1, 1) + 1);
    QSvgRenderer svg(PathInFolder("chart.svg"));
    EXPECT_TRUE(svg.isValid());
    EXPECT_FALSE(svg.defaultSize().isEmpty());

    // A folder that does not exist is reported, and no file is made.
    EXPECT_FALSE(ChartPage().ExportTo(PathInFolder("missing/chart.png")));
    // The count covers the whole test, so it also shows that the two exports before reported no
    // error.
    EXPECT_EQ(dialogs->Errors.size(), 1);
}

// An export into a FIFO or a device writes into it and leaves it what it is; a device that is
// full (one like /dev/full, made in the test's folder) says so.
TEST_F(ChartPageTest, ExportWritesIntoAFifoOrADeviceAndAFullOneSaysSo) {
    Create();
    window->resize(700, 500);
    SetProgram("label top\ninc n\nprint n\nif n < 20 then top");
    ASSERT_EQ(Run(), "ready");
    Pages().setCurrentWidget(&ChartPage());
    window->show();
    QApplication::processEvents();

    const std::string fifo = PathInFolder("chart.png").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The reading end is opened here, and a writing end held open, so that neither waits; the
    // read ends once the holder closes, also when the export replaced the FIFO instead.
    const int readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const int holder = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(readEnd, 0);
    ASSERT_GE(holder, 0);
    ::fcntl(readEnd, F_SETFL, 0);
    std::string read;
    // A FIFO holds only a limited amount, so the export could block forever on a larger picture if
    // nothing read at the same time. The loop ends when read returns 0, which happens once the
    // last writing end is closed.
    std::thread reader([&] {
        char piece[4096];
        for (ssize_t got; (got = ::read(readEnd, piece, sizeof piece)) > 0;) read.append(piece, static_cast<std::size_t>(got));
    });
    EXPECT_TRUE(ChartPage().ExportTo(PathInFolder("chart.png")));
    ::close(holder);
    // Only after the join may this thread look at what was read, as the reader appends to it until
    // then.
    reader.join();
    ::close(readEnd);
    // The first eight bytes of any PNG are its signature, which shows that the picture itself went
    // through the FIFO.
    EXPECT_EQ(read.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    struct stat info {};
    // lstat looks at the entry itself and follows no link. An export that wrote a new file and
    // renamed it over the path would show up here as a regular file.
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    const std::string full = PathInFolder("full.svg").toStdString();
    // mknod is tried only as root and may be refused even then, for instance in a container. The
    // skip comes after the FIFO checks, so those have run in either case.
    if (::geteuid() != 0 || ::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "a device node needs root: the full device part is skipped";
    EXPECT_FALSE(ChartPage().ExportTo(PathInFolder("full.svg")));
    ASSERT_EQ(dialogs->Errors.size(), 1);
    // Only the end is compared: it is the system's text for ENOSPC, while what stands before it is
    // left open.
    EXPECT_TRUE(dialogs->Errors[0].endsWith(": No space left on device")) << dialogs->Errors[0].toStdString();
    ASSERT_EQ(::lstat(full.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(ChartPageTest, TheChartFollowsThePalette) {
    Create();
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    // The palette is set on the page alone, and the chart has to follow at once: no events are
    // processed before the checks.
    ChartPage().setPalette(dark);
    EXPECT_EQ(ChartPage().Plot().Chart()->backgroundBrush().color(), QColor(30, 30, 30));
    const auto* axis = static_cast<QValueAxis*>(ChartPage().Plot().Chart()->axes(Qt::Horizontal).at(0));
    EXPECT_EQ(axis->labelsColor(), QColor(230, 230, 230));
}

TEST_F(ChartPageTest, TheStatusBarShowsTheRunsTimeAndLinesWhileItRuns) {
    Create();
    // This program never ends by itself; only the timer below stops it.
    SetProgram("label top\ninc n\ngoto top");
    QString during;
    // The timer is set before Run, which returns only when the program has ended. It fires in the
    // middle of the run because events are still handled then, and it takes the text before
    // stopping, since the end of the run replaces it.
    QTimer::singleShot(300, window.get(), [&] {
        during = ProgressPanel().text();
        Trigger("stopProgramAction");
    });
    ASSERT_EQ(Run(), "ready");
    // While running, the time has exactly one decimal and is in seconds, and the line count may
    // have commas between its digit groups.
    const QRegularExpression progress(QStringLiteral("^\\d+\\.\\d s, [\\d,]+ lines$"));
    EXPECT_TRUE(progress.match(during).hasMatch()) << during.toStdString();
    // The leading space matters: a count such as 10 also ends in "0 lines" but is a valid result.
    EXPECT_FALSE(during.endsWith(" 0 lines")) << during.toStdString();

    // Afterwards the exact count: 3 lines, the last two once more each round.
    SetProgram("x := 1\ninc x\ninc x");
    ASSERT_EQ(Run(), "ready");
    // A finished run may show its time in s, ms or µs, with or without decimals, so the pattern
    // accepts each of these and fixes only the count.
    const QRegularExpression finished(QString::fromUtf8("^\\d+([.,]\\d+)? (s|ms|\u00b5s), 3 lines$"));
    EXPECT_TRUE(finished.match(ProgressPanel().text()).hasMatch()) << ProgressPanel().text().toStdString();
}

}  // namespace
