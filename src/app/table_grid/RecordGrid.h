// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Record page's grid: the field names in a fixed name column 200 pixels wide,
// drawn in header style, and the values in an editable value column. Programs read and write it
// through this class while they run: what the user has typed into a value cell counts as soon as
// it is typed, confirmed or not.
#include <QTableView>

#include "table_grid/RecordPageModel.h"

class TRecordGrid final : public QTableView {
    Q_OBJECT

public:
    static constexpr int NameColWidth = vorn::RecordPage::NameColWidth;

    explicit TRecordGrid(TRecordPageModel& Model, QWidget* Parent = nullptr);

    TRecordPageModel& Model() noexcept { return model_; }

    // What GET and SET use: rows from 0 to FieldCount() - 1.
    int FieldCount() const;
    QString FieldName(int Row) const;
    // A value typed into the open editor is taken over first.
    QString FieldValue(int Row);
    // Shown at once, also in an editor open on that row.
    void SetFieldValue(int Row, const QString& Value);

    // A text typed into the value editor but not yet confirmed goes into the page; the editor stays,
    // its caret where it was.
    void CommitPendingEdit();
    // The same, and the editor closes.
    void FinishEditing();
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

    // Record > Edit: the table's names and current row, and the value column filling the grid.
    void Edit(const vorn::RecordTable& Table);
    // The value column as wide as the grid's client area beside the name column.
    void FillWidth();
    int ValueColWidth() const;

protected:
    // Tab goes from value to value; past the last one (Shift+Tab: before the first) it leaves the
    // grid, so that the page's buttons can be reached from the keyboard.
    bool focusNextPrevChild(bool Next) override;

private:
    TRecordPageModel& model_;
};
