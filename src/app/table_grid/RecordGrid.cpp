// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_grid/RecordGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <algorithm>
#include <limits>

namespace {

// A one-line editor that holds a value of any length (a line edit cuts texts at 32767 by default).
class TValueDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& /*Option*/,
                          const QModelIndex& /*Index*/) const override
    {
        auto* Editor = new QLineEdit(Parent);
        Editor->setFrame(false);
        Editor->setMaxLength(std::numeric_limits<int>::max());
        return Editor;
    }
};

}  // namespace

// The grid keeps only a reference and setModel takes no ownership, so the model must outlive the
// grid.
TRecordGrid::TRecordGrid(TRecordPageModel& Model, QWidget* Parent) : QTableView(Parent), model_(Model)
{
    setObjectName(QStringLiteral("recordGrid"));
    setModel(&model_);
    // setItemDelegate takes no ownership either; the grid as parent is what deletes the delegate.
    setItemDelegate(new TValueDelegate(this));
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    setWordWrap(false);

    // No header row; the name column is the row header, so it cannot be edited.
    horizontalHeader()->hide();
    // With the style's own minimum in force, FillWidth could not shrink the column to a very
    // narrow viewport.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(vorn::RecordPage::DefaultColWidth);
    horizontalHeader()->setStretchLastSection(false);

    QHeaderView* Names = verticalHeader();
    Names->setFixedWidth(NameColWidth);
    Names->setMinimumSectionSize(0);
    Names->setDefaultSectionSize(vorn::RecordPage::DefaultRowHeight);
    Names->setSectionResizeMode(QHeaderView::Fixed);
    Names->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Names->setSectionsClickable(true);
    Names->setHighlightSections(false);
}

int TRecordGrid::FieldCount() const
{
    return model_.Page().RowCount();
}

QString TRecordGrid::FieldName(int Row) const
{
    return model_.headerData(Row, Qt::Vertical).toString();
}

// Takes over the open editor's text whichever row it is on, which is why reading a value is not
// const. A row outside the page gives an invalid index and so an empty string.
QString TRecordGrid::FieldValue(int Row)
{
    CommitPendingEdit();
    return model_.data(model_.index(Row, 0)).toString();
}

void TRecordGrid::SetFieldValue(int Row, const QString& Value)
{
    model_.SetValue(Row, Value);
}

void TRecordGrid::CommitPendingEdit()
{
    if (!IsEditing())
        return;
    // The open editor belongs to the current cell, and indexWidget finds it there. If no line edit
    // is found, the cast gives null and the page stays as it is.
    const QModelIndex Edited = currentIndex();
    if (const auto* Editor = qobject_cast<QLineEdit*>(indexWidget(Edited)))
        model_.TakeOverTypedText(Edited.row(), Editor->text());
}

void TRecordGrid::FinishEditing()
{
    if (!IsEditing())
        return;
    if (QWidget* Editor = indexWidget(currentIndex())) {
        // The order matters: closeEditor discards the widget without storing its text, so the text
        // has to go through the model's setData first.
        commitData(Editor);
        closeEditor(Editor, QAbstractItemDelegate::NoHint);
    }
}

void TRecordGrid::Edit(const vorn::RecordTable& Table)
{
    model_.Edit(Table);
    // Done after the reset, which can rebuild the header's sections. The model reports one column
    // even with no rows, so section 0 exists.
    FillWidth();
}

void TRecordGrid::FillWidth()
{
    // The client area less the name column is the viewport beside the row header.
    horizontalHeader()->resizeSection(0, std::max(0, viewport()->width()));
}

int TRecordGrid::ValueColWidth() const
{
    return horizontalHeader()->sectionSize(0);
}

bool TRecordGrid::focusNextPrevChild(bool Next)
{
    // With three rows, Tab leaves from row 2 (2 >= 3 - 1) and Shift+Tab from row 0. Without a
    // current cell the row is -1, so Shift+Tab leaves at once.
    const int Row = currentIndex().row();
    const bool AtTheEnd = Next ? Row >= model_.rowCount() - 1 : Row <= 0;
    // QTableView would turn Tab into a cell move that wraps round at the ends, so its version is
    // passed over. During an edit it is still used, since Tab then has to finish the editor.
    if (AtTheEnd && !IsEditing())
        return QWidget::focusNextPrevChild(Next);
    return QTableView::focusNextPrevChild(Next);
}
