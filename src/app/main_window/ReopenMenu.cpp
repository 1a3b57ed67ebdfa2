// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/ReopenMenu.h"

// A submenu that rebuilds its numbered entries from the recent files each time it is about to
// show, and hands a chosen path on through FileChosen.
TReopenMenu::TReopenMenu(std::unique_ptr<TRecentFiles> Files, QWidget* Parent)
    : QMenu(tr("Reo&pen"), Parent), files_(std::move(Files)) {
    connect(this, &QMenu::aboutToShow, this, &TReopenMenu::Refill);
}

void TReopenMenu::Refill() {
    clear();
    const QStringList offer = files_->TakeOffer();
    if (offer.isEmpty()) {
        addAction(tr("(no files)"))->setEnabled(false);
        return;
    }
    int number = 0;
    for (const QString& path : offer) {
        ++number;
        QString text = path;
        // A single & would mark a shortcut letter: "R&D.csv" becomes "R&&D.csv" and is shown with
        // one &.
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = addAction(QStringLiteral("&%1 %2").arg(number).arg(text));
        action->setData(path);
        connect(action, &QAction::triggered, this, [this, path] { emit FileChosen(path); });
    }
}
