// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every dialog the window shows goes through this interface, so tests can answer them.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

struct TFileDialogSettings {
    QString Filter;            // "Description|*.ext"
    QString DefaultExtension;  // without the dot; added to a name typed without one
    QString InitialFolder;     // empty: the platform's default folder
};

class TDialogs {
public:
    virtual ~TDialogs() = default;

    // The chosen path, or nothing when the dialog was cancelled. The open dialog accepts only files
    // that exist; the save dialog does not ask about an existing file itself: the caller asks
    // whether to replace it (see FileQuestions.h).
    virtual std::optional<QString> OpenFile(QWidget* Owner, const TFileDialogSettings& Settings) = 0;
    virtual std::optional<QString> SaveFile(QWidget* Owner, const TFileDialogSettings& Settings) = 0;

    // The confirmation box with a question icon and the buttons Yes and No; true on Yes.
    virtual bool Confirm(QWidget* Owner, const QString& Question) = 0;

    enum class TChoice { Yes, No, Cancel };
    // The confirmation box with Yes, No and Cancel; Escape and closing the box are Cancel.
    virtual TChoice ConfirmOrCancel(QWidget* Owner, const QString& Question) = 0;
    // The box that asks about unsaved changes, with Save (Yes), Discard (No) and Cancel; Escape and
    // closing the box are Cancel.
    virtual TChoice AskToSaveChanges(QWidget* Owner, const QString& Question) = 0;

    // The input box: the edited text on OK, nothing on Cancel.
    virtual std::optional<QString> InputBox(QWidget* Owner, const QString& Caption, const QString& Prompt,
                                            const QString& Default) = 0;

    // The plain message box (no icon, titled with the application's title, one OK button).
    virtual void ShowMessage(QWidget* Owner, const QString& Text) = 0;
    // The standard error box.
    virtual void ShowError(QWidget* Owner, const QString& Text) = 0;

    // The calculator's input dialog: the typed text on OK, nothing when the user leaves it (Cancel,
    // Stop, Escape or closing), which stops the run. Refusal gives why a text is refused, empty for
    // one that is taken: a refused text keeps the box open with the reason shown.
    using TInputRefusal = std::function<QString(const QString& Text)>;
    virtual std::optional<QString> CalculatorInput(QWidget* Owner, const QString& Prompt,
                                                   const TInputRefusal& Refusal) = 0;

    // The folder of the file last chosen in a file dialog, where the next one starts when its
    // document has no file; empty before the first choice.
    QString LastFolder() const { return lastFolder_; }
    void SetLastFolder(const QString& Folder) { lastFolder_ = Folder; }

private:
    QString lastFolder_;
};
