// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/CaretPanel.h"

TCaretPanel::TCaretPanel(QWidget* Parent) : QLabel(Parent) {
    setObjectName(QStringLiteral("caretPanel"));
    setTextFormat(Qt::PlainText);
    Show(1, 1, true);
}

void TCaretPanel::Show(int Line, int Column, bool InsertMode) {
    setText(tr("Ln %1, Col %2  %3").arg(Line).arg(Column).arg(InsertMode ? tr("INS") : tr("OVR")));
}
