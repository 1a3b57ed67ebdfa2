// SPDX-License-Identifier: GPL-3.0-or-later
#include "database_page/DatabasePage.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>
#include <exception>

#include "documents/TableFile.h"
#include "platform/Dialogs.h"
#include "table_grid/CellBytes.h"
#include "table_grid/DatabaseGrid.h"

namespace {

TFileDialogSettings TableDialog(const QString& InitialFolder)
{
    return {QStringLiteral("Comma Separated Values|*.csv"), QStringLiteral("csv"), InitialFolder};
}

std::string NativePath(const QString& Path)
{
    return QFile::encodeName(Path).toStdString();
}

QString FileNamePart(const QString& Path)
{
    return Path.mid(Path.lastIndexOf(QLatin1Char('/')) + 1);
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
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this, ShowPopup](const QPoint& At) { ShowPopup(grid_->viewport(), At); });
    QHeaderView* Header = grid_->horizontalHeader();
    Header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Header, &QWidget::customContextMenuRequested, this,
            [Header, ShowPopup](const QPoint& At) { ShowPopup(Header->viewport(), At); });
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
    const auto Path = dialogs_.SaveFile(window(), TableDialog(fileFolder_));
    if (!Path)
        return TSaved::Cancelled;
    tableFileName_ = *Path;
    if (!WriteTable(tableFileName_))
        return TSaved::Failed;
    SetModified(false);
    emit TableNamed(tableFileName_);
    return TSaved::Saved;
}

TDatabasePage::TSaved TDatabasePage::SaveTableFile()
{
    grid_->CommitPendingEdit();
    if (tableFileName_.isEmpty())
        return SaveTableAsFile();
    if (!WriteTable(tableFileName_))
        return TSaved::Failed;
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
    switch (dialogs_.AskToSaveChanges(window(), tr("Save changes to %1?").arg(Name))) {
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
    const auto Path = dialogs_.OpenFile(window(), TableDialog(fileFolder_));
    if (!Path)
        return;
    OpenTableFile(*Path);
}

void TDatabasePage::OpenTableFile(const QString& Path)
{
    grid_->FinishEditing();
    // The file is read into a table of its own: no cell of the table shown before survives into
    // it, and a file that cannot be read leaves the table shown as it was.
    // The name is taken even so: Save writes to the file that was asked for.
    tableFileName_ = Path;
    vorn::RecordTable Fresh;
    try {
        vorn::ReadTableFile(Fresh, NativePath(tableFileName_));
    } catch (const std::exception& Error) {
        dialogs_.ShowError(window(), QString::fromStdString(Error.what()));
        return;
    }
    grid_->Model().ReplaceTable(std::move(Fresh));
    grid_->HideSortMark();
    grid_->FitColumnWidths();
    SetModified(false);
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
    const TDialogs::TChoice Answer = dialogs_.ConfirmOrCancel(
        window(), tr("Save %1 ?").arg(FileNamePart(tableFileName_)));
    if (Answer == TDialogs::TChoice::Cancel)
        return;
    // A table that was to be saved but was not (the Save As dialog cancelled, or writing failed) is
    // kept, not emptied.
    if (Answer == TDialogs::TChoice::Yes && SaveTableFile() != TSaved::Saved)
        return;
    {
        const THeldBackUpdates HeldBack(grid_->Model());
        grid_->Table().EmptyTable();
    }
    grid_->HideSortMark();
    tableFileName_.clear();
    SetModified(false);
    emit TableNamed(tableFileName_);
}

void TDatabasePage::InsertColumn()
{
    grid_->FinishEditing();
    grid_->Table().InsertColumn();
}

void TDatabasePage::DeleteColumn()
{
    grid_->FinishEditing();
    grid_->Table().DeleteColumn();
}

void TDatabasePage::AppendColumn()
{
    grid_->FinishEditing();
    grid_->Table().AppendColumn();
}

void TDatabasePage::AppendRow()
{
    grid_->FinishEditing();
    grid_->Table().AppendRow();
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
        Table.SetFieldName(Col, CellBytesOf(*Name));
}
