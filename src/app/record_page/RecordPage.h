// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Record page: one record of the table as field and value pairs, with OK and Cancel.
#include <QString>
#include <QWidget>

#include "documents/RecordTable.h"

class QPushButton;
class TRecordGrid;

class TRecordPage : public QWidget {
    Q_OBJECT

public:
    explicit TRecordPage(QWidget* Parent);

    // Shows the table's current record for editing.
    void Edit(const vorn::RecordTable& Table);
    // The value column fills the grid once the page has its size; resizing later leaves it.
    void FillValueColumn();
    // Writes the values into the table's current record; whatever is being typed counts.
    void WriteInto(vorn::RecordTable& Table, const vorn::TextWidthFunction& TextWidth);

    // The record as GET and SET see it: values typed but not yet confirmed count.
    int FieldCount() const;
    QString FieldName(int Row) const;
    QString FieldValue(int Row);
    void SetFieldValue(int Row, const QString& Value);

signals:
    // OK was pressed: the record is to be written into the table.
    void Confirmed();
    // Cancel was pressed: the values are dropped.
    void Cancelled();

private:
    TRecordGrid* grid_ = nullptr;  // owns the record page through its model
    QWidget* buttonPanel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
