// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_grid/RecordPageModel.h"

#include <QTextDocument>

#include "table_grid/CellBytes.h"

namespace {

// Presents a RecordPage to Qt's views, turning stored bytes into text on the way out and text into
// bytes on the way in. A view's edit arrives through setData and joins a program's in SetValue,
// which stores the value and reports the cell. Text from an editor that stays open goes through
// TakeOverTypedText, which stores without a report. Both compare with the stored bytes first, so
// text that already matches causes no write.
QString FromBytes(const std::string& Bytes)
{
    return CellTextOf(Bytes);
}

}  // namespace

TRecordPageModel::TRecordPageModel(QObject* Parent) : QAbstractTableModel(Parent)
{
}

int TRecordPageModel::rowCount(const QModelIndex& Parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return Parent.isValid() ? 0 : page_.RowCount();
}

int TRecordPageModel::columnCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : 1;
}

QVariant TRecordPageModel::data(const QModelIndex& Index, int Role) const
{
    // checkIndex also turns away an index of another model or one beyond the current rows, so the
    // page is asked only for rows it has.
    if (!checkIndex(Index, CheckIndexOption::IndexIsValid))
        return {};
    if (Role == Qt::DisplayRole || Role == Qt::EditRole)
        return FromBytes(page_.Value(Index.row()));
    return {};
}

bool TRecordPageModel::setData(const QModelIndex& Index, const QVariant& Value, int Role)
{
    if (Role != Qt::EditRole || !checkIndex(Index, CheckIndexOption::IndexIsValid))
        return false;
    SetValue(Index.row(), Value.toString());
    // True even when SetValue found nothing to change: the edit was accepted.
    return true;
}

QVariant TRecordPageModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Orientation == Qt::Vertical && Section >= 0 && Section < page_.RowCount() && Role == Qt::DisplayRole)
        return FromBytes(page_.Name(Section));
    // A tooltip is read as markup when it looks like some; a field name from a file is text only.
    if (Orientation == Qt::Vertical && Section >= 0 && Section < page_.RowCount() && Role == Qt::ToolTipRole)
        return Qt::convertFromPlainText(FromBytes(page_.Name(Section)), Qt::WhiteSpaceNormal);
    return {};
}

Qt::ItemFlags TRecordPageModel::flags(const QModelIndex& Index) const
{
    if (!Index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

void TRecordPageModel::Edit(const vorn::RecordTable& Table)
{
    // The row count may change with the table, so the views must be told before the page is
    // touched and again after.
    beginResetModel();
    page_.Edit(Table);
    endResetModel();
}

void TRecordPageModel::SetValue(int Row, const QString& Value)
{
    if (Row < 0 || Row >= page_.RowCount())
        return;
    // A value that reads as it stands keeps its bytes.
    if (ShowsAs(page_.Value(Row), Value))
        return;
    page_.SetValue(Row, CellBytesOf(Value));
    const QModelIndex Changed = index(Row, 0);
    emit dataChanged(Changed, Changed);
}

void TRecordPageModel::TakeOverTypedText(int Row, const QString& Text)
{
    // When the editor later commits this same text, SetValue finds it already stored and returns
    // early.
    if (Row >= 0 && Row < page_.RowCount() && !ShowsAs(page_.Value(Row), Text))
        page_.SetValue(Row, CellBytesOf(Text));
}
