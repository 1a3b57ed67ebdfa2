// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Values beside the lines: a text in grey to the right of a line's end, drawn over the editor's
// text area without taking part in editing. The lines are counted from 0. A value may be stale
// (drawn lighter, while newer ones are on their way), and a line may carry a note after its
// value (why a run ended there), drawn in red.
#include <QHash>
#include <QString>
#include <QWidget>

class TCodeEditor;

class TLineValuesOverlay : public QWidget {
    Q_OBJECT

public:
    explicit TLineValuesOverlay(TCodeEditor* Editor);

    void SetValue(int Block, const QString& Value);
    // All values at once, in place of those shown, which are given back (and the notes cleared).
    QHash<int, QString> ReplaceValues(QHash<int, QString> Values);
    QString Value(int Block) const { return values_.value(Block); }
    void ClearValues();
    bool IsEmpty() const { return values_.isEmpty() && notes_.isEmpty(); }
    void SetNote(int Block, const QString& Note);
    QString Note(int Block) const { return notes_.value(Block); }
    void SetStale(bool Stale);
    bool IsStale() const { return stale_; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TCodeEditor* editor_;
    QWidget* viewport_;  // the overlay's parent, which it covers
    QHash<int, QString> values_;
    QHash<int, QString> notes_;
    bool stale_ = false;
};
