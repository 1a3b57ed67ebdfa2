// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A row of the completion list: the word, and after it, dimmed, its one-line description.
#include <QStyledItemDelegate>

class TCompletionItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The description is the item's tool tip; a row never grows wider than this many characters.
    static constexpr int WidestRow = 72;

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
};
