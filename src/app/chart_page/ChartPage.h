// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Chart page: the values the last run printed, as a series against their index or as x/y
// pairs, or columns of the record table, an X column against one or more Y columns; drawn as a
// line or scatter chart that zooms with the wheel and a dragged rectangle, resets with a button
// and exports to PNG and SVG. It counts what could not become a point.
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "chart/ChartData.h"
#include "chart/PrintedValues.h"
#include "documents/RecordTable.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class TChartPlot;
class TChartView;
class TDialogs;

class TChartPage : public QWidget {
    Q_OBJECT

public:
    enum class TSource { Run, Table };

    TChartPage(TDialogs& Dialogs, QWidget* Parent);

    // Where the record table comes from; asked each time the page shows the table.
    void SetTableSource(std::function<const vorn::RecordTable&()> Source) { tableSource_ = std::move(Source); }
    // The separator numbers are read with, printed ones and cells alike.
    void SetDecimalSeparator(char Separator) { separator_ = Separator; }

    // A run starts: its printed lines replace those of the run before.
    void StartRun();
    void AddPrinted(const QString& Text);
    void FinishRun();

    // The run's values, as a series or as pairs.
    void ShowRun(vorn::PrintedShape Shape);
    // Table columns, counted from 0; columns outside the table are left out.
    void ShowTable(int XColumn, const std::vector<int>& YColumns, vorn::ChartKind Kind);

    const vorn::ChartData& Data() const;
    TChartPlot& Plot() const;
    // What the counts line under the chart says.
    QString CountsText() const;
    // Writes the chart as shown, PNG or SVG after the name's extension; reports a failure in the
    // error box and gives false.
    bool ExportTo(const QString& Path);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void Rebuild();
    void FillColumnChoices();
    void Export(const QString& Filter, const QString& Extension);
    std::vector<int> CheckedYColumns() const;

    TDialogs& dialogs_;
    std::function<const vorn::RecordTable&()> tableSource_;
    char separator_ = '.';
    vorn::PrintedValues printed_;
    bool runChanged_ = false;

    QComboBox* source_ = nullptr;
    QComboBox* shape_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* xColumn_ = nullptr;
    QToolButton* yColumns_ = nullptr;
    QMenu* yMenu_ = nullptr;
    QLabel* xLabel_ = nullptr;
    QLabel* shapeLabel_ = nullptr;
    QCheckBox* orderByX_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* exportPng_ = nullptr;
    QPushButton* exportSvg_ = nullptr;
    TChartView* view_ = nullptr;
    QLabel* counts_ = nullptr;
    bool filling_ = false;  // the choices are being refilled: no rebuild for each change
};
