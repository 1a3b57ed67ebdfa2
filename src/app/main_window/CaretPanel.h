// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A status bar panel with the program editor's caret, "Ln 12, Col 5", and its mode, INS or OVR.
#include <QLabel>

class TCaretPanel : public QLabel {
    Q_OBJECT

public:
    explicit TCaretPanel(QWidget* Parent);
    void Show(int Line, int Column, bool InsertMode);
};
