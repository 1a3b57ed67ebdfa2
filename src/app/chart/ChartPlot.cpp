#include "chart/ChartPlot.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <span>

#include "chart/NiceScale.h"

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

QString LabelFormat(const vorn::AxisScale& Scale) {
    const double magnitude = std::max(std::abs(Scale.min), std::abs(Scale.max));
    if (magnitude >= 1e9 || Scale.decimals > 6) return QStringLiteral("%.3g");
    return QStringLiteral("%.") + QString::number(Scale.decimals) + QStringLiteral("f");
}

}  // namespace

TChartPlot::TChartPlot(QObject* Parent) : QObject(Parent), chart_(new QChart), xAxis_(new QValueAxis), yAxis_(new QValueAxis) {
    chart_->setObjectName(QStringLiteral("chart"));
    chart_->addAxis(xAxis_, Qt::AlignBottom);
    chart_->addAxis(yAxis_, Qt::AlignLeft);
    xAxis_->setTickType(QValueAxis::TicksDynamic);
    yAxis_->setTickType(QValueAxis::TicksDynamic);
    xAxis_->setTickAnchor(0);
    yAxis_->setTickAnchor(0);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    chart_->setBackgroundRoundness(0);
    chart_->setMargins(QMargins(6, 8, 14, 6));  // room for the last tick label at the right
    for (QValueAxis* axis : {xAxis_, yAxis_})
        connect(axis, &QValueAxis::rangeChanged, this, [this] {
            if (settingRange_) return;
            UpdateTicks();
            ScheduleRedraw();
            emit VisibleRangeChanged();
        });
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
    BuildSeries();
    ResetZoom();
}

void TChartPlot::BuildSeries() {
    chart_->removeAllSeries();
    for (const vorn::ChartSeries& s : data_.series) {
        QXYSeries* series = nullptr;
        if (data_.kind == vorn::ChartKind::Scatter) {
            auto* scatter = new QScatterSeries;
            scatter->setMarkerSize(6);
            scatter->setBorderColor(Qt::transparent);
            series = scatter;
        } else {
            series = new QLineSeries;
        }
        series->setName(QString::fromStdString(s.name));
        chart_->addSeries(series);
        series->attachAxis(xAxis_);
        series->attachAxis(yAxis_);
    }
    chart_->legend()->setVisible(data_.series.size() > 1);
    xAxis_->setTitleText(QString::fromStdString(data_.xTitle));
    yAxis_->setTitleText(data_.series.size() == 1 ? QString::fromStdString(data_.series.front().name) : QString());
    SetPalette(palette_);
}

void TChartPlot::SetPalette(const QPalette& Palette) {
    palette_ = Palette;
    const QColor base = Palette.color(QPalette::Base);
    const bool dark = base.lightness() < 128;
    // The theme gives the series colours for the background; the palette the rest.
    const QChart::ChartTheme theme = dark ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    if (chart_->theme() != theme) chart_->setTheme(theme);
    const QColor text = Palette.color(QPalette::Text);
    const QColor grid = dark ? base.lighter(180) : base.darker(115);
    chart_->setBackgroundBrush(base);
    chart_->setBackgroundPen(Qt::NoPen);
    chart_->setPlotAreaBackgroundVisible(false);
    chart_->legend()->setLabelColor(text);
    for (QValueAxis* axis : {xAxis_, yAxis_}) {
        axis->setLabelsColor(text);
        axis->setTitleBrush(text);
        axis->setGridLineColor(grid);
        axis->setMinorGridLineColor(grid);
        axis->setLinePenColor(text);
    }
}

void TChartPlot::SetRange(double XMin, double XMax, double YMin, double YMax) {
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
    const vorn::ChartBounds bounds = vorn::BoundsOf(data_);
    const QRectF area = chart_->plotArea();
    const int xTicks = std::max(3, static_cast<int>(area.width()) / PixelsPerXTick);
    const int yTicks = std::max(3, static_cast<int>(area.height()) / PixelsPerYTick);
    const vorn::AxisScale x = bounds.empty ? vorn::NiceRange(0, 1, xTicks) : vorn::NiceRange(bounds.xMin, bounds.xMax, xTicks);
    const vorn::AxisScale y = bounds.empty ? vorn::NiceRange(0, 1, yTicks) : vorn::NiceRange(bounds.yMin, bounds.yMax, yTicks);
    SetRange(x.min, x.max, y.min, y.max);
}

void TChartPlot::ZoomAround(QPointF Centre, double Factor) {
    if (!(Factor > 0)) return;
    const QPointF value = chart_->mapToValue(Centre);
    const vorn::ChartViewport view = Viewport();
    const double cx = std::clamp(value.x(), view.xMin, view.xMax);
    const double cy = std::clamp(value.y(), view.yMin, view.yMax);
    SetRange(cx - (cx - view.xMin) / Factor, cx + (view.xMax - cx) / Factor, cy - (cy - view.yMin) / Factor,
             cy + (view.yMax - cy) / Factor);
}

vorn::ChartViewport TChartPlot::Viewport() const {
    const QRectF area = chart_->plotArea();
    return {xAxis_->min(), xAxis_->max(), yAxis_->min(), yAxis_->max(), std::max(1, static_cast<int>(std::ceil(area.width()))),
            std::max(1, static_cast<int>(std::ceil(area.height())))};
}

void TChartPlot::UpdateTicks() { UpdateTicks(xAxis_->min(), xAxis_->max(), yAxis_->min(), yAxis_->max()); }

void TChartPlot::UpdateTicks(double XMin, double XMax, double YMin, double YMax) {
    const QRectF area = chart_->plotArea();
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
    if (redrawScheduled_) return;
    redrawScheduled_ = true;
    // The two axes change one after the other: one redraw for both.
    QTimer::singleShot(0, this, [this] {
        if (redrawScheduled_) Redraw();
    });
}

void TChartPlot::Redraw(bool EveryPoint) {
    redrawScheduled_ = false;
    const vorn::ChartViewport view = Viewport();
    const QList<QAbstractSeries*> series = chart_->series();
    for (qsizetype i = 0; i < series.size() && i < static_cast<qsizetype>(data_.series.size()); ++i) {
        const std::vector<vorn::ChartPoint>& points = data_.series[static_cast<std::size_t>(i)].points;
        auto* xy = static_cast<QXYSeries*>(series[i]);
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
    QSaveFile file(Path);
    if (!file.open(QIODevice::WriteOnly)) {
        Error = file.errorString();
        return false;
    }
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
        svg.setOutputDevice(&file);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QStringLiteral("Vorn chart"));
        QPainter painter(&svg);
        render(painter);
        painter.end();
        Redraw();
    } else {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(palette_.color(QPalette::Base));
        QPainter painter(&image);
        render(painter);
        painter.end();
        if (!image.save(&file, "PNG")) {
            Error = QStringLiteral("cannot encode the picture as PNG");
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit()) {
        Error = file.errorString();
        return false;
    }
    return true;
}
