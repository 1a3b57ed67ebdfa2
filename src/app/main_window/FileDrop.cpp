// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/FileDrop.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

// Claims drags that carry a local program or table file before the window's widgets see them. The
// filter searches the URLs by suffix, accepts the event as a copy and, on the drop itself, emits
// the paths found; drags without such a file pass on untouched.
QString FirstWithSuffix(const QMimeData* Data, QStringView Suffix) {
    if (!Data || !Data->hasUrls()) return {};
    for (const QUrl& url : Data->urls()) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (QFileInfo(path).suffix().compare(Suffix, Qt::CaseInsensitive) == 0) return path;
    }
    return {};
}

}  // namespace

TFileDrop::TFileDrop(QWidget& Window) : QObject(&Window), window_(Window) {
    window_.setAcceptDrops(true);
    // The editor panes take drops of their own; the application's filter sees them first.
    qApp->installEventFilter(this);
}

QString TFileDrop::ProgramIn(const QMimeData* Data) { return FirstWithSuffix(Data, u"kcp"); }
QString TFileDrop::TableIn(const QMimeData* Data) { return FirstWithSuffix(Data, u"csv"); }

bool TFileDrop::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type type = Event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    auto* widget = qobject_cast<QWidget*>(Watched);
    // The filter sits on the application, so drags over its other windows arrive here too and must
    // pass.
    if (!widget || widget->window() != &window_) return false;
    // Drag-enter and drag-move events derive from QDropEvent, so one cast serves the three types.
    auto* drop = static_cast<QDropEvent*>(Event);
    const QString program = ProgramIn(drop->mimeData());
    const QString table = TableIn(drop->mimeData());
    if (program.isEmpty() && table.isEmpty()) return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        // One drop may emit both: the table first, then the program.
        if (!table.isEmpty()) emit TableDropped(table);
        if (!program.isEmpty()) emit ProgramDropped(program);
    }
    return true;
}
