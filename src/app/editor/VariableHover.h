// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tooltip over the word under the mouse in an editor: the provider gives the text to show for
// a word, or the empty text for none.
#include <QObject>
#include <QString>
#include <functional>

class TCodeEditor;

class TVariableHover : public QObject {
    Q_OBJECT

public:
    using Provider = std::function<QString(const QString& Word)>;
    explicit TVariableHover(TCodeEditor* Editor);
    void SetProvider(Provider Give) { provider_ = std::move(Give); }

    // The word of letters, digits and underscores at a point of the editor's text area.
    QString WordAt(const QPoint& Point) const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TCodeEditor* editor_;
    QObject* viewport_;  // compared by address only: it outlives the editor's own destructor
    Provider provider_;
};
