// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A cell typed into, or a field renamed (row 0).
#include <string>

#include "database_page/TableCommand.h"

class TCellEditCommand final : public TTableCommand {
public:
    TCellEditCommand(TRecordTableModel& Model, int Col, int Row, std::string Text);

private:
    void Apply() override;
    void Revert() override;

    int col_;
    int row_;
    std::string before_;
    std::string after_;
};
