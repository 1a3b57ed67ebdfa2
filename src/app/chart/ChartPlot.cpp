// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/ChartPlot.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <span>

#include "chart/NiceScale.h"
#include "documents/FileError.h"
#include "documents/OutputFile.h"

namespace {

// Roughly one tick per this many pixels along each axis.
constexpr int PixelsPerXTick = 90;
constexpr int PixelsPerYTick = 45;

QList<QPointF> ToQt(const std::vector<vorn::ChartPoint>& Points) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(Points.size()));
    for (const vorn::ChartPoint& p : Points) points.append(QPointF(p.x, p.y));
    return points;
}

// Uses the larger absolute end of the range. From 1e9 on, or when the scale asks for more than 6
// decimals, labels change to three significant digits so that they stay short. Otherwise they are
// fixed point: ends of -5 and 40 with 2 decimals give "%.2f".
QString LabelFormat(const vorn::AxisScale& Scale) {
    const double magnitude = std::max(std::abs(Scale.min), std::abs(Scale.max));
    if (magnitude >= 1e9 || Scale.decimals > 6) return QStringLiteral("%.3g");
    return QStringLiteral("%.") + QString::number(Scale.decimals) + QStringLiteral("f");
}

}  // namespace

TChartPlot::TChartPlot(QObject* Parent) : QObject(Parent), chart_(new QChart), xAxis_(new QValueAxis), yAxis_(new QValueAxis) {
    chart_->setObjectName(QStringLiteral("chart"));
    // addAxis hands the axes to the chart, so the raw axis pointers are good only as long as the
    // chart lives.
    chart_->addAxis(xAxis_, Qt::AlignBottom);
    chart_->addAxis(yAxis_, Qt::AlignLeft);
    xAxis_->setTickType(QValueAxis::TicksDynamic);
    yAxis_->setTickType(QValueAxis::TicksDynamic);
    // Dynamic ticks lie at the anchor plus multiples of the interval. Anchored at 0 they stay on
    // multiples of the step while the range's ends move freely.
    xAxis_->setTickAnchor(0);
    yAxis_->setTickAnchor(0);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    chart_->setBackgroundRoundness(0);
    chart_->setMargins(QMargins(6, 8, 14, 6));  // room for the last tick label at the right
    for (QValueAxis* axis : {xAxis_, yAxis_})
        connect(axis, &QValueAxis::rangeChanged, this, [this] {
            // SetRange changes both axes and then does this work once itself. Without the flag,
            // the first axis change would be handled with the second axis still on its old range.
            if (settingRange_) return;
            UpdateTicks();
            ScheduleRedraw();
            emit VisibleRangeChanged();
        });
    // The number of ticks and the thinning of points both depend on the plot area's pixels, so a
    // new size needs both again.
    connect(chart_, &QChart::plotAreaChanged, this, [this] {
        UpdateTicks();
        ScheduleRedraw();
    });
    SetPalette(QPalette());
    ResetZoom();
}

TChartPlot::~TChartPlot() {
    // A chart that no scene took is ours.
    if (chart_ && !chart_->scene()) delete chart_.data();
}

void TChartPlot::SetData(vorn::ChartData Data) {
    data_ = std::move(Data);
    // The new series start empty. ResetZoom works from data_ and schedules the redraw that fills
    // them, so they must exist and data_ must be set by then.
    BuildSeries();
    ResetZoom();
}

// Makes one series per data series, in the same order, because Redraw pairs the two lists by
// index.
void TChartPlot::BuildSeries() {
    chart_->removeAllSeries();
    for (const vorn::ChartSeries& s : data_.series) {
        // Scatter markers are the points of a line series without its line: they are painted in
        // one pass, where a scatter series makes a graphics item of every marker.
        auto* series = new QLineSeries;
        series->setName(QString::fromStdString(s.name));
        chart_->addSeries(series);
        series->attachAxis(xAxis_);
        series->attachAxis(yAxis_);
    }
    // The scatter look is set on each series, so new series need this again even when the palette
    // is the same.
    SetPalette(palette_);
    chart_->legend()->setVisible(data_.series.size() > 1);
    xAxis_->setTitleText(QString::fromStdString(data_.xTitle));
    // A single series is named on the Y axis, as its legend is hidden; with several, the legend
    // names them.
    yAxis_->setTitleText(data_.series.size() == 1 ? QString::fromStdString(data_.series.front().name) : QString());
}

void TChartPlot::SetPalette(const QPalette& Palette) {
    palette_ = Palette;
    const QColor base = Palette.color(QPalette::Base);
    const bool dark = base.lightness() < 128;
    // The theme gives the series colours for the background; the palette the rest.
    const QChart::ChartTheme theme = dark ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    // A theme overwrites brushes, pens and label colours, so it has to come before the palette's
    // colours below. An unchanged theme is not set again.
    if (chart_->theme() != theme) chart_->setTheme(theme);
    const QColor text = Palette.color(QPalette::Text);
    // The factors are percentages: darker(115) divides the brightness by 1.15, so a white base of
    // 255 gives a grid of about 222.
    const QColor grid = dark ? base.lighter(180) : base.darker(115);
    chart_->setBackgroundBrush(base);
    chart_->setBackgroundPen(Qt::NoPen);
    chart_->setPlotAreaBackgroundVisible(false);
    chart_->legend()->setLabelColor(text);
    // A theme gives every series its pen anew.
    if (data_.kind == vorn::ChartKind::Scatter)
        for (QAbstractSeries* series : chart_->series()) {
            // The cast holds because BuildSeries adds nothing but QLineSeries, which are
            // QXYSeries.
            auto* xy = static_cast<QXYSeries*>(series);
            QPen pen = xy->pen();
            pen.setStyle(Qt::NoPen);
            xy->setPen(pen);
            xy->setPointsVisible(true);
            xy->setMarkerSize(3.5);  // about 7 pixels across
        }
    for (QValueAxis* axis : {xAxis_, yAxis_}) {
        axis->setLabelsColor(text);
        axis->setTitleBrush(text);
        axis->setGridLineColor(grid);
        axis->setMinorGridLineColor(grid);
        axis->setLinePenColor(text);
    }
}

void TChartPlot::SetRange(double XMin, double XMax, double YMin, double YMax) {
    // The negated comparisons also refuse NaN, which compares false with everything; isfinite
    // refuses a width that is infinite or overflows. A refused range leaves the view as it was and
    // emits no signal.
    if (!(XMax > XMin) || !(YMax > YMin) || !std::isfinite(XMax - XMin) || !std::isfinite(YMax - YMin)) return;
    settingRange_ = true;
    // The ticks first: an axis lays out its old step over the new range at once, which for a
    // range a thousand times wider is a thousand times as many labels.
    UpdateTicks(XMin, XMax, YMin, YMax);
    xAxis_->setRange(XMin, XMax);
    yAxis_->setRange(YMin, YMax);
    settingRange_ = false;
    ScheduleRedraw();
    emit VisibleRangeChanged();
}

void TChartPlot::ResetZoom() {
    vorn::ChartBounds bounds = vorn::BoundsOf(data_);
    // With nothing to draw, the axes show 0 to 1 instead of a range SetRange would refuse.
    if (bounds.empty) bounds = {0, 1, 0, 1, false};
    // The ends are nice numbers for the plot's usual size; the ticks follow its present size.
    const vorn::AxisScale x = vorn::NiceRange(bounds.xMin, bounds.xMax, 8);
    const vorn::AxisScale y = vorn::NiceRange(bounds.yMin, bounds.yMax, 6);
    // Markers on the ends would be cut in half: a little room beyond them, the ticks unchanged.
    const double room = data_.kind == vorn::ChartKind::Scatter ? 0.02 : 0;
    // For scatter data on a nice range of 0 to 10 the room is 0.2, so the axis runs from -0.2 to
    // 10.2.
    const double xRoom = (x.max - x.min) * room, yRoom = (y.max - y.min) * room;
    SetRange(x.min - xRoom, x.max + xRoom, y.min - yRoom, y.max + yRoom);
}

void TChartPlot::ZoomAround(QPointF Centre, double Factor) {
    if (!(Factor > 0)) return;
    const QPointF value = chart_->mapToValue(Centre);
    const vorn::ChartViewport view = Viewport();
    // The pointer may be over a label or margin, outside the plot area; clamping then zooms around
    // the nearest edge, so the new range stays in touch with the old one.
    const double cx = std::clamp(value.x(), view.xMin, view.xMax);
    const double cy = std::clamp(value.y(), view.yMin, view.yMax);
    // The distance from the centre to each end is divided by Factor, which keeps the centre at the
    // same place on screen. A view of 0 to 10 with centre 4 and factor 2 becomes 2 to 7: the
    // centre is 40% along in both.
    SetRange(cx - (cx - view.xMin) / Factor, cx + (view.xMax - cx) / Factor, cy - (cy - view.yMin) / Factor,
             cy + (view.yMax - cy) / Factor);
}

vorn::ChartViewport TChartPlot::Viewport() const {
    const QRectF area = chart_->plotArea();
    // Lengths become device pixels, rounded up and at least 1, so a plot without a size yet still
    // gives the thinning a usable width: 400.5 at ratio 1.5 gives 601.
    const auto pixels = [this](double Length) { return std::max(1, static_cast<int>(std::ceil(Length * pixelRatio_))); };
    return {xAxis_->min(), xAxis_->max(), yAxis_->min(), yAxis_->max(), pixels(area.width()), pixels(area.height())};
}

void TChartPlot::UpdateTicks() { UpdateTicks(xAxis_->min(), xAxis_->max(), yAxis_->min(), yAxis_->max()); }

void TChartPlot::UpdateTicks(double XMin, double XMax, double YMin, double YMax) {
    const QRectF area = chart_->plotArea();
    // Whole-number division with a floor of 3: a plot 720 pixels wide asks for 8 ticks, one of 200
    // pixels would get 2 and is raised to 3.
    const int xTicks = std::max(3, static_cast<int>(area.width()) / PixelsPerXTick);
    const int yTicks = std::max(3, static_cast<int>(area.height()) / PixelsPerYTick);
    const vorn::AxisScale x = vorn::NiceTicks(XMin, XMax, xTicks);
    const vorn::AxisScale y = vorn::NiceTicks(YMin, YMax, yTicks);
    xAxis_->setTickInterval(x.step);
    yAxis_->setTickInterval(y.step);
    xAxis_->setLabelFormat(LabelFormat(x));
    yAxis_->setLabelFormat(LabelFormat(y));
}

void TChartPlot::ScheduleRedraw() {
    // Further requests before the timer fires are covered by the one already queued, which reads
    // the range and size only when it runs.
    if (redrawScheduled_) return;
    redrawScheduled_ = true;
    // The two axes change one after the other: one redraw for both.
    QTimer::singleShot(0, this, [this] {
        // A direct Redraw in the meantime has cleared the flag, and the queued one then has
        // nothing left to do.
        if (redrawScheduled_) Redraw();
    });
}

void TChartPlot::Redraw(bool EveryPoint) {
    redrawScheduled_ = false;
    const vorn::ChartViewport view = Viewport();
    const QList<QAbstractSeries*> series = chart_->series();
    // The series and data_.series match by index; the loop ends with the shorter list, so neither
    // is read past its end.
    for (qsizetype i = 0; i < series.size() && i < static_cast<qsizetype>(data_.series.size()); ++i) {
        const std::vector<vorn::ChartPoint>& points = data_.series[static_cast<std::size_t>(i)].points;
        auto* xy = static_cast<QXYSeries*>(series[i]);
        // replace swaps all points in one step, so the chart is told once and not for every point.
        if (EveryPoint)
            xy->replace(ToQt(points));
        else if (data_.kind == vorn::ChartKind::Scatter)
            xy->replace(ToQt(vorn::DecimateScatter(points, view)));
        else
            xy->replace(ToQt(vorn::DecimateLine(points, view)));
    }
}

bool TChartPlot::WriteImage(const QString& Path, QString& Error) {
    const QRectF rect = chart_->rect();
    const QSize size = rect.size().toSize();
    // The picture is made in memory and then saved into what the name is: a FIFO or a device is
    // written into, a file replaced as a document is.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const auto render = [&](QPainter& Painter) {
        Painter.setRenderHint(QPainter::Antialiasing);
        if (QGraphicsScene* scene = chart_->scene()) {
            scene->render(&Painter, QRectF(QPointF(0, 0), rect.size()), chart_->mapRectToScene(rect));
        } else {
            QGraphicsScene own;
            own.addItem(chart_);
            own.render(&Painter, QRectF(QPointF(0, 0), rect.size()), chart_->mapRectToScene(rect));
            own.removeItem(chart_);
        }
    };
    if (Path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        Redraw(true);  // a picture of lines and markers keeps every point
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QStringLiteral("Vorn chart"));
        QPainter painter(&svg);
        render(painter);
        painter.end();
        Redraw();
    } else {
        QImage image(size * pixelRatio_, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(pixelRatio_);
        image.fill(palette_.color(QPalette::Base));
        QPainter painter(&image);
        render(painter);
        painter.end();
        if (!image.save(&buffer, "PNG")) {
            Error = QStringLiteral("cannot encode the picture as PNG");
            return false;
        }
    }
    try {
        vorn::SaveOutputBytes(QFile::encodeName(Path).toStdString(),
                              std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const vorn::EFileError& error) {
        Error = QString::fromLocal8Bit(error.SystemText().c_str());
        return false;
    }
    return true;
}
