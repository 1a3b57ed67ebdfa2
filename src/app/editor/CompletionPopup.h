// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Completion in the program editor: typing a name offers the statement keywords, the functions,
// PI and the calculator's variables in a popup, filtered as one types. Tab or Enter takes the
// chosen word (the first when none is chosen), Escape closes the popup, and it never opens
// inside a comment.
#include <QObject>
#include <QStringList>
#include <optional>

#include "editor/CodeEditor.h"

class QCompleter;
class QStandardItemModel;

class TCompletionPopup : public QObject, public TCodeEditor::TKeyHook {
    Q_OBJECT

public:
    // Typing opens the popup once the name before the caret has this many characters.
    static constexpr int TypedLength = 2;

    // A child of the editor, so it lives exactly as long as the editor that calls it for keys.
    explicit TCompletionPopup(TCodeEditor& Editor);

    // The calculator's variables, offered from now on.
    void SetVariables(const QStringList& Names);
    // Every word that may be offered, in the popup's order.
    QStringList Words() const;

    bool IsOpen() const;
    // The words the open popup shows; empty when it is closed.
    QStringList Offered() const;
    // Opens the popup for the name before the caret, however short (Ctrl+Space).
    void Open();
    void Close();
    // Replaces the name before the caret by the chosen word; false when the popup is closed.
    bool Accept();

    bool KeyBefore(QKeyEvent* Event) override;
    void KeyAfter(QKeyEvent* Event) override;

private:
    void Rebuild();
    // The name the caret stands at the end of, and where it starts in its line; nothing when the
    // caret stands in a number.
    std::optional<QString> PrefixBeforeCaret(qsizetype* Start = nullptr) const;
    bool CaretInComment() const;
    void ShowFor(const QString& Prefix);
    void Insert(const QString& Word);

    TCodeEditor& editor_;
    QCompleter* completer_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QStringList variables_;
    // Enter takes a word only once the user has chosen one: a name typed to its end and followed by
    // Enter is the user's own, never replaced by the first word offered.
    bool chosen_ = false;
    bool showing_ = false;
};
