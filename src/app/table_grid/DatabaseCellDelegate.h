// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the record table's cells are drawn and edited: link cells underlined in blue, and a one-line
// editor that reports every key so the grid can widen the column while typing.
#include <QStyledItemDelegate>

class TDatabaseCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                          const QModelIndex& Index) const override;

signals:
    // The text in the editor of a cell of Column changed by the user.
    void TextTyped(int Column, const QString& Text) const;

protected:
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override;
};
