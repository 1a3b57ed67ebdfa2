// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_grid/DatabaseCellDelegate.h"

#include <QLineEdit>
#include <limits>

#include "table_grid/LinkCells.h"

QWidget* TDatabaseCellDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem& /*Option*/,
                                             const QModelIndex& Index) const
{
    // A plain line edit: it stays inside its cell, and the column grows around it instead.
    auto* Editor = new QLineEdit(Parent);
    Editor->setFrame(false);
    Editor->setMaxLength(std::numeric_limits<int>::max());  // a line edit cuts texts at 32767 by default
    const int Column = Index.column();
    connect(Editor, &QLineEdit::textEdited, this, [this, Column](const QString& Text) { emit TextTyped(Column, Text); });
    return Editor;
}

void TDatabaseCellDelegate::initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const
{
    QStyledItemDelegate::initStyleOption(Option, Index);
    if (IsLinkCellText(Option->text)) {
        Option->font.setUnderline(true);
        Option->palette.setColor(QPalette::Text, Qt::blue);
    }
}
