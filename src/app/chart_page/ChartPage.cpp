// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_page/ChartPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "chart/ChartPlot.h"
#include "chart/ChartView.h"
#include "chart/TablePoints.h"
#include "chart_page/StayOpenMenu.h"
#include "platform/Dialogs.h"
#include "platform/FileQuestions.h"

namespace {

// The titles vorn::ChartOfPrinted gives its axes, gathered here for the translators.
[[maybe_unused]] constexpr struct {
    // QT_TRANSLATE_NOOP3 expands to a braced pair of text and comment, so these two members must
    // stay in this order.
    const char* source;
    // Rebuild passes the same "axis title" to tr; a different comment here would make the lookup
    // miss the translation and show the source text.
    const char* comment;
} PrintedAxisTitles[] = {
    QT_TRANSLATE_NOOP3("TChartPage", "index", "axis title"),
    QT_TRANSLATE_NOOP3("TChartPage", "printed values", "axis title"),
    QT_TRANSLATE_NOOP3("TChartPage", "x", "axis title"),
    QT_TRANSLATE_NOOP3("TChartPage", "y", "axis title"),
};

// Whole numbers with their thousands grouped, the same in every locale.
QString Grouped(long long Count) {
    QLocale locale = QLocale::c();
    // The C locale omits group separators by default; clearing the options brings them back, so
    // 1234567 reads "1,234,567".
    locale.setNumberOptions({});
    return locale.toString(Count);
}

// One is taken for exactly 1 and Many for everything else, zero included: "0 points", "1 point",
// "1,500 points".
QString Counted(long long Count, const QString& One, const QString& Many) {
    return Grouped(Count) + QLatin1Char(' ') + (Count == 1 ? One : Many);
}

}  // namespace

// Initial items and ticks are set before the signals are connected, so building the page triggers
// no Rebuild until the explicit one at the end.
TChartPage::TChartPage(TDialogs& Dialogs, QWidget* Parent) : QWidget(Parent), dialogs_(Dialogs) {
    setObjectName(QStringLiteral("chartPage"));

    // Each choice with its label before it, the label's access key moving to it.
    const auto labelled = [this](QWidget* Control, const QString& Text, const QString& Description) {
        auto* label = new QLabel(Text, this);
        label->setBuddy(Control);
        // The accessible name is the label's text without its access key mark and colon:
        // "&Source:" becomes "Source".
        Control->setAccessibleName(QString(Text).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
        Control->setAccessibleDescription(Description);
        Control->setToolTip(Description);
        return label;
    };
    source_ = new QComboBox(this);
    source_->setObjectName(QStringLiteral("chartSource"));
    // The order of the items is fixed: the rest of the page tests for index 0 (last run) and 1
    // (table), not for the translated text.
    source_->addItems({tr("Last run"), tr("Table")});
    QLabel* sourceLabel = labelled(source_, tr("&Source:"), tr("Chart the values the last run printed, or the table"));
    shape_ = new QComboBox(this);
    shape_->setObjectName(QStringLiteral("chartShape"));
    // Index 1 must stay Pairs and, in the chart box below, Scatter; Rebuild and the Show methods
    // rely on these positions.
    shape_->addItems({tr("Series"), tr("Pairs")});
    shapeLabel_ =
        labelled(shape_, tr("&Values:"), tr("Each value against its index, or values taken two by two as x and y"));
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("chartKind"));
    kind_->addItems({tr("Line"), tr("Scatter")});
    QLabel* kindLabel = labelled(kind_, tr("&Chart:"), tr("Points joined by lines, or points alone"));
    xColumn_ = new QComboBox(this);
    xColumn_->setObjectName(QStringLiteral("chartXColumn"));
    xLabel_ = labelled(xColumn_, tr("&X:"), tr("The table column along the horizontal axis"));
    yColumns_ = new QToolButton(this);
    yColumns_->setObjectName(QStringLiteral("chartYColumns"));
    yColumns_->setText(tr("&Y columns"));
    yColumns_->setAccessibleName(tr("Y columns"));
    yColumns_->setAccessibleDescription(tr("The table columns drawn against X; several may be ticked"));
    yColumns_->setToolTip(yColumns_->accessibleDescription());
    yColumns_->setPopupMode(QToolButton::InstantPopup);
    yColumns_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The menu's actions are the only record of the ticked Y columns: the action at position i
    // stands for table column i.
    yMenu_ = new TStayOpenMenu(yColumns_);
    yMenu_->setObjectName(QStringLiteral("chartYMenu"));
    yColumns_->setMenu(yMenu_);
    orderByX_ = new QCheckBox(tr("&Order by X"), this);
    orderByX_->setObjectName(QStringLiteral("chartOrderByX"));
    orderByX_->setChecked(true);
    orderByX_->setToolTip(tr("Join the table's points from left to right, not in the order of the records"));
    orderByX_->setAccessibleDescription(orderByX_->toolTip());
    reset_ = new QPushButton(tr("Reset"), this);
    reset_->setObjectName(QStringLiteral("chartReset"));
    exportPng_ = new QPushButton(tr("PNG..."), this);
    exportPng_->setObjectName(QStringLiteral("chartExportPng"));
    exportSvg_ = new QPushButton(tr("SVG..."), this);
    exportSvg_->setObjectName(QStringLiteral("chartExportSvg"));

    reset_->setToolTip(tr("Show every point again after zooming"));
    exportPng_->setToolTip(tr("Write the chart as a PNG image"));
    exportSvg_->setToolTip(tr("Write the chart as an SVG drawing"));
    view_ = new TChartView(this);
    view_->setAccessibleName(tr("Chart"));
    view_->setAccessibleDescription(tr("The chart; the wheel and a dragged rectangle zoom"));
    // The view takes the focus itself, not its drawing area as well.
    view_->viewport()->setFocusPolicy(Qt::NoFocus);
    counts_ = new QLabel(this);
    counts_->setObjectName(QStringLiteral("chartCounts"));
    counts_->setTextFormat(Qt::PlainText);  // column names are the table's, never markup
    // Long counts break into a second line rather than being cut at the page's edge.
    counts_->setWordWrap(true);
    // The Ignored policy keeps a long text from widening the page through its size hint; the label
    // takes the width the layout leaves it.
    counts_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    // The choices above the chart, the counts and the commands below it: narrow enough for the
    // window's creation size.
    xColumn_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The box asks for room for eight characters, whatever the length of the table's column names.
    xColumn_->setMinimumContentsLength(8);
    auto* choices = new QHBoxLayout;
    choices->setContentsMargins(4, 4, 4, 0);
    choices->addWidget(sourceLabel);
    choices->addWidget(source_);
    choices->addSpacing(8);
    choices->addWidget(shapeLabel_);
    choices->addWidget(shape_);
    choices->addWidget(xLabel_);
    choices->addWidget(xColumn_);
    choices->addWidget(yColumns_);
    choices->addSpacing(8);
    choices->addWidget(kindLabel);
    choices->addWidget(kind_);
    choices->addWidget(orderByX_);
    choices->addStretch(1);
    auto* commands = new QHBoxLayout;
    commands->setContentsMargins(4, 0, 4, 4);
    commands->addWidget(counts_, 1);
    commands->addWidget(reset_);
    commands->addWidget(exportPng_);
    commands->addWidget(exportSvg_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(choices);
    layout->addWidget(view_, 1);
    layout->addLayout(commands);

    // Tab goes through the choices as they stand, left to right, then the chart's commands.
    QWidget* order[] = {source_, shape_, xColumn_, yColumns_, kind_, orderByX_, reset_, exportPng_, exportSvg_};
    // Each call puts the second widget right after the first, so the pairs must be linked from the
    // start of the array to its end.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // Code that sets several choices at once raises filling_, so their signals are passed over and
    // one Rebuild follows when all are in place.
    const auto rebuild = [this] {
        if (!filling_) Rebuild();
    };
    // The table as a source is ready at once: its columns are read when it is chosen.
    connect(source_, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_) return;
        if (source_->currentIndex() == 1) {
            // Filling the column lists emits change signals of its own; the flag holds them back
            // until the Rebuild below.
            filling_ = true;
            FillColumnChoices();
            filling_ = false;
        }
        Rebuild();
    });
    connect(orderByX_, &QCheckBox::toggled, this, rebuild);
    connect(shape_, &QComboBox::currentIndexChanged, this, rebuild);
    connect(kind_, &QComboBox::currentIndexChanged, this, rebuild);
    connect(xColumn_, &QComboBox::currentIndexChanged, this, rebuild);
    connect(reset_, &QPushButton::clicked, this, [this] { view_->Plot().ResetZoom(); });
    connect(exportPng_, &QPushButton::clicked, this,
            [this] { Export(tr("PNG Images|*.png"), QStringLiteral("png")); });
    connect(exportSvg_, &QPushButton::clicked, this,
            [this] { Export(tr("SVG Images|*.svg"), QStringLiteral("svg")); });
    // The source box starts at index 0, so this first Rebuild hides the table's choices and shows
    // the counts of an empty run.
    Rebuild();
}

// The old chart stays on screen until the next Rebuild. The flag is set here too, so that a run
// printing nothing still replaces it when the page is shown.
void TChartPage::StartRun() {
    printed_.Clear();
    runChanged_ = true;
}

// Values are only collected here; drawing waits for FinishRun or showEvent, so a program that
// prints in a loop does not rebuild the chart for every text.
void TChartPage::AddPrinted(const QString& Text) {
    printed_.Add(Text.toStdString(), separator_);
    runChanged_ = true;
}

// When nothing is drawn here, runChanged_ stays set and showEvent catches up; switching the source
// back to the last run rebuilds in any case.
void TChartPage::FinishRun() {
    // Drawn when shown: a run from the Program page does not pay for a hidden chart.
    if (isVisible() && source_->currentIndex() == 0) Rebuild();
}

// Source and shape change under filling_, so the chart is built once, with both in place. The line
// or scatter choice stays as the user left it.
void TChartPage::ShowRun(vorn::PrintedShape Shape) {
    filling_ = true;
    source_->setCurrentIndex(0);
    shape_->setCurrentIndex(Shape == vorn::PrintedShape::Pairs ? 1 : 0);
    filling_ = false;
    Rebuild();
}

// Columns count from 0. The lists are filled first, because the requested columns can only be
// chosen among existing entries and must override what FillColumnChoices selected.
void TChartPage::ShowTable(int XColumn, const std::vector<int>& YColumns, vorn::ChartKind Kind) {
    filling_ = true;
    source_->setCurrentIndex(1);
    kind_->setCurrentIndex(Kind == vorn::ChartKind::Scatter ? 1 : 0);
    FillColumnChoices();
    // An X column past the end leaves none chosen: with three columns, 2 picks the last and 3
    // gives -1.
    xColumn_->setCurrentIndex(XColumn < xColumn_->count() ? XColumn : -1);
    const QList<QAction*> actions = yMenu_->actions();
    // Every action is set, not just the requested ones, which also clears the ticks
    // FillColumnChoices has restored or chosen by default.
    for (qsizetype i = 0; i < actions.size(); ++i)
        actions[i]->setChecked(std::find(YColumns.begin(), YColumns.end(), static_cast<int>(i)) != YColumns.end());
    filling_ = false;
    Rebuild();
}

const vorn::ChartData& TChartPage::Data() const { return view_->Plot().Data(); }

TChartPlot& TChartPage::Plot() const { return view_->Plot(); }

QString TChartPage::CountsText() const { return counts_->text(); }

void TChartPage::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    // The table may have changed on the Database page, and a run may have printed.
    if (source_->currentIndex() == 1) {
        // Columns may have been added, removed or renamed, so the lists are read again before the
        // chart is.
        filling_ = true;
        FillColumnChoices();
        filling_ = false;
        Rebuild();
    } else if (runChanged_) {
        // Rebuild ends in SetData, which resets the zoom; a run already drawn is therefore left
        // alone and keeps its zoom when the page is shown again.
        Rebuild();
    }
}

// Callers must hold filling_ while this runs: clearing, adding and ticking all emit signals that
// would otherwise rebuild from half-filled lists. Earlier choices are kept by position, not by
// column name.
void TChartPage::FillColumnChoices() {
    // Both choices are read before the lists are cleared, since clearing drops the current index
    // and deletes the menu's actions.
    const int previousX = xColumn_->currentIndex();
    const std::vector<int> previousY = CheckedYColumns();
    xColumn_->clear();
    yMenu_->clear();
    if (!tableSource_) return;
    const vorn::RecordTable& table = tableSource_();
    for (int col = 0; col < table.ColCount(); ++col) {
        // A column without a name is labelled by its position counted from 1, so index 2 becomes
        // "column 3".
        const QString name = table.FieldName(col).empty()
                                 ? tr("column %1").arg(col + 1)
                                 : QString::fromStdString(std::string(table.FieldName(col)));
        xColumn_->addItem(name);
        QAction* action = yMenu_->addAction(name);
        action->setCheckable(true);
        connect(action, &QAction::toggled, this, [this] {
            if (!filling_) Rebuild();
        });
    }
    // The first column of numbers against the next one, until the user chooses.
    const int firstNumbers = std::max(0, vorn::FirstNumberColumn(table, separator_));
    // An earlier choice holds while the table still has that position: index 4 in a table cut to
    // three columns falls back to the first column of numbers, or to column 0 if there is none.
    const int x = previousX >= 0 && previousX < table.ColCount() ? previousX : firstNumbers;
    xColumn_->setCurrentIndex(table.ColCount() > 0 ? x : -1);
    const QList<QAction*> actions = yMenu_->actions();
    bool any = false;
    // Ticks beyond the table's present columns are dropped; the default below applies only if none
    // is left.
    for (int col : previousY)
        if (col < actions.size()) {
            actions[col]->setChecked(true);
            any = true;
        }
    if (!any) {
        int y = vorn::FirstNumberColumn(table, separator_, x + 1);
        // With no column of numbers after x, the next column is taken whatever it holds: x = 0 of
        // three columns gives 1, while x = 2 has no next one and nothing is ticked.
        if (y < 0) y = x + 1 < actions.size() ? x + 1 : -1;
        if (y >= 0 && y < actions.size() && y != x) actions[y]->setChecked(true);
    }
}

// The result is in ascending order without duplicates, whatever order the user ticked the columns
// in.
std::vector<int> TChartPage::CheckedYColumns() const {
    std::vector<int> columns;
    const QList<QAction*> actions = yMenu_->actions();
    for (qsizetype i = 0; i < actions.size(); ++i)
        if (actions[i]->isChecked()) columns.push_back(static_cast<int>(i));
    return columns;
}

// The one way from the choices to the chart: it shows the controls that fit the source, builds the
// data, words the counts and hands the data to the plot. The plot then resets its zoom, so
// changing any choice shows the full range again.
void TChartPage::Rebuild() {
    const bool fromTable = source_->currentIndex() == 1;
    shape_->setVisible(!fromTable);
    shapeLabel_->setVisible(!fromTable);
    // Order matters only where points are joined, so the box shows for table lines alone; hidden,
    // it keeps its tick for later.
    orderByX_->setVisible(fromTable && kind_->currentIndex() == 0);
    xLabel_->setVisible(fromTable);
    xColumn_->setVisible(fromTable);
    yColumns_->setVisible(fromTable);
    vorn::ChartData chart;
    QString counts;
    if (fromTable) {
        if (tableSource_) {
            chart = vorn::ChartOfTable(tableSource_(), xColumn_->currentIndex(), CheckedYColumns(),
                                      kind_->currentIndex() == 1 ? vorn::ChartKind::Scatter : vorn::ChartKind::Line,
                                      separator_);
            if (chart.kind == vorn::ChartKind::Line && orderByX_->isChecked()) vorn::OrderByX(chart);
        }
        counts = Counted(static_cast<long long>(chart.PointCount()), tr("point"), tr("points"));
        if (chart.skippedTexts > 0)
            counts += QStringLiteral("; ") + Counted(chart.skippedTexts, tr("cell"), tr("cells")) +
                      tr(" skipped (not a number)");
        if (chart.skippedEmpty > 0)
            counts += QStringLiteral("; ") + Counted(chart.skippedEmpty, tr("empty cell"), tr("empty cells")) +
                      tr(" skipped");
    } else {
        // The flag is cleared as the values are read; StartRun or AddPrinted sets it again.
        runChanged_ = false;
        const auto shape = shape_->currentIndex() == 1 ? vorn::PrintedShape::Pairs : vorn::PrintedShape::Series;
        chart = vorn::ChartOfPrinted(printed_, shape);
        // The axis titles in the window's language ("index" and "printed values", or "x" and "y").
        chart.xTitle = tr(chart.xTitle.c_str(), "axis title").toStdString();
        // A single series' name also serves as the Y axis title, so it is translated like the X
        // title. Table charts skip this: their names are the user's own.
        for (vorn::ChartSeries& series : chart.series) series.name = tr(series.name.c_str(), "axis title").toStdString();
        // ChartOfPrinted is not told the kind, unlike ChartOfTable, so it is set afterwards.
        chart.kind = kind_->currentIndex() == 1 ? vorn::ChartKind::Scatter : vorn::ChartKind::Line;
        // This counts printed values, not points, so in Pairs the number differs from the markers
        // drawn.
        counts = Counted(static_cast<long long>(printed_.Values().size()), tr("value"), tr("values")) +
                 tr(" printed by the last run");
        if (printed_.SkippedLines() > 0)
            counts += QStringLiteral("; ") + Counted(printed_.SkippedLines(), tr("line"), tr("lines")) +
                      tr(" skipped (not a number)");
        // Seven values leave one over (7 % 2 is 1), and the text says so.
        if (shape == vorn::PrintedShape::Pairs && printed_.Values().size() % 2)
            counts += tr("; the last value has no partner");
    }
    counts_->setText(counts);
    counts_->setToolTip(counts);
    // The chart is moved away here, so whatever reads it, such as the counts, must come earlier.
    view_->Plot().SetData(std::move(chart));
}

void TChartPage::Export(const QString& Filter, const QString& Extension) {
    // The chart is no document: the dialog starts in the folder last used, and an image that is
    // there is replaced only when the user says so.
    const auto path = ChooseFileToWrite(dialogs_, window(), TFileDialogSettings{Filter, Extension, QString()}, QString());
    // Without a chosen path nothing is written and no error is shown.
    if (path) ExportTo(*path);
}

// The name decides the format, not the button pressed: WriteImage makes an SVG for a path ending
// in ".svg" and a PNG for any other. A failure is shown as the path followed by the reason, and
// returned as false.
bool TChartPage::ExportTo(const QString& Path) {
    QString error;
    if (view_->Plot().WriteImage(Path, error)) return true;
    dialogs_.ShowError(window(), Path + QStringLiteral(": ") + error);
    return false;
}
