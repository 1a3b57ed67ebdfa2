// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Record page as Qt's views see it: one row per field, the field names as the row headers (drawn
// in header style, never edited) and the values in the one column. The model owns the RecordPage.
#include <QAbstractTableModel>

#include "documents/RecordPage.h"

class TRecordPageModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TRecordPageModel(QObject* Parent = nullptr);

    vorn::RecordPage& Page() noexcept { return page_; }
    const vorn::RecordPage& Page() const noexcept { return page_; }

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role = Qt::EditRole) override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;

    // Record > Edit: the names and values of the table's header and current row.
    void Edit(const vorn::RecordTable& Table);
    // The value of a row, as a program's SET stores it.
    void SetValue(int Row, const QString& Value);
    // The text of the editor open on a row, taken over while the editor stays open. The views are not
    // told: the editor shows the text already, and telling them would reset its caret.
    void TakeOverTypedText(int Row, const QString& Text);

private:
    vorn::RecordPage page_;
};
