// The Database page: the record table and the table file commands.
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>
#include <exception>

#include "CalculatorU.h"
#include "DatabaseGrid.h"
#include "documents/TableFile.h"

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

// Writes the table; a failure goes to the error box. Returns whether the file was written.
bool WriteTable(TVornF& Window, const QString& Path)
{
    try {
        vorn::WriteTableFile(Window.basetable->Table(), NativePath(Path));
        return true;
    } catch (const std::exception& Error) {
        Window.Dialogs().ShowError(&Window, QString::fromStdString(Error.what()));
        return false;
    }
}

// Save As: false only when writing failed; a cancelled dialog saves nothing and is no failure.
bool SaveTableAs(TVornF& Window)
{
    const auto Path = Window.Dialogs().SaveFile(&Window, TableDialog(Window.ExeFolder));
    if (!Path)
        return true;
    Window.TableFileName = *Path;
    if (!WriteTable(Window, Window.TableFileName))
        return false;
    Window.UpdateCaption();
    return true;
}

bool SaveTable(TVornF& Window)
{
    Window.basetable->CommitPendingEdit();
    if (Window.TableFileName.isEmpty())
        return SaveTableAs(Window);
    return WriteTable(Window, Window.TableFileName);
}

}  // namespace

void TVornF::CreateDatabasePage()
{
    auto* Model = new TRecordTableModel(basetab);
    basetable = new TDatabaseGrid(*Model, basetab);
    auto* Layout = new QVBoxLayout(basetab);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(basetable);

    // basepop belongs to the whole grid, its header row included.
    auto ShowPopup = [this](QWidget* Surface, const QPoint& At) { basepop->popup(Surface->mapToGlobal(At)); };
    basetable->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(basetable, &QWidget::customContextMenuRequested, this,
            [this, ShowPopup](const QPoint& At) { ShowPopup(basetable->viewport(), At); });
    QHeaderView* Header = basetable->horizontalHeader();
    Header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Header, &QWidget::customContextMenuRequested, this,
            [Header, ShowPopup](const QPoint& At) { ShowPopup(Header->viewport(), At); });
}

void TVornF::Open1Click()
{
    basetable->FinishEditing();
    const auto Path = Dialogs().OpenFile(this, TableDialog(ExeFolder));
    if (!Path)
        return;
    TableFileName = *Path;
    try {
        {
            // The file's cells are written over the table as it stands; the grid is redrawn once.
            const THeldBackUpdates HeldBack(basetable->Model());
            vorn::ReadTableFile(basetable->Table(), NativePath(TableFileName));
        }
        basetable->HideSortMark();
        basetable->FitColumnWidths();
        UpdateCaption();
    } catch (const std::exception& Error) {
        // The cells read so far stay; the caption and the widths are left as they were.
        Dialogs().ShowError(this, QString::fromStdString(Error.what()));
    }
}

void TVornF::Save1Click()
{
    SaveTable(*this);
}

void TVornF::SaveAs1Click()
{
    basetable->CommitPendingEdit();
    SaveTableAs(*this);
}

void TVornF::Close1Click()
{
    basetable->FinishEditing();
    const bool Save = Dialogs().Confirm(this, QStringLiteral("Save ") + FileNamePart(TableFileName) + QStringLiteral(" ?"));
    // A table that was to be saved but could not be is kept, not emptied: the error box said why.
    if (Save && !SaveTable(*this))
        return;
    {
        const THeldBackUpdates HeldBack(basetable->Model());
        basetable->Table().EmptyTable();
    }
    basetable->HideSortMark();
    TableFileName.clear();
    UpdateCaption();
}

void TVornF::InsertColumn1Click()
{
    basetable->FinishEditing();
    basetable->Table().InsertColumn();
}

void TVornF::DeleteColumn1Click()
{
    basetable->FinishEditing();
    basetable->Table().DeleteColumn();
}

void TVornF::AppendColumn1Click()
{
    basetable->FinishEditing();
    basetable->Table().AppendColumn();
}

void TVornF::AppendRow1Click()
{
    basetable->FinishEditing();
    basetable->Table().AppendRow();
}

void TVornF::FieldName1Click()
{
    basetable->FinishEditing();
    vorn::RecordTable& Table = basetable->Table();
    const int Col = Table.Col();
    const auto Name = Dialogs().InputBox(this, QStringLiteral("Database"), QStringLiteral("Enter Fieldname:"),
                                         basetable->Model().CellText(Col, 0));
    // Cancel gives back the name as it was; it is left untouched, byte for byte.
    if (Name)
        Table.SetFieldName(Col, Name->toUtf8().toStdString());
}
