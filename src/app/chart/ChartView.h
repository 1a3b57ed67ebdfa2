// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A chart plot on screen: the mouse wheel zooms around the pointer, a dragged rectangle zooms into
// it (the right button zooms out), and the chart follows the widget's palette.
#include <QtCharts/QChartView>

class TChartPlot;

class TChartView : public QChartView {
    Q_OBJECT

public:
    explicit TChartView(QWidget* Parent);

    TChartPlot& Plot() const { return *plot_; }

protected:
    void wheelEvent(QWheelEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    TChartPlot* plot_;
};
