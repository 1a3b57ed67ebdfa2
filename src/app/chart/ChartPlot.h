// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A chart of ChartData drawn with Qt Charts: one series per data series, value axes with nice
// ticks, colours from a palette. Every point is kept; the series hold only what the drawing's
// pixels can show (min/max per pixel column for lines, one marker per pixel for scatter), made
// anew whenever the visible range or the plot's size changes.
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QSize>
#include <QString>

#include "chart/ChartData.h"
#include "chart/ChartDecimation.h"

class QChart;
class QValueAxis;

class TChartPlot : public QObject {
    Q_OBJECT

public:
    explicit TChartPlot(QObject* Parent = nullptr);
    ~TChartPlot() override;

    // The chart item; its owner (a view's scene or a caller's) is whoever adds it to a scene.
    QChart* Chart() const { return chart_.data(); }

    void SetData(vorn::ChartData Data);
    const vorn::ChartData& Data() const { return data_; }
    // Device pixels per logical pixel of the screen it is drawn on: the points are thinned, and a
    // PNG written, at the screen's own resolution.
    void SetPixelRatio(double Ratio) { pixelRatio_ = Ratio > 0 ? Ratio : 1; }
    // Light or dark after the palette's base colour; background, texts and grid from the palette.
    void SetPalette(const QPalette& Palette);

    // The visible range: the data's bounds widened to nice numbers.
    void ResetZoom();
    // Zooms by Factor (above 1 zooms in) around the point of the plane under Centre (scene
    // coordinates of the chart item).
    void ZoomAround(QPointF Centre, double Factor);
    vorn::ChartViewport Viewport() const;

    // Refills the series for the plot area's present size: decimated, or every visible point.
    void Redraw(bool EveryPoint = false);

    // Writes the chart at its present size as a PNG or, for a name ending in ".svg", as SVG with
    // every point. A file is replaced only once it is complete, a FIFO or a device written into;
    // false with the system's text ("No space left on device") when it cannot be written.
    bool WriteImage(const QString& Path, QString& Error);

signals:
    void VisibleRangeChanged();

private:
    void BuildSeries();
    void SetRange(double XMin, double XMax, double YMin, double YMax);
    void UpdateTicks();
    void UpdateTicks(double XMin, double XMax, double YMin, double YMax);
    void ScheduleRedraw();

    QPointer<QChart> chart_;  // a view that took it may delete it first
    QValueAxis* xAxis_;
    QValueAxis* yAxis_;
    vorn::ChartData data_;
    QPalette palette_;
    double pixelRatio_ = 1;
    bool redrawScheduled_ = false;
    bool settingRange_ = false;
};
