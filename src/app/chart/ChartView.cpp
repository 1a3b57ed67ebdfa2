// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/ChartView.h"

#include <QEvent>
#include <QWheelEvent>
#include <cmath>

#include "chart/ChartPlot.h"

TChartView::TChartView(QWidget* Parent) : QChartView(Parent), plot_(new TChartPlot(this)) {
    setObjectName(QStringLiteral("chartView"));
    // setChart releases the empty chart the view made for itself without deleting it.
    QChart* const emptyChart = chart();
    setChart(plot_->Chart());
    delete emptyChart;
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::RectangleRubberBand);
    plot_->SetPalette(palette());
    plot_->SetPixelRatio(devicePixelRatioF());
}

void TChartView::wheelEvent(QWheelEvent* Event) {
    // One notch (120) zooms by a quarter.
    const double notches = Event->angleDelta().y() / 120.0;
    if (notches == 0) {
        Event->ignore();
        return;
    }
    plot_->ZoomAround(mapToScene(Event->position().toPoint()), std::pow(1.25, notches));
    Event->accept();
}

void TChartView::changeEvent(QEvent* Event) {
    if (Event->type() == QEvent::PaletteChange) plot_->SetPalette(palette());
    QChartView::changeEvent(Event);
}

void TChartView::resizeEvent(QResizeEvent* Event) {
    // A move to a screen of another scale comes with a resize; the points follow the new pixels.
    plot_->SetPixelRatio(devicePixelRatioF());
    QChartView::resizeEvent(Event);
}
