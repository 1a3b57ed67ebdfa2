// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Vorn's own help viewer: shows the HTML help file at a topic, and says so when the file is missing.
// Back and Forward retrace the topics visited, Ctrl+F finds a text (Enter: the next one, Shift+Enter:
// the one before), and Escape closes the viewer.
#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QToolButton;

class THelpViewer : public QWidget {
    Q_OBJECT

public:
    explicit THelpViewer(QWidget* Parent = nullptr);

    // Opens FileName at the anchor Topic and brings the viewer to the front.
    void ShowTopic(const QString& FileName, const QString& Topic);
    QTextBrowser* Browser() const { return browser_; }
    bool FileMissing() const { return fileMissing_; }

    // Shows the find box with the caret in it.
    void StartFind();
    // From the caret on (backward: before it), wrapping around at the end; false when the text is
    // nowhere. The found text is selected and scrolled into view.
    bool FindText(const QString& Text, bool Backward = false);

private:
    void FollowLink(const QUrl& Link);

    QTextBrowser* browser_;
    QToolButton* backButton_ = nullptr;
    QToolButton* forwardButton_ = nullptr;
    QLineEdit* findBox_ = nullptr;
    bool fileMissing_ = false;
};
