// SPDX-License-Identifier: GPL-3.0-or-later
#include "database_page/DatabasePage.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QUndoStack>
#include <QVBoxLayout>
#include <exception>

#include "database_page/UndoableTableEdits.h"
#include "documents/TableFile.h"
#include "platform/Dialogs.h"
#include "platform/FileQuestions.h"
#include "platform/FreedMemory.h"
#include "table_grid/CellBytes.h"
#include "table_grid/DatabaseGrid.h"

namespace {

TFileDialogSettings TableDialog()
{
    return {QStringLiteral("Comma Separated Values|*.csv"), QStringLiteral("csv"), QString()};
}

// Undo reaches back this many edits of the table, as the editor's does for the program.
constexpr int TableUndoSteps = 1000;

std::string NativePath(const QString& Path)
{
    return QFile::encodeName(Path).toStdString();
}

}  // namespace

TDatabasePage::TDatabasePage(TDialogs& Dialogs, QWidget* Parent) : QWidget(Parent), dialogs_(Dialogs)
{
    setObjectName(QStringLiteral("databasePage"));
    auto* Model = new TRecordTableModel(this);
    grid_ = new TDatabaseGrid(*Model, this);
    grid_->setAccessibleName(tr("Table"));
    grid_->setAccessibleDescription(tr("The records of the table under their field names"));
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(grid_);
    connect(Model, &TRecordTableModel::TextsChanged, this, [this] { SetModified(true); });
    // Undo back to where the table was saved leaves nothing unsaved.
    history_ = new QUndoStack(this);
    history_->setUndoLimit(TableUndoSteps);
    connect(history_, &QUndoStack::indexChanged, this, [this] {
        SetModified(!history_->isClean());
        // What Delete said no longer holds once the history moves on, or back.
        if (statusShown_) {
            statusShown_ = false;
            emit StatusMessage(QString());
        }
    });
    edits_ = std::make_unique<TUndoableTableEdits>(*Model, *history_, [this](const QString& Text) {
        emit StatusMessage(Text);
        statusShown_ = true;
    });
    Model->SetEdits(*edits_);

    gridMenu_ = new QMenu(this);
    gridMenu_->setObjectName(QStringLiteral("gridMenu"));
    AddGridCommand("insertColumnAction", tr("Insert Column"), &TDatabasePage::InsertColumn);
    AddGridCommand("deleteColumnAction", tr("Delete Column"), &TDatabasePage::DeleteColumn);
    AddGridCommand("appendColumnAction", tr("Append Column"), &TDatabasePage::AppendColumn);
    AddGridCommand("appendRowAction", tr("Append Row"), &TDatabasePage::AppendRow);
    gridMenu_->addSeparator();
    AddGridCommand("fieldNameAction", tr("Field Name..."), &TDatabasePage::EditFieldName);

    // The pop-up menu belongs to the whole grid, its header row included.
    auto ShowPopup = [this](QWidget* Surface, const QPoint& At) { gridMenu_->popup(Surface->mapToGlobal(At)); };
    connect(grid_, &TDatabaseGrid::LinkRefused, this, [this](const QString& Reason) { dialogs_.ShowError(window(), Reason); });
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this, ShowPopup](const QPoint& At) { ShowPopup(grid_->viewport(), At); });
    QHeaderView* Header = grid_->horizontalHeader();
    Header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Header, &QWidget::customContextMenuRequested, this,
            [Header, ShowPopup](const QPoint& At) { ShowPopup(Header->viewport(), At); });
}

TDatabasePage::~TDatabasePage()
{
    // The history empties itself as it goes; the window, already half gone, is not to hear of it.
    history_->blockSignals(true);
}

void TDatabasePage::StartHistory()
{
    history_->clear();
    SetModified(false);
}

QAction* TDatabasePage::AddGridCommand(const char* Name, const QString& Text, void (TDatabasePage::*Command)())
{
    QAction* Action = gridMenu_->addAction(Text);
    Action->setObjectName(QString::fromLatin1(Name));
    connect(Action, &QAction::triggered, this, [this, Command] { (this->*Command)(); });
    return Action;
}

vorn::RecordTable& TDatabasePage::Table()
{
    return grid_->Table();
}

void TDatabasePage::CommitPendingEdit()
{
    grid_->CommitPendingEdit();
}

void TDatabasePage::FinishEditing()
{
    grid_->FinishEditing();
}

vorn::TextWidthFunction TDatabasePage::TextWidth() const
{
    return grid_->TextWidth().Function();
}

// Writes the table; a failure goes to the error box. Returns whether the file was written.
bool TDatabasePage::WriteTable(const QString& Path)
{
    try {
        vorn::WriteTableFile(grid_->Table(), NativePath(Path));
        return true;
    } catch (const std::exception& Error) {
        dialogs_.ShowError(window(), QString::fromStdString(Error.what()));
        return false;
    }
}

TDatabasePage::TSaved TDatabasePage::SaveTableAsFile()
{
    const auto Path = ChooseFileToWrite(dialogs_, window(), TableDialog(), tableFileName_);
    if (!Path)
        return TSaved::Cancelled;
    if (!WriteTable(*Path))
        return TSaved::Failed;
    // The table goes by the new name only once it is written there.
    tableFileName_ = *Path;
    history_->setClean();
    SetModified(false);
    emit TableNamed(tableFileName_);
    return TSaved::Saved;
}

TDatabasePage::TSaved TDatabasePage::SaveTableFile()
{
    grid_->CommitPendingEdit();
    if (tableFileName_.isEmpty())
        return SaveTableAsFile();
    const bool Written = WriteTable(tableFileName_);
    ReturnFreedMemory();
    if (!Written)
        return TSaved::Failed;
    history_->setClean();
    SetModified(false);
    return TSaved::Saved;
}

void TDatabasePage::SetModified(bool Modified)
{
    if (modified_ == Modified)
        return;
    modified_ = Modified;
    emit ModifiedChanged(modified_);
}

bool TDatabasePage::OfferToSave()
{
    grid_->CommitPendingEdit();
    if (!modified_)
        return true;
    const QString Name = tableFileName_.isEmpty() ? tr("Untitled") : FileNamePart(tableFileName_);
    switch (dialogs_.AskToSaveChanges(window(), tr("Save changes to the table %1?").arg(Name))) {
    case TDialogs::TChoice::Yes:
        return SaveTableFile() == TSaved::Saved;
    case TDialogs::TChoice::No:
        return true;
    case TDialogs::TChoice::Cancel:
        break;
    }
    return false;
}

void TDatabasePage::OpenTable()
{
    grid_->FinishEditing();
    if (!OfferToSave())
        return;
    const auto Path = ChooseFileToRead(dialogs_, window(), TableDialog(), tableFileName_);
    if (!Path)
        return;
    OpenTableFile(*Path);
}

void TDatabasePage::OpenTableFile(const QString& Path)
{
    grid_->FinishEditing();
    // The file is read into a table of its own: no cell of the table shown before survives into
    // it, and a file that cannot be read leaves the page as it was: its table, its file name (Save
    // still writes where it wrote before), its history and its modified state.
    vorn::RecordTable Fresh;
    // Save writes what the file held and what the user added, not the grid's least shape.
    Fresh.KeepFileExtent();
    try {
        vorn::ReadTableFile(Fresh, NativePath(Path));
    } catch (const std::exception& Error) {
        dialogs_.ShowError(window(), QString::fromStdString(Error.what()));
        return;
    }
    tableFileName_ = Path;
    grid_->Model().ReplaceTable(std::move(Fresh));
    grid_->HideSortMark();
    grid_->FitColumnWidths();
    StartHistory();
    ReturnFreedMemory();  // the table shown before and the reading's pieces
    emit TableNamed(tableFileName_);
}

void TDatabasePage::SaveTable()
{
    SaveTableFile();
}

void TDatabasePage::SaveTableAs()
{
    grid_->CommitPendingEdit();
    SaveTableAsFile();
}

void TDatabasePage::CloseTable()
{
    grid_->FinishEditing();
    // Asked only about unsaved work. A table that was to be saved but was not (the Save As dialog
    // cancelled, or writing failed) is kept, not emptied.
    if (!OfferToSave())
        return;
    {
        const THeldBackUpdates HeldBack(grid_->Model());
        grid_->Table().EmptyTable();
    }
    grid_->HideSortMark();
    tableFileName_.clear();
    StartHistory();
    ReturnFreedMemory();
    emit TableNamed(tableFileName_);
}

void TDatabasePage::InsertColumn()
{
    grid_->FinishEditing();
    edits_->InsertColumn();
}

void TDatabasePage::DeleteColumn()
{
    grid_->FinishEditing();
    edits_->DeleteColumn();
}

void TDatabasePage::AppendColumn()
{
    grid_->FinishEditing();
    edits_->AppendColumn();
}

void TDatabasePage::AppendRow()
{
    grid_->FinishEditing();
    edits_->AppendRow();
}

void TDatabasePage::EditFieldName()
{
    grid_->FinishEditing();
    vorn::RecordTable& Table = grid_->Table();
    const int Col = Table.Col();
    const auto Name = dialogs_.InputBox(window(), tr("Database"), tr("Enter Fieldname:"),
                                        grid_->Model().CellText(Col, 0));
    // Cancel, or OK on the name as it was, leaves it untouched, byte for byte.
    if (Name && !ShowsAs(Table.FieldName(Col), *Name))
        edits_->SetCell(Col, 0, CellBytesOf(*Name));
}

void TDatabasePage::WriteRecord(std::function<void(vorn::RecordTable&)> Write)
{
    grid_->FinishEditing();
    edits_->WriteRecord(std::move(Write));
}
