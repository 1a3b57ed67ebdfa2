// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_grid/RecordTableModel.h"

#include <QTextDocument>

#include "table_grid/CellAlignment.h"
#include "table_grid/CellBytes.h"

namespace {

QString FromBytes(std::string_view Bytes)
{
    return CellTextOf(Bytes);
}

}  // namespace

TRecordTableModel::TRecordTableModel(QObject* Parent) : QAbstractTableModel(Parent)
{
    table_.SetOnChanged([this](const vorn::TableChange& Change) { TableChanged(Change); });
}

TRecordTableModel::~TRecordTableModel()
{
    table_.SetOnChanged(nullptr);
}

int TRecordTableModel::rowCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : table_.RecordCount();
}

int TRecordTableModel::columnCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : table_.ColCount();
}

QString TRecordTableModel::CellText(int Col, int Row) const
{
    return FromBytes(table_.Cell(Col, Row));
}

QString TRecordTableModel::DisplayText(int Col, int Row) const
{
    std::string_view Text = table_.Cell(Col, Row);
    if (Text.size() > DisplayLimit) {
        // Cut before a UTF-8 sequence, never inside one.
        std::size_t Length = DisplayLimit;
        while (Length > 0 && (static_cast<unsigned char>(Text[Length]) & 0xC0) == 0x80)
            --Length;
        Text = Text.substr(0, Length);
    }
    QString Shown = FromBytes(Text);
    // A cell is one line: the line breaks a file can bring in are drawn as blanks.
    if (Shown.contains(QLatin1Char('\r')) || Shown.contains(QLatin1Char('\n'))) {
        Shown.replace(QLatin1String("\r\n"), QLatin1String(" "));
        Shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
        Shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return Shown;
}

QVariant TRecordTableModel::data(const QModelIndex& Index, int Role) const
{
    if (!checkIndex(Index, CheckIndexOption::IndexIsValid))
        return {};
    switch (Role) {
    case Qt::DisplayRole:
        return DisplayText(Index.column(), Index.row() + 1);
    case Qt::EditRole:
        return CellText(Index.column(), Index.row() + 1);
    case Qt::TextAlignmentRole: return QVariant::fromValue(CellAlignment(DisplayText(Index.column(), Index.row() + 1)));
    default:
        return {};
    }
}

bool TRecordTableModel::setData(const QModelIndex& Index, const QVariant& Value, int Role)
{
    if (Role != Qt::EditRole || !checkIndex(Index, CheckIndexOption::IndexIsValid))
        return false;
    // An editor closed on the text it was given keeps the cell's bytes, whatever they are.
    const QString Text = Value.toString();
    if (ShowsAs(table_.Cell(Index.column(), Index.row() + 1), Text))
        return true;
    // The table reports the change, which updates the views.
    edits_->SetCell(Index.column(), Index.row() + 1, CellBytesOf(Text));
    return true;
}

QVariant TRecordTableModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Orientation == Qt::Horizontal && Section >= 0 && Section < table_.ColCount() && Role == Qt::DisplayRole)
        return DisplayText(Section, 0);
    // A tooltip is read as markup when it looks like some; a field name from a file is text only.
    if (Orientation == Qt::Horizontal && Section >= 0 && Section < table_.ColCount() && Role == Qt::ToolTipRole)
        return Qt::convertFromPlainText(DisplayText(Section, 0), Qt::WhiteSpaceNormal);
    if (Orientation == Qt::Vertical && Role == Qt::DisplayRole)
        return Section + 1;
    return {};
}

Qt::ItemFlags TRecordTableModel::flags(const QModelIndex& Index) const
{
    if (!Index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

void TRecordTableModel::ReplaceTable(vorn::RecordTable&& Fresh)
{
    table_ = std::move(Fresh);
    table_.SetOnChanged([this](const vorn::TableChange& Change) { TableChanged(Change); });
    if (heldBack_ == 0)
        Reset();
    emit TextsChanged();
}

void TRecordTableModel::HoldBack()
{
    ++heldBack_;
}

void TRecordTableModel::Release()
{
    if (heldBack_ > 0 && --heldBack_ == 0)
        Reset();
}

void TRecordTableModel::Reset()
{
    // The table has already changed when it reports; the views hold no row of their own to carry
    // over, so telling them to start afresh is exact.
    beginResetModel();
    endResetModel();
    emit ColumnWidthsChanged();
    emit CurrentCellChanged();
}

void TRecordTableModel::TableChanged(const vorn::TableChange& Change)
{
    using Kind = vorn::TableChange::Kind;
    if (Change.What == Kind::Cell || Change.What == Kind::Layout || Change.What == Kind::Structure)
        emit TextsChanged();
    if (heldBack_ > 0)
        return;
    switch (Change.What) {
    case Kind::Cell:
        if (Change.Row == 0) {
            if (Change.Col < 0)
                emit headerDataChanged(Qt::Horizontal, 0, table_.ColCount() - 1);
            else
                emit headerDataChanged(Qt::Horizontal, Change.Col, Change.Col);
        } else if (Change.Row > 0 && Change.Row < table_.RowCount() && Change.Col < table_.ColCount()) {
            // A column of -1 stands for the whole row.
            const int First = Change.Col < 0 ? 0 : Change.Col;
            const int Last = Change.Col < 0 ? table_.ColCount() - 1 : Change.Col;
            emit dataChanged(index(Change.Row - 1, First), index(Change.Row - 1, Last));
        } else {
            Reset();
        }
        break;
    case Kind::Widths:
        emit ColumnWidthsChanged();
        break;
    case Kind::Current:
        emit CurrentCellChanged();
        break;
    case Kind::Layout:
        // Same size, texts moved: every shown cell and header is read anew.
        if (table_.RecordCount() > 0 && table_.ColCount() > 0)
            emit dataChanged(index(0, 0), index(table_.RecordCount() - 1, table_.ColCount() - 1));
        emit headerDataChanged(Qt::Horizontal, 0, table_.ColCount() - 1);
        emit ColumnWidthsChanged();
        emit CurrentCellChanged();
        break;
    case Kind::Structure:
        Reset();
        break;
    }
}
