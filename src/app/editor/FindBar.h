// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bar under a pane that finds a text in it, and in the program editor also replaces it:
// the text to find, match case and whole word, next and previous (wrapping round at the ends),
// and the replacement with Replace and Replace All. Escape closes it.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFindBar : public QWidget {
    Q_OBJECT

public:
    TFindBar(QPlainTextEdit& Target, bool CanReplace, QWidget* Parent);

    // Shows the bar with the find text focused; a selection within one line becomes the find text.
    void OpenFind();
    // As OpenFind, with the replacement row (a bar that cannot replace opens for finding only).
    void OpenReplace();
    // Hides the bar and gives the keyboard focus back to the pane.
    void Close();

    QString FindText() const;
    void SetFindText(const QString& Text);
    QString ReplaceText() const;
    void SetReplaceText(const QString& Text);
    bool MatchCase() const;
    void SetMatchCase(bool On);
    bool WholeWord() const;
    void SetWholeWord(bool On);
    // "", "Not found", "Wrapped round" or how many were replaced.
    QString Status() const;

    // Selects the next or the previous match in the pane; false when there is none.
    bool FindNext();
    bool FindPrevious();
    // Replaces the selected match and selects the next one; with no match selected, finds it first.
    bool ReplaceCurrent();
    // Replaces every match in one undo step; returns how many.
    int ReplaceAll();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    bool Find(bool Backward);
    bool SelectionMatches() const;
    void SetStatus(const QString& Text);
    // Puts the options in the find row or, when it is too narrow for them, in a row under it.
    void FitRows();

    QPlainTextEdit& target_;
    bool canReplace_;
    QLineEdit* findText_ = nullptr;
    QLineEdit* replaceText_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    QLabel* status_ = nullptr;
    QWidget* replaceRow_ = nullptr;
    QWidget* findRow_ = nullptr;
    QWidget* options_ = nullptr;
    QWidget* optionsRow_ = nullptr;
};
