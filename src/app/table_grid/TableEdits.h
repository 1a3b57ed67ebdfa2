// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edits the user makes in the record table's grid: a typed cell, the Insert and Delete keys, a
// header click and a header drag. The grid passes them on to these; by default they go straight into
// the table, and the Database page puts in its own, which can be undone.
#include <string>

#include "documents/RecordTable.h"

class TTableEdits {
public:
    virtual ~TTableEdits() = default;
    virtual void SetCell(int Col, int Row, std::string Text) = 0;
    virtual void InsertRecord() = 0;
    virtual void DeleteRecord() = 0;
    // Whether the header is to show the sort column's direction.
    virtual bool SortByColumn(int Col) = 0;
    virtual void MoveColumn(int From, int To) = 0;
};

class TDirectTableEdits final : public TTableEdits {
public:
    explicit TDirectTableEdits(vorn::RecordTable& Table) : table_(Table) {}
    void SetCell(int Col, int Row, std::string Text) override { table_.SetCell(Col, Row, Text); }
    void InsertRecord() override { table_.InsertKey(); }
    void DeleteRecord() override { table_.DeleteKey(); }
    bool SortByColumn(int Col) override { return table_.SortByColumn(Col); }
    void MoveColumn(int From, int To) override { table_.MoveColumn(From, To); }

private:
    vorn::RecordTable& table_;
};
