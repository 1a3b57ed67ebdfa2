#include "database_page/DatabasePage.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>
#include <exception>

#include "documents/TableFile.h"
#include "platform/Dialogs.h"
#include "table_grid/DatabaseGrid.h"

namespace {

TFileDialogSettings TableDialog(const QString& InitialFolder)
{
    return {QStringLiteral("Comma Seperated Values|*.csv"), QStringLiteral("csv"), InitialFolder};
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
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(grid_);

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

// Save As: false only when writing failed; a cancelled dialog saves nothing and is no failure.
bool TDatabasePage::SaveTableAsFile()
{
    const auto Path = dialogs_.SaveFile(window(), TableDialog(fileFolder_));
    if (!Path)
        return true;
    tableFileName_ = *Path;
    if (!WriteTable(tableFileName_))
        return false;
    emit TableNamed(tableFileName_);
    return true;
}

bool TDatabasePage::SaveTableFile()
{
    grid_->CommitPendingEdit();
    if (tableFileName_.isEmpty())
        return SaveTableAsFile();
    return WriteTable(tableFileName_);
}

void TDatabasePage::OpenTable()
{
    grid_->FinishEditing();
    const auto Path = dialogs_.OpenFile(window(), TableDialog(fileFolder_));
    if (!Path)
        return;
    OpenTableFile(*Path);
}

void TDatabasePage::OpenTableFile(const QString& Path)
{
    grid_->FinishEditing();
    tableFileName_ = Path;
    try {
        {
            // The file's cells are written over the table as it stands; the grid is redrawn once.
            const THeldBackUpdates HeldBack(grid_->Model());
            vorn::ReadTableFile(grid_->Table(), NativePath(tableFileName_));
        }
        grid_->HideSortMark();
        grid_->FitColumnWidths();
        emit TableNamed(tableFileName_);
    } catch (const std::exception& Error) {
        // The cells read so far stay; the caption and the widths are left as they were.
        dialogs_.ShowError(window(), QString::fromStdString(Error.what()));
    }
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
    const bool Save =
        dialogs_.Confirm(window(), tr("Save %1 ?").arg(FileNamePart(tableFileName_)));
    // A table that was to be saved but could not be is kept, not emptied: the error box said why.
    if (Save && !SaveTableFile())
        return;
    {
        const THeldBackUpdates HeldBack(grid_->Model());
        grid_->Table().EmptyTable();
    }
    grid_->HideSortMark();
    tableFileName_.clear();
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
    // Cancel gives back the name as it was; it is left untouched, byte for byte.
    if (Name)
        Table.SetFieldName(Col, Name->toUtf8().toStdString());
}
