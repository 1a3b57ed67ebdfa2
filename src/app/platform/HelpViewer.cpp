#include "platform/HelpViewer.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "table_grid/LinkCells.h"

THelpViewer::THelpViewer(QWidget* Parent) : QWidget(Parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(tr("Vorn Help"));
    // The help shows only its own file: a link to one of its anchors scrolls there, a whole web or
    // mail address goes to the desktop, and a link to any other file or program does nothing.
    browser_->setOpenExternalLinks(false);
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& Link) {
        const QUrl Own = browser_->source().adjusted(QUrl::RemoveFragment);
        const QUrl Target = browser_->source().resolved(Link);
        if (!Own.isEmpty() && Target.adjusted(QUrl::RemoveFragment) == Own) {
            browser_->scrollToAnchor(Target.fragment());
            return;
        }
        if (const std::optional<QUrl> Address = OpenableLink(Link.toString()))
            QDesktopServices::openUrl(*Address);
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 560);
}

void THelpViewer::ShowTopic(const QString& FileName, const QString& Topic) {
    const QFileInfo file(FileName);
    fileMissing_ = !file.isFile() || !file.isReadable();
    if (fileMissing_) {
        browser_->setHtml(tr("<h3>Help is not available</h3><p>The help file <b>%1</b> could not be "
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
