// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelpViewer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "table_grid/LinkCells.h"

namespace {

// Long example lines wrap inside their box instead of widening the page past the viewer.
const char* const HelpStyle = "pre { white-space: pre-wrap; }";

// The button starts disabled because there is no history yet; the browser's availability signals,
// connected in the constructor, enable it later.
QToolButton* HistoryButton(QWidget* Parent, const char* Name, const QString& Text) {
    auto* button = new QToolButton(Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->setText(Text);
    button->setAutoRaise(true);
    button->setEnabled(false);
    return button;
}

}  // namespace

THelpViewer::THelpViewer(QWidget* Parent) : QWidget(Parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(tr("Vorn Help"));
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->document()->setDefaultStyleSheet(QString::fromLatin1(HelpStyle));
    browser_->setLineWrapMode(QTextEdit::WidgetWidth);
    // The help shows only its own file: a link to one of its anchors scrolls there, a whole web or
    // mail address goes to the desktop, and a link to any other file or program does nothing.
    browser_->setOpenExternalLinks(false);
    // With this off the browser follows no click itself and only emits anchorClicked, so
    // FollowLink decides where a click leads.
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &THelpViewer::FollowLink);

    backButton_ = HistoryButton(this, "helpBackButton", tr("< Back"));
    forwardButton_ = HistoryButton(this, "helpForwardButton", tr("Forward >"));
    backButton_->setToolTip(tr("Back (Alt+Left)"));
    forwardButton_->setToolTip(tr("Forward (Alt+Right)"));
    // The history is kept by the browser alone: the buttons ask it to move, and its signals switch
    // the buttons on and off, so the viewer has no list of its own to keep in step.
    connect(backButton_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forwardButton_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, backButton_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forwardButton_, &QToolButton::setEnabled);

    findBox_ = new QLineEdit(this);
    findBox_->setObjectName(QStringLiteral("helpFindBox"));
    findBox_->setPlaceholderText(tr("Find (Ctrl+F)"));
    findBox_->setClearButtonEnabled(true);
    // returnPressed does not say which modifiers were held, so Shift is read from the
    // application's keyboard state.
    connect(findBox_, &QLineEdit::returnPressed, this, [this] {
        const bool backward = QApplication::keyboardModifiers() & Qt::ShiftModifier;
        FindText(findBox_->text(), backward);
    });

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(backButton_);
    bar->addWidget(forwardButton_);
    bar->addStretch(1);
    bar->addWidget(findBox_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(browser_);

    // Each shortcut is a child of the viewer and works in its whole window, whether the page or
    // the find box has the focus.
    auto shortcut = [this](const QKeySequence& Keys, auto Command) {
        auto* key = new QShortcut(Keys, this);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, Command);
    };
    shortcut(QKeySequence::Find, [this] { StartFind(); });
    shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { browser_->backward(); });
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { browser_->forward(); });
    resize(640, 560);
}

void THelpViewer::FollowLink(const QUrl& Link) {
    const QUrl own = browser_->source().adjusted(QUrl::RemoveFragment);
    const QUrl target = browser_->source().resolved(Link);
    // The source is empty until a help file has been set; without this test an empty link would
    // then count as one into the page.
    if (!own.isEmpty() && target.adjusted(QUrl::RemoveFragment) == own) {
        // Through the browser's history, so that Back returns to where the link was.
        browser_->setSource(target);
        browser_->scrollToAnchor(target.fragment());
        return;
    }
    // The link goes in as it was given, not resolved against the help file, and the desktop gets
    // only an address that OpenableLink returns.
    if (const std::optional<QUrl> address = OpenableLink(Link.toString())) QDesktopServices::openUrl(*address);
}

// Selecting the old text lets the user type over it, or press Enter to search for it again.
void THelpViewer::StartFind() {
    findBox_->setFocus(Qt::ShortcutFocusReason);
    findBox_->selectAll();
}

// The search starts at the browser's own cursor, and a match becomes the selection there, so
// calling again with the same text moves on to the next match. Letter case is ignored, as no flag
// asks for it.
bool THelpViewer::FindText(const QString& Text, bool Backward) {
    if (Text.isEmpty()) return false;
    const QTextDocument::FindFlags flags = Backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (browser_->find(Text, flags)) return true;
    // Once more from the other end.
    QTextCursor from(browser_->document());
    from.movePosition(Backward ? QTextCursor::End : QTextCursor::Start);
    // The cursor must move before the second search, which would otherwise cover the same stretch
    // again. If that search fails too, the caret stays at this end.
    browser_->setTextCursor(from);
    return browser_->find(Text, flags);
}

void THelpViewer::ShowTopic(const QString& FileName, const QString& Topic) {
    const QFileInfo file(FileName);
    // Checked afresh on each call, so a help file that turns up later is shown the next time.
    fileMissing_ = !file.isFile() || !file.isReadable();
    if (fileMissing_) {
        // The name is escaped because it goes into HTML, where a "<" or "&" in a path would be
        // read as markup.
        browser_->setHtml(tr("<h3>Help is not available</h3><p>The help file <b>%1</b> could not be "
                                         "found.</p>")
                              .arg(FileName.toHtmlEscaped()));
    } else {
        // The absolute path keeps the source independent of the working directory, and it is the
        // base FollowLink resolves links against.
        QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
        url.setFragment(Topic);
        browser_->setSource(url);
        browser_->scrollToAnchor(Topic);
    }
    // A viewer that is already open may lie behind other windows, where show() alone would leave
    // it.
    show();
    raise();
    activateWindow();
}
