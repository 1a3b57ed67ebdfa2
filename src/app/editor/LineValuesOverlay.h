// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Values beside the lines: a text in grey to the right of a line's end, drawn over the editor's
// text area without taking part in editing. The lines are counted from 0.
#include <QHash>
#include <QString>
#include <QWidget>

class TCodeEditor;

class TLineValuesOverlay : public QWidget {
    Q_OBJECT

public:
    explicit TLineValuesOverlay(TCodeEditor* Editor);

    void SetValue(int Block, const QString& Value);
    QString Value(int Block) const { return values_.value(Block); }
    void ClearValues();
    bool IsEmpty() const { return values_.isEmpty(); }

protected:
    void paintEvent(QPaintEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TCodeEditor* editor_;
    QWidget* viewport_;  // the overlay's parent, which it covers
    QHash<int, QString> values_;
};
