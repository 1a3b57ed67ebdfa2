#pragma once
// Vorn's own help viewer: shows the HTML help file at a topic, and says so when the file is missing.
#include <QWidget>

class QTextBrowser;

class THelpViewer : public QWidget {
    Q_OBJECT

public:
    explicit THelpViewer(QWidget* Parent = nullptr);

    // Opens FileName at the anchor Topic and brings the viewer to the front.
    void ShowTopic(const QString& FileName, const QString& Topic);
    QTextBrowser* Browser() const { return browser_; }
    bool FileMissing() const { return fileMissing_; }

private:
    QTextBrowser* browser_;
    bool fileMissing_ = false;
};
