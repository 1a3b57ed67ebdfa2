// SPDX-License-Identifier: GPL-3.0-or-later
#include "database_page/CellEditCommand.h"

#include <QCoreApplication>

// Edits one cell by swapping whole texts. The old text is copied from the table during
// construction, so the command must be built before the cell changes; Apply and Revert then write
// either text.
TCellEditCommand::TCellEditCommand(TRecordTableModel& Model, int Col, int Row, std::string Text)
    : TTableCommand(Model, Row == 0 ? QCoreApplication::translate("TableEdits", "Field Name")
                                    : QCoreApplication::translate("TableEdits", "Typing")),
      col_(Col), row_(Row), before_(Model.Table().Cell(Col, Row)), after_(std::move(Text)) {}

void TCellEditCommand::Apply() { Table().SetCell(col_, row_, after_); }

void TCellEditCommand::Revert() { Table().SetCell(col_, row_, before_); }
