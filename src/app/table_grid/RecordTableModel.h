// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record table as Qt's views see it. The model owns the RecordTable; it reads cells on demand and
// passes edits on, so the views hold no copy of a cell. Model row r is table row r + 1; the table's row 0, the field names,
// is the horizontal header, so it is drawn in header style and never edited in place.
#include <QAbstractTableModel>

#include "documents/RecordTable.h"
#include "table_grid/TableEdits.h"

class TRecordTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TRecordTableModel(QObject* Parent = nullptr);
    ~TRecordTableModel() override;

    vorn::RecordTable& Table() noexcept { return table_; }
    const vorn::RecordTable& Table() const noexcept { return table_; }
    // Where the user's edits go: straight into the table until others are given (kept by the caller).
    TTableEdits& Edits() noexcept { return *edits_; }
    void SetEdits(TTableEdits& Edits) noexcept { edits_ = &Edits; }

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role = Qt::EditRole) override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;

    // The text of a table cell (row 0 is the header row).
    QString CellText(int Col, int Row) const;
    // What the grid draws of it: one line, its line breaks as blanks, of at most the first DisplayLimit
    // bytes, some 50,000 pixels of text. Laying out a line costs time by its length, so a cell of
    // megabytes would take seconds to draw; editing, saving, links and measuring still get all of it.
    QString DisplayText(int Col, int Row) const;
    static constexpr std::size_t DisplayLimit = 8 * 1024;

    // The table becomes Fresh, as one change of everything; the views start afresh.
    void ReplaceTable(vorn::RecordTable&& Fresh);

    // While held back, the table's change reports are dropped and the views are brought up to date
    // once at the end: a file read reports every row it stores. Nests.
    void HoldBack();
    void Release();

signals:
    // The table's column widths or current cell changed; the grid re-reads them.
    void ColumnWidthsChanged();
    void CurrentCellChanged();
    // A text of the table changed, or rows or columns were added, removed or moved: what a table
    // file holds is no longer what it was. Also while held back.
    void TextsChanged();

private:
    void TableChanged(const vorn::TableChange& Change);
    void Reset();

    vorn::RecordTable table_;
    TDirectTableEdits directEdits_{table_};
    TTableEdits* edits_ = &directEdits_;
    int heldBack_ = 0;
};

// Holds the model's updates back for the life of the object.
class THeldBackUpdates {
public:
    explicit THeldBackUpdates(TRecordTableModel& Model) : model_(Model) { model_.HoldBack(); }
    ~THeldBackUpdates() { model_.Release(); }
    THeldBackUpdates(const THeldBackUpdates&) = delete;
    THeldBackUpdates& operator=(const THeldBackUpdates&) = delete;

private:
    TRecordTableModel& model_;
};
