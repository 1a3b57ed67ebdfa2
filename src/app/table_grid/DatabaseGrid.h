// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record table's grid on the Database page: a view over TRecordTableModel. The header row
// holds the field names; a click on it sorts, a drag moves the column. The table is the one place
// of the cells, the widths and the current cell; the grid shows them and passes the user's changes on.
#include <QPersistentModelIndex>
#include <QTableView>

#include "table_grid/DatabaseCellDelegate.h"
#include "table_grid/DatabaseTextWidth.h"
#include "table_grid/LinkCells.h"
#include "table_grid/RecordTableModel.h"

class TDatabaseGrid final : public QTableView {
    Q_OBJECT

public:
    TDatabaseGrid(TRecordTableModel& Model, QWidget* Parent = nullptr);

    // Link cells open with the desktop's programs unless another opener is given.
    void SetLinkOpener(TLinkOpener& Opener) noexcept { opener_ = &Opener; }

    TRecordTableModel& Model() noexcept { return model_; }
    vorn::RecordTable& Table() noexcept { return model_.Table(); }

    // The measure of cell texts in the grid's font.
    // The widest a column is drawn: fitting and widening stop there. Drawing a cell costs time by its
    // width, and a column of a megabyte's text would be a million pixels wide.
    static constexpr int MaxColWidth = 32767;

    TDatabaseTextWidth TextWidth() const { return TDatabaseTextWidth(font(), MaxColWidth - FitMargin); }
    // Every column as wide as its widest text plus 9 pixels.
    void FitColumnWidths();

    // A text typed into a cell editor but not yet confirmed goes into the table; the editor stays.
    void CommitPendingEdit();
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    // The same, and the editor closes: before commands that move or replace cells.
    void FinishEditing();

    // The header shows the direction of the last sort until the records are replaced.
    void HideSortMark();

signals:
    // A click on a link cell whose link is not opened for a reason the user is to be told.
    void LinkRefused(const QString& Reason);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void currentChanged(const QModelIndex& Current, const QModelIndex& Previous) override;

private:
    static constexpr int FitMargin = 9;  // what FitColumnWidths adds to the widest text

    void ApplyColumnWidths();
    void ApplyCurrentCell();
    void ApplySortMark();
    void HeaderClicked(int Section);
    void HeaderMoved(int Logical, int OldVisual, int NewVisual);
    void HeaderResized(int Logical, int OldSize, int NewSize);
    void WidenWhileTyping(int Column, const QString& Text);
    bool IsLinkCell(const QModelIndex& Index) const;

    TRecordTableModel& model_;
    TDesktopLinkOpener desktopOpener_;
    TLinkOpener* opener_ = &desktopOpener_;
    TDatabaseCellDelegate delegate_;
    bool applying_ = false;       // true while the grid copies the table's state into itself
    bool sortMarkShown_ = false;
    QPersistentModelIndex pressedLink_;
    // The widest text of a column, without the cell being edited, kept while the table is unchanged.
    int widestColumn_ = -1;
    int widestRow_ = -1;
    unsigned long widestRevision_ = 0;
    int widestWidth_ = 0;
};
