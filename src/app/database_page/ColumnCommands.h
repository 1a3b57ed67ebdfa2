// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The column commands: a column inserted (Insert Column, Append Column), removed (Delete Column)
// and moved (a header drag).
#include "database_page/TableCommand.h"
#include "documents/CellRow.h"

// An empty column at Index (the column count appends).
class TInsertColumnCommand final : public TTableCommand {
public:
    TInsertColumnCommand(TRecordTableModel& Model, const QString& Text, int Index);

private:
    void Apply() override;
    void Revert() override;

    int index_;
};

// The column at Index removed, or emptied when it is the only one.
class TDeleteColumnCommand final : public TTableCommand {
public:
    TDeleteColumnCommand(TRecordTableModel& Model, int Index);

private:
    void Apply() override;
    void Revert() override;

    int index_;
    bool onlyColumn_;
    int width_;
    // Every row's text, the field name first, held as one row's cells: about a byte beyond its text
    // for a short one, where a string each would take 32.
    vorn::CellRow texts_;
};

class TMoveColumnCommand final : public TTableCommand {
public:
    TMoveColumnCommand(TRecordTableModel& Model, int From, int To);

private:
    void Apply() override;
    void Revert() override;

    int from_;
    int to_;
};
