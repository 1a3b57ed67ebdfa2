// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One edit of the record table as a step of the Database page's undo history. Undo puts the texts
// back and the current cell where it was before the edit; redo does the edit again and puts the
// current cell where the edit left it.
#include <QUndoCommand>

#include "table_grid/RecordTableModel.h"

class TTableCommand : public QUndoCommand {
public:
    TTableCommand(TRecordTableModel& Model, const QString& Text);

    void redo() final;
    void undo() final;

protected:
    vorn::RecordTable& Table() { return model_.Table(); }
    TRecordTableModel& Model() { return model_; }
    // The edit, and putting back what it changed.
    virtual void Apply() = 0;
    virtual void Revert() = 0;

private:
    struct TCell {
        int Col = 0;
        int Row = 1;
    };
    TCell Current() { return {Table().Col(), Table().Row()}; }

    TRecordTableModel& model_;
    TCell before_;
    TCell after_;
    bool done_ = false;
};
