// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_grid/DatabaseGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

// Shows a record table in a table view and keeps the two in step. What the user does in the view
// goes to the table (current cell, column widths) or to the model's Edits (sort, move, insert,
// delete), and the model's signals bring the table's state back to the view. While the grid
// applies such state itself, applying_ is set, so that the change is not written back as if the
// user had made it. Rows are counted differently on the two sides: view row 0 is table row 1.
TDatabaseGrid::TDatabaseGrid(TRecordTableModel& Model, QWidget* Parent)
    : QTableView(Parent), model_(Model), delegate_(this)
{
    setObjectName(QStringLiteral("databaseGrid"));
    // Only the drawing style is set here; family and size come from the window.
    setFont(TDatabaseTextWidth::GridStyle(QFont()));
    setModel(&model_);
    setItemDelegate(&delegate_);
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);  // the pointer turns into a hand over link cells

    // No header column: every column is a field. Rows keep one height, so a long table costs nothing.
    QHeaderView* Rows = verticalHeader();
    Rows->hide();
    Rows->setMinimumSectionSize(0);
    Rows->setDefaultSectionSize(vorn::RecordTable::DefaultRowHeight);
    Rows->setSectionResizeMode(QHeaderView::Fixed);

    QHeaderView* Header = horizontalHeader();
    // Without this the style's own minimum would widen narrow columns, and the header would no
    // longer match the table's widths.
    Header->setMinimumSectionSize(0);
    Header->setMaximumSectionSize(MaxColWidth);
    Header->setDefaultSectionSize(vorn::RecordTable::DefaultColWidth);
    Header->setFixedHeight(vorn::RecordTable::DefaultRowHeight);
    Header->setSectionResizeMode(QHeaderView::Interactive);
    Header->setStretchLastSection(false);
    Header->setSectionsMovable(true);
    Header->setSectionsClickable(true);
    Header->setHighlightSections(false);
    Header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Header->setSortIndicatorShown(false);
    // A header click sorts; it does not select the column.
    disconnect(Header, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(Header, &QHeaderView::sectionEntered, this, nullptr);

    connect(Header, &QHeaderView::sectionClicked, this, &TDatabaseGrid::HeaderClicked);
    connect(Header, &QHeaderView::sectionMoved, this, &TDatabaseGrid::HeaderMoved);
    connect(Header, &QHeaderView::sectionResized, this, &TDatabaseGrid::HeaderResized);
    connect(&model_, &TRecordTableModel::ColumnWidthsChanged, this, &TDatabaseGrid::ApplyColumnWidths);
    connect(&model_, &TRecordTableModel::CurrentCellChanged, this, &TDatabaseGrid::ApplyCurrentCell);
    connect(&model_, &QAbstractItemModel::modelReset, this, &TDatabaseGrid::ApplySortMark);
    connect(&delegate_, &TDatabaseCellDelegate::TextTyped, this, &TDatabaseGrid::WidenWhileTyping);

    // The signals connected above tell only of later changes, so the state the table already has
    // is fetched once here.
    ApplyColumnWidths();
    ApplyCurrentCell();
}

void TDatabaseGrid::FitColumnWidths()
{
    Table().FitColumnWidths(TextWidth().Function());
}

// Stores the typed text but leaves the editor open, so the user can go on typing; FinishEditing
// stores it and closes the editor too.
void TDatabaseGrid::CommitPendingEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    auto* Editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex()));
    if (!Editor)
        return;
    // The table's report of the new text puts it back into the editor, caret at the end.
    const int Caret = Editor->cursorPosition();
    commitData(Editor);
    Editor->setCursorPosition(Caret);
}

void TDatabaseGrid::FinishEditing()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* Editor = indexWidget(currentIndex())) {
        // The text is stored before the editor goes, because closing it with NoHint does not store
        // anything.
        commitData(Editor);
        closeEditor(Editor, QAbstractItemDelegate::NoHint);
    }
}

void TDatabaseGrid::HideSortMark()
{
    // Only the mark goes; the table keeps its sort column and direction. The flag also keeps the
    // mark hidden when a model reset calls ApplySortMark.
    sortMarkShown_ = false;
    ApplySortMark();
}

void TDatabaseGrid::ApplySortMark()
{
    QHeaderView* Header = horizontalHeader();
    Header->setSortIndicatorShown(sortMarkShown_);
    if (sortMarkShown_)
        Header->setSortIndicator(Table().SortColumn(),
                                 Table().SortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TDatabaseGrid::ApplyColumnWidths()
{
    // Each resizeSection comes back through HeaderResized. Without the flag, a table width above
    // MaxColWidth would be overwritten there with the capped one.
    applying_ = true;
    QHeaderView* Header = horizontalHeader();
    // The smaller count keeps the loop inside both, should table and header differ in their number
    // of columns.
    const int Count = std::min(Table().ColCount(), Header->count());
    for (int Col = 0; Col < Count; ++Col) {
        const int Width = std::min(Table().ColWidth(Col), MaxColWidth);
        if (Header->sectionSize(Col) != Width)
            Header->resizeSection(Col, Width);
    }
    applying_ = false;
}

void TDatabaseGrid::ApplyCurrentCell()
{
    // Table row 3 is view row 2. Table row 0 gives -1 and so an invalid index, and the view's
    // current cell then stays where it is.
    const QModelIndex Current = model_.index(Table().Row() - 1, Table().Col());
    if (!Current.isValid() || Current == currentIndex())
        return;
    applying_ = true;
    selectionModel()->setCurrentIndex(Current, QItemSelectionModel::ClearAndSelect);
    applying_ = false;
}

void TDatabaseGrid::currentChanged(const QModelIndex& Current, const QModelIndex& Previous)
{
    QTableView::currentChanged(Current, Previous);
    // The base class has already handled the change; the table is told only of moves that did not
    // come from ApplyCurrentCell.
    if (!applying_ && Current.isValid())
        Table().SetCurrentCell(Current.column(), Current.row() + 1);
}

void TDatabaseGrid::HeaderResized(int Logical, int /*OldSize*/, int NewSize)
{
    if (!applying_ && Logical >= 0 && Logical < Table().ColCount())
        Table().SetColWidth(Logical, NewSize);
}

void TDatabaseGrid::HeaderClicked(int Section)
{
    // Typed text is stored while its record is still in its old row; after the sort the same row
    // may hold another record.
    FinishEditing();
    // If the table refuses the sort, the flag stays as it was, and an earlier mark is shown again
    // unchanged.
    if (model_.Edits().SortByColumn(Section))
        sortMarkShown_ = true;
    // The header flips its own mark on every click; it shows what the table did instead.
    ApplySortMark();
}

void TDatabaseGrid::HeaderMoved(int /*Logical*/, int OldVisual, int NewVisual)
{
    // The header only moved its section on screen; the column is moved in the table, and the
    // header goes back to showing columns in their own order.
    QHeaderView* Header = horizontalHeader();
    {
        // Moving the section back would emit sectionMoved again and call this method for its own
        // correction. For a drag from 0 to 2 the header is put back with moveSection(2, 0).
        const QSignalBlocker Blocked(Header);
        Header->moveSection(NewVisual, OldVisual);
    }
    FinishEditing();
    // As each move is undone on screen, visual positions equal the table's column numbers and can
    // be passed on as such.
    model_.Edits().MoveColumn(OldVisual, NewVisual);
}

void TDatabaseGrid::WidenWhileTyping(int Column, const QString& Text)
{
    vorn::RecordTable& Records = Table();
    if (Column < 0 || Column >= Records.ColCount())
        return;
    const TDatabaseTextWidth Measure = TextWidth();
    const int EditedRow = currentIndex().row() + 1;
    // The whole column is measured only when the column, the row or the table's revision has
    // changed; further keys in the same cell measure just the typed text. This keeps typing quick
    // in a long table.
    if (widestColumn_ != Column || widestRow_ != EditedRow || widestRevision_ != Records.Revision()) {
        widestWidth_ = 0;
        for (int Row = 0; Row < Records.RowCount(); ++Row) {
            // The edited row is left out because its stored text is the one being replaced. Row 0,
            // which the view does not show as a row, counts as well.
            if (Row != EditedRow)
                widestWidth_ = std::max(widestWidth_, Measure(Records.Cell(Column, Row)));
        }
        widestColumn_ = Column;
        widestRow_ = EditedRow;
    }
    // With 80 as the widest other cell and 93 for the typed text, 97 is wanted: a column of 90
    // grows to 97, one of 120 stays. Deleting text never narrows the column here.
    const int Wanted = std::min(std::max(widestWidth_, Measure(Text)) + 4, MaxColWidth);
    if (Wanted > Records.ColWidth(Column))
        Records.SetColWidth(Column, Wanted);
    // A change of width alone leaves the other cells' texts as measured.
    widestRevision_ = Records.Revision();
}

bool TDatabaseGrid::IsLinkCell(const QModelIndex& Index) const
{
    return Index.isValid() && IsLinkCellText(model_.Table().Cell(Index.column(), Index.row() + 1));
}

void TDatabaseGrid::keyPressEvent(QKeyEvent* Event)
{
    // During editing Insert and Delete must not touch whole records, so these keys are taken over
    // only outside it. Insert with Ctrl or Shift goes on to the view; Delete is taken with any
    // modifier.
    if (state() != QAbstractItemView::EditingState) {
        const Qt::KeyboardModifiers Modifiers = Event->modifiers();
        if (Event->key() == Qt::Key_Insert && !(Modifiers & (Qt::ControlModifier | Qt::ShiftModifier))) {
            model_.Edits().InsertRecord();
            Event->accept();
            return;
        }
        if (Event->key() == Qt::Key_Delete) {
            model_.Edits().DeleteRecord();
            Event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(Event);
}

void TDatabaseGrid::mousePressEvent(QMouseEvent* Event)
{
    // The cell is looked up before the base class handles the press, which may scroll the view or
    // open an editor. The persistent index follows its cell if rows or columns shift before the
    // release.
    const QModelIndex Pressed = indexAt(Event->position().toPoint());
    pressedLink_ = (Event->button() == Qt::LeftButton && IsLinkCell(Pressed)) ? QPersistentModelIndex(Pressed)
                                                                                : QPersistentModelIndex();
    QTableView::mousePressEvent(Event);
}

void TDatabaseGrid::mouseReleaseEvent(QMouseEvent* Event)
{
    QTableView::mouseReleaseEvent(Event);
    const QModelIndex Released = indexAt(Event->position().toPoint());
    // A link opens only if press and release hit the same cell, so dragging a selection from a
    // link to another cell opens nothing.
    if (Event->button() != Qt::LeftButton || !pressedLink_.isValid() || Released != pressedLink_)
        return;
    pressedLink_ = QPersistentModelIndex();
    const QString Text = model_.CellText(Released.column(), Released.row() + 1);
    // The length is tested first so that the user is told why nothing opens; other text that gives
    // no address is passed over silently.
    if (IsTooLongForALink(Text))
        emit LinkRefused(tr("The link is not opened: it is longer than %1 characters.").arg(MaxLinkLength));
    else if (const auto Address = OpenableLink(Text))
        opener_->Open(*Address);
}

void TDatabaseGrid::mouseMoveEvent(QMouseEvent* Event)
{
    QTableView::mouseMoveEvent(Event);
    // Beside the cells indexAt gives an invalid index, which is no link, so the normal pointer
    // returns there too.
    if (IsLinkCell(indexAt(Event->position().toPoint())))
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}
