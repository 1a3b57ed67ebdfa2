// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Emptying the output pane: on demand, and, when the user asks for it, before every run. Printed
// lines stay from one run to the next unless so asked.
#include <QList>
#include <QObject>

class QAction;
class QPlainTextEdit;

class TOutputPaneActions : public QObject {
    Q_OBJECT

public:
    TOutputPaneActions(QPlainTextEdit& Output, QObject* Parent);

    QList<QAction*> Actions() const;
    bool ClearsOnRun() const;
    void SetClearsOnRun(bool On);
    // Called as a run starts: empties the pane when the option is on.
    void RunStarting();
    // One step of the pane's undo.
    void Clear();

signals:
    void ClearsOnRunChanged(bool On);

private:
    QPlainTextEdit& output_;
    QAction* clear_;
    QAction* clearOnRun_;
};
