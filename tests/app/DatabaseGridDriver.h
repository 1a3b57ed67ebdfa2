// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drives the record table's grid as a user does: clicks on cells and header cells, header drags,
// keys; and reads the table back column by column.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <string>
#include <vector>

#include "table_grid/DatabaseGrid.h"

namespace database_grid_driver {

// Takes the addresses a click would open, in order, instead of opening them.
class TRecordingOpener final : public TLinkOpener {
public:
    void Open(const QUrl& Address) override { Opened.push_back(Address.toString()); }
    std::vector<QString> Opened;
};

inline std::vector<std::string> ColumnTexts(const vorn::RecordTable& Table, int Col)
{
    std::vector<std::string> Texts;
    for (int Row = 0; Row < Table.RowCount(); ++Row)
        Texts.emplace_back(Table.Cell(Col, Row));
    return Texts;
}

inline QPoint CellCentre(TDatabaseGrid& Grid, int Col, int Row)
{
    return Grid.visualRect(Grid.Model().index(Row - 1, Col)).center();
}

inline void ClickCell(TDatabaseGrid& Grid, int Col, int Row, Qt::MouseButton Button = Qt::LeftButton)
{
    QTest::mouseClick(Grid.viewport(), Button, {}, CellCentre(Grid, Col, Row));
}

inline void ClickHeader(TDatabaseGrid& Grid, int Col)
{
    QHeaderView* Header = Grid.horizontalHeader();
    const QPoint Centre(Header->sectionViewportPosition(Col) + Header->sectionSize(Col) / 2, Header->height() / 2);
    QTest::mouseClick(Header->viewport(), Qt::LeftButton, {}, Centre);
}

// Presses on header cell From, moves in small steps to the far end of header cell To, releases.
inline void DragHeader(TDatabaseGrid& Grid, int From, int To)
{
    QHeaderView* Header = Grid.horizontalHeader();
    QWidget* Surface = Header->viewport();
    const int Y = Header->height() / 2;
    const QPoint Start(Header->sectionViewportPosition(From) + 10, Y);
    const int ToLeft = Header->sectionViewportPosition(To);
    const QPoint End(To > From ? ToLeft + Header->sectionSize(To) - 5 : ToLeft + 5, Y);
    QTest::mousePress(Surface, Qt::LeftButton, {}, Start);
    const int Step = End.x() >= Start.x() ? 8 : -8;
    for (int X = Start.x(); Step > 0 ? X <= End.x() : X >= End.x(); X += Step) {
        QMouseEvent Move(QEvent::MouseMove, QPointF(X, Y), Surface->mapToGlobal(QPointF(X, Y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Surface, &Move);
    }
    QTest::mouseRelease(Surface, Qt::LeftButton, {}, End);
}

// Opens the editor of a record cell.
inline QLineEdit* EditCell(TDatabaseGrid& Grid, int Col, int Row)
{
    const QModelIndex Index = Grid.Model().index(Row - 1, Col);
    Grid.setCurrentIndex(Index);
    Grid.edit(Index);
    return qobject_cast<QLineEdit*>(Grid.indexWidget(Index));
}

// Return in an editor confirms the text once the event loop runs again.
inline void Confirm(QLineEdit* Editor)
{
    QTest::keyClick(Editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

}  // namespace database_grid_driver
