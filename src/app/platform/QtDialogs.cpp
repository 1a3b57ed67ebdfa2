// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/ApplicationNames.h"
#include "platform/CalculatorInputDialog.h"

// Runs Qt's modal dialogs and turns their outcome into the caller's terms: a path or text, or
// nothing on Cancel; a plain yes or no; or one of three choices. Both file dialogs go through
// RunFileDialog, which has QtFileFilter rewrite the filter first, and both three-way questions go
// through AskThreeWays. Nothing is kept from one call to the next.
QString QtFileFilter(const QString& Filter) {
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs, name then patterns: "Data|*.dat;*.csv" becomes "Data (*.dat
    // *.csv)". A last part without a partner is dropped, so an empty filter gives an empty result.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return filters.join(QStringLiteral(";;"));
}

namespace {

std::optional<QString> RunFileDialog(QWidget* Owner, const TFileDialogSettings& Settings, bool Save) {
    QFileDialog dialog(Owner, QString(), Settings.InitialFolder, QtFileFilter(Settings.Filter));
    dialog.setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A name typed into the open dialog must be a file that is there; the save dialog takes any.
    dialog.setFileMode(Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt adds this to a typed name that has no suffix: with "txt", "notes" comes back as
    // "notes.txt".
    dialog.setDefaultSuffix(Settings.DefaultExtension);
    // Qt's own question about replacing a file is turned off because ChooseFileToWrite asks it
    // after the dialog; the user would otherwise be asked twice.
    if (Save) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Both file modes select a single file, so the first entry is the whole choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

}  // namespace

std::optional<QString> TQtDialogs::OpenFile(QWidget* Owner, const TFileDialogSettings& Settings) {
    return RunFileDialog(Owner, Settings, false);
}

std::optional<QString> TQtDialogs::SaveFile(QWidget* Owner, const TFileDialogSettings& Settings) {
    return RunFileDialog(Owner, Settings, true);
}

// Only the Yes button gives true; closing the box in another way counts as a no.
bool TQtDialogs::Confirm(QWidget* Owner, const QString& Question) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), Question,
                    QMessageBox::Yes | QMessageBox::No, Owner);
    box.setTextFormat(Qt::PlainText);  // the question names a file
    return box.exec() == QMessageBox::Yes;
}

namespace {

// Yes and No are the buttons that stand for those two answers, so callers can offer a different
// pair and still get a TChoice.
TDialogs::TChoice AskThreeWays(QWidget* Owner, const QString& Question, QMessageBox::StandardButton Yes,
                               QMessageBox::StandardButton No) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), Question, Yes | No | QMessageBox::Cancel, Owner);
    box.setTextFormat(Qt::PlainText);  // the question names a file
    box.setDefaultButton(Yes);
    // Escape or closing the window gives Cancel, so a dismissed question is not taken for a No,
    // which for AskToSaveChanges would mean discarding.
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    if (answer == Yes) return TDialogs::TChoice::Yes;
    if (answer == No) return TDialogs::TChoice::No;
    return TDialogs::TChoice::Cancel;
}

}  // namespace

TDialogs::TChoice TQtDialogs::ConfirmOrCancel(QWidget* Owner, const QString& Question) {
    return AskThreeWays(Owner, Question, QMessageBox::Yes, QMessageBox::No);
}

// Save comes back as TChoice::Yes and Discard as TChoice::No.
TDialogs::TChoice TQtDialogs::AskToSaveChanges(QWidget* Owner, const QString& Question) {
    return AskThreeWays(Owner, Question, QMessageBox::Save, QMessageBox::Discard);
}

std::optional<QString> TQtDialogs::InputBox(QWidget* Owner, const QString& Caption, const QString& Prompt,
                                            const QString& Default) {
    // Tells Cancel from an empty text that was accepted, since getText returns an empty string for
    // both.
    bool ok = false;
    const QString text = QInputDialog::getText(Owner, Caption, Prompt, QLineEdit::Normal, Default, &ok);
    if (!ok) return std::nullopt;
    return text;
}

void TQtDialogs::ShowMessage(QWidget*, const QString& Text) {
    // Without an owner the box is centred on the screen; exec() keeps it modal all the same.
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), Text, QMessageBox::Ok);
    // Left to itself, Qt guesses the format and would render text that looks like HTML.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TQtDialogs::ShowError(QWidget* Owner, const QString& Text) {
    // The text holds file names and the system's words: shown as they stand, never read as markup.
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), Text, QMessageBox::Ok, Owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<QString> TQtDialogs::CalculatorInput(QWidget* Owner, const QString& Prompt,
                                                   const TInputRefusal& Refusal) {
    TCalculatorInputDialog dialog(Prompt, Owner);
    // Set before exec(), which returns only once the dialog has closed.
    dialog.SetRefusal(Refusal);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Edit->text();
}
