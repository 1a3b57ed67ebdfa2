// SPDX-License-Identifier: GPL-3.0-or-later
#include "variables_pane/VariablesPane.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/PaletteTone.h"

namespace {

// A changed variable's row: a light red behind dark text, a dark red behind light text.
QColor ChangedColor(const QPalette& Colours) { return ForPalette(Colours, QColor(255, 214, 214), QColor(110, 36, 36)); }

}  // namespace

// Puts a filter box above a two-column table and wires both to the kept lists. The table is only a
// view: new variables, a new filter text or a switch of editing each rebuild it through Refill,
// while an edited value leaves as ValueEdited and is never written into the kept list here.
TVariablesPane::TVariablesPane(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("variablesPane"));
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("variablesFilter"));
    filter_->setPlaceholderText(tr("Filter"));
    filter_->setClearButtonEnabled(true);
    table_ = new QTableWidget(0, 2, this);
    table_->setObjectName(QStringLiteral("variablesTable"));
    table_->setHorizontalHeaderLabels({tr("Name"), tr("Value")});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    // Rows as high as the text needs: the pane is a narrow helper beside the pages.
    const int rowHeight = fontMetrics().height() + 6;
    table_->verticalHeader()->setMinimumSectionSize(rowHeight);
    table_->verticalHeader()->setDefaultSectionSize(rowHeight);
    // With an x of 7 pixels this gives 84; the last column stretches, so in effect it sets the
    // width of the names.
    table_->horizontalHeader()->setDefaultSectionSize(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 12);
    table_->setWordWrap(false);
    table_->setAccessibleName(tr("Variables"));
    table_->setAccessibleDescription(
        tr("The program's variables and their values; a paused run's values can be edited"));
    filter_->setAccessibleName(tr("Filter variables"));
    filter_->setAccessibleDescription(tr("Shows only the variables whose names contain this text"));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The triggers stay fixed: whether an edit opens depends on the item flags that Refill sets
    // from editable_.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(filter_);
    layout->addWidget(table_, 1);

    connect(filter_, &QLineEdit::textChanged, this, [this] { Refill(); });
    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
        // Refill changes items too, and without the flag its own filling would be reported as
        // edits.
        if (filling_ || Item->column() != 1) return;
        // Name and text are copied now because Refill deletes the items before the signal goes
        // out.
        const QString name = table_->item(Item->row(), 0)->text();
        const QString text = Item->text();
        // The old value stays until the variables are shown again, refused or not; the rows are
        // made anew once the edit that changed this one has finished with it.
        QMetaObject::invokeMethod(
            this,
            [this, name, text] {
                Refill();
                emit ValueEdited(name, text);
            },
            Qt::QueuedConnection);
    });
}

void TVariablesPane::ShowVariables(const std::vector<std::pair<QString, QString>>& Variables,
                                   const QSet<QString>& Changed) {
    // Copies are kept so that filtering and SetEditable can rebuild the rows without the caller;
    // the highlights stay until the next call.
    variables_ = Variables;
    changed_ = Changed;
    Refill();
}

void TVariablesPane::SetEditable(bool On) {
    editable_ = On;
    Refill();
}

void TVariablesPane::Refill() {
    filling_ = true;
    const QString filter = filter_->text().trimmed();
    // Deletes the old items, so no item pointer may be held across a refill.
    table_->setRowCount(0);
    for (const auto& [name, value] : variables_) {
        // A filter of spaces alone is trimmed to empty and shows every variable; "ab" also finds
        // "TAB".
        if (!filter.isEmpty() && !name.contains(filter, Qt::CaseInsensitive)) continue;
        const int row = table_->rowCount();
        table_->insertRow(row);
        auto* nameItem = new QTableWidgetItem(name);
        nameItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto* valueItem = new QTableWidgetItem(value);
        valueItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);  // numbers, digits under digits
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (editable_) flags |= Qt::ItemIsEditable;
        valueItem->setFlags(flags);
        // Unlike the filter, this lookup minds letter case.
        if (changed_.contains(name)) {
            nameItem->setBackground(ChangedColor(palette()));
            valueItem->setBackground(ChangedColor(palette()));
        }
        // The table takes ownership of both items. Each row gets both, which lets the readers
        // below use them without a null test.
        table_->setItem(row, 0, nameItem);
        table_->setItem(row, 1, valueItem);
    }
    filling_ = false;
}

QSize TVariablesPane::sizeHint() const {
    // Room for a name and a value of some twelve characters each, not half the window.
    return QSize(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 28, 240);
}

// Searches the shown rows for the exact name, so a variable hidden by the filter gives -1, like an
// unknown one.
int TVariablesPane::RowOf(const QString& Name) const {
    for (int row = 0; row < table_->rowCount(); ++row)
        if (table_->item(row, 0)->text() == Name) return row;
    return -1;
}

QStringList TVariablesPane::ShownNames() const {
    QStringList names;
    for (int row = 0; row < table_->rowCount(); ++row) names << table_->item(row, 0)->text();
    return names;
}

QString TVariablesPane::ShownValue(const QString& Name) const {
    const int row = RowOf(Name);
    // An empty result can mean a hidden variable or an empty value.
    return row < 0 ? QString() : table_->item(row, 1)->text();
}

bool TVariablesPane::IsHighlighted(const QString& Name) const {
    const int row = RowOf(Name);
    // An item without a highlight has the default brush, whose black differs from both tints.
    return row >= 0 && table_->item(row, 1)->background().color() == ChangedColor(palette());
}

bool TVariablesPane::EditValue(const QString& Name, const QString& Text) {
    const int row = RowOf(Name);
    // Also refuses a shown variable while editing is off.
    if (row < 0 || !(table_->item(row, 1)->flags() & Qt::ItemIsEditable)) return false;
    // Raises itemChanged as typing does, so ValueEdited follows later from the event loop, after
    // this call has returned.
    table_->item(row, 1)->setText(Text);
    return true;
}
