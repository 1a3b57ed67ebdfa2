// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program > Decimal Separator: the separator of every number the window's programs read and write
// (GET, SET, INPUT, PRINT), as vornc's --decimal-separator sets it: the locale's, a full stop or a
// comma. Tables and programs written with a full stop then run under a locale with a decimal comma.
// The choice is kept in the window's INI file, section "Numbers", key "DecimalSeparator"
// ("locale", "." or ","); anything else there reads as the locale's.
#include <QMenu>
#include <QString>

class QAction;

class TDecimalSeparatorMenu : public QMenu {
    Q_OBJECT

public:
    TDecimalSeparatorMenu(QString IniPath, QWidget* Parent);

    // The chosen separator; the locale's when the locale is chosen.
    char Separator() const;

signals:
    void Changed(char Separator);

private:
    void Choose(QAction* Chosen);

    QString iniPath_;
    QAction* locale_;
    QAction* fullStop_;
    QAction* comma_;
};
