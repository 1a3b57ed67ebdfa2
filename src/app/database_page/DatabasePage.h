// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Database page: the record table in its grid, the grid's pop-up menu with the column and
// row commands, and the table document with its file commands.
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "documents/RecordTable.h"

class QAction;
class QMenu;
class QUndoStack;
class TDatabaseGrid;
class TDialogs;
class TUndoableTableEdits;

class TDatabasePage : public QWidget {
    Q_OBJECT

public:
    TDatabasePage(TDialogs& Dialogs, QWidget* Parent);
    ~TDatabasePage() override;
    // The table file the page shows; empty before one is opened or saved.
    QString TableFileName() const { return tableFileName_; }
    // The table holds changes not yet saved: its texts, rows or columns changed since it was
    // opened, saved or closed.
    bool IsModified() const { return modified_; }
    // With the table modified, asks whether to save it first ("Save changes to the table NAME?"). False when
    // the user cancelled, or Save did not save: whatever was to follow must not happen.
    bool OfferToSave();

    // The table, for the Record page; a text typed but not yet confirmed is not in it until
    // it is committed or the editing is finished.
    vorn::RecordTable& Table();
    void CommitPendingEdit();
    void FinishEditing();
    // How wide a text stands in the grid, so a confirmed record can widen its columns.
    vorn::TextWidthFunction TextWidth() const;

    void OpenTable();
    // Reads the table file Path, as Open does once its dialog has given the name.
    void OpenTableFile(const QString& Path);
    void SaveTable();
    void SaveTableAs();
    void CloseTable();
    void InsertColumn();
    void DeleteColumn();
    void AppendColumn();
    void AppendRow();
    void EditFieldName();
    // Write puts the Record page's values into the current record, as one step Undo takes back.
    void WriteRecord(std::function<void(vorn::RecordTable&)> Write);

    // Every edit of the table since it was opened, created or closed, for Undo and Redo.
    QUndoStack& History() { return *history_; }

signals:
    // The table goes by this file name in the caption now.
    void TableNamed(const QString& FileName);
    void ModifiedChanged(bool Modified);
    // A text for the status bar, such as which record Delete removed.
    void StatusMessage(const QString& Text);

private:
    QAction* AddGridCommand(const char* Name, const QString& Text, void (TDatabasePage::*Command)());
    bool WriteTable(const QString& Path);
    enum class TSaved { Saved, Cancelled, Failed };
    TSaved SaveTableAsFile();
    TSaved SaveTableFile();
    void SetModified(bool Modified);

    // A new table: nothing before it can be undone, and nothing of it is unsaved.
    void StartHistory();

    TDialogs& dialogs_;
    TDatabaseGrid* grid_ = nullptr;  // owns the record table through its model
    QMenu* gridMenu_ = nullptr;
    QUndoStack* history_ = nullptr;
    std::unique_ptr<TUndoableTableEdits> edits_;
    bool statusShown_ = false;  // the status bar shows what an edit reported
    QString tableFileName_;
    bool modified_ = false;
};
