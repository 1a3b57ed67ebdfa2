// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/CompletionItemDelegate.h"

#include <QApplication>
#include <QPainter>

namespace {

// Room between the word and its description, in widths of an x.
constexpr int Gap = 3;

// An item without a tool tip gives an empty string, and both methods below then leave out the gap
// along with the description.
QString Description(const QModelIndex& Index) { return Index.data(Qt::ToolTipRole).toString(); }

}  // namespace

// The style draws the row with its text taken out, so the background and selection look as in
// other lists; the word and its description are then painted on top by hand, as each needs its own
// colour.
void TCompletionItemDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                                    const QModelIndex& Index) const {
    QStyleOptionViewItem option = Option;
    initStyleOption(&option, Index);
    const QString word = option.text;
    option.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, Painter, widget);

    const QRect area = option.rect.adjusted(4, 0, -4, 0);
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QColor text = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    Painter->save();
    Painter->setFont(option.font);
    Painter->setPen(text);
    const QFontMetrics metrics(option.font);
    Painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, word);
    const QString description = Description(Index);
    if (!description.isEmpty()) {
        // The description starts three x-widths after the word: with a word of 40 pixels and an x
        // of 7, that is 61 pixels into the area.
        const int left = metrics.horizontalAdvance(word) + Gap * metrics.horizontalAdvance(QLatin1Char('x'));
        const QRect rest = area.adjusted(left, 0, 0, 0);
        // Dimmed, the word standing out: a blend of the text and the background.
        QColor dim = text;
        dim.setAlphaF(0.65f);
        Painter->setPen(dim);
        // The row's width is capped in sizeHint, so a long description is cut to the room left.
        Painter->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(description, Qt::ElideRight, rest.width()));
    }
    Painter->restore();
}

// Has to measure what paint draws: the 8 is paint's margin of 4 pixels on either side. With an x
// of 7 pixels the width stops at 504.
QSize TCompletionItemDelegate::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
    QStyleOptionViewItem option = Option;
    initStyleOption(&option, Index);
    const QFontMetrics metrics(option.font);
    const int x = metrics.horizontalAdvance(QLatin1Char('x'));
    const QString description = Description(Index);
    int width = metrics.horizontalAdvance(option.text) + 8;
    if (!description.isEmpty()) width += Gap * x + metrics.horizontalAdvance(description);
    return QSize(std::min(width, WidestRow * x), metrics.height() + 4);
}
