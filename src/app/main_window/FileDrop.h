// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files dropped anywhere on the window: a program file ("*.kcp") goes to the Program page, a table
// file ("*.csv") to the Database page. Other drops (text dragged into the editor) are left alone.
#include <QObject>

class QMimeData;
class QWidget;

class TFileDrop : public QObject {
    Q_OBJECT

public:
    // Watches every drag over the window and its children.
    explicit TFileDrop(QWidget& Window);

    // The first local program file and the first local table file among the dropped URLs.
    static QString ProgramIn(const QMimeData* Data);
    static QString TableIn(const QMimeData* Data);

signals:
    void ProgramDropped(const QString& Path);
    void TableDropped(const QString& Path);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QWidget& window_;
};
