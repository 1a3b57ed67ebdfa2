// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records inserted (the Insert key, Append Row) and removed (the Delete key), and a record written
// whole (OK of the Record page).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "database_page/TableCommand.h"

// An empty record at row Index (from 1 to the row count: at the end appends).
class TInsertRecordCommand final : public TTableCommand {
public:
    TInsertRecordCommand(TRecordTableModel& Model, const QString& Text, int Index);

private:
    void Apply() override;
    void Revert() override;

    int index_;
};

// The record at row Index removed, or emptied when it is the only one.
class TDeleteRecordCommand final : public TTableCommand {
public:
    TDeleteRecordCommand(TRecordTableModel& Model, int Index);

private:
    void Apply() override;
    void Revert() override;

    int index_;
    bool onlyRecord_;
    std::vector<std::string> texts_;
    std::optional<std::string> fileBytes_;  // the bytes the record was read from, where it kept them
};

// Write changes the current record's texts and any column widths; undo puts both back.
class TRecordWriteCommand final : public TTableCommand {
public:
    TRecordWriteCommand(TRecordTableModel& Model, std::function<void(vorn::RecordTable&)> Write);

private:
    struct TState {
        std::vector<std::string> Texts;
        std::vector<int> Widths;
    };
    TState Take();
    void Put(const TState& State);
    void Apply() override;
    void Revert() override;

    std::function<void(vorn::RecordTable&)> write_;
    int row_;
    TState before_;
    TState after_;
    bool written_ = false;
};

// The texts of a row, one per column.
std::vector<std::string> RowTexts(const vorn::RecordTable& Table, int Row);
