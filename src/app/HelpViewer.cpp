/*
 * Shows a local HTML help file in its own top-level window, scrolled to a named anchor. Each call
 * checks the file again, so one that appears later is picked up, and a missing one gives a notice
 * in the same browser.
 */
#include "HelpViewer.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

THelpViewer::THelpViewer(QWidget* Parent) : QWidget(Parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Vorn Help"));
    // Links are followed inside this browser; external ones are not handed to the desktop.
    browser_->setOpenExternalLinks(false);
    browser_->setOpenLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 560);
}

void THelpViewer::ShowTopic(const QString& FileName, const QString& Topic) {
    const QFileInfo file(FileName);
    fileMissing_ = !file.isFile() || !file.isReadable();
    if (fileMissing_) {
        browser_->setHtml(QStringLiteral("<h3>Help is not available</h3><p>The help file <b>%1</b> could not be "
                                         "found.</p>")
                              .arg(FileName.toHtmlEscaped()));
    } else {
        QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
        url.setFragment(Topic);
        browser_->setSource(url);
        browser_->scrollToAnchor(Topic);
    }
    show();
    raise();
    activateWindow();
}
