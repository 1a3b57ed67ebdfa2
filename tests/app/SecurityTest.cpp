// SPDX-License-Identifier: GPL-3.0-or-later
// Text from a table file, a program or the help file never makes Vorn open a local file, run a
// program or reach an address it was not meant to: what reaches the desktop is watched through
// Qt's own handlers for every scheme.
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QTextDocument>
#include <QTimer>
#include <sys/inotify.h>
#include <unistd.h>
#include <QTextBrowser>
#include <QTextDocument>

#include "AppSettings.h"
#include "platform/CalculatorInputDialog.h"
#include "table_grid/DatabaseGrid.h"
#include "DatabaseGridDriver.h"
#include "platform/HelpViewer.h"
#include "platform/QtDialogs.h"
#include "table_grid/RecordGrid.h"
#include "WindowFixture.h"
#include "shape/qt/ShapeWidget.h"

namespace {

namespace driver = database_grid_driver;

// Stands in for the desktop: every address handed to it is recorded, none is opened.
class TDesktopRecorder : public QObject {
    Q_OBJECT

public:
    TDesktopRecorder()
    {
        for (const char* Scheme : Schemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(Scheme), this, "Open");
    }
    ~TDesktopRecorder() override
    {
        for (const char* Scheme : Schemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(Scheme));
    }

    QStringList Opened;

public slots:
    void Open(const QUrl& Address) { Opened << Address.toString(); }

private:
    static constexpr const char* Schemes[] = {"http", "https", "ftp", "mailto", "file", "javascript", "data",
                                              "smb", "sftp", "ssh", "telnet", "vbscript", "x-exec"};
};

class SecurityTest : public WindowFixture {
protected:
    void SetUp() override
    {
        Create();
        window->show();
    }
    TDesktopRecorder desktop;
};

TEST_F(SecurityTest, LinkCellsFromAFileReachTheDesktopOnlyAsWholeWebAndMailAddresses)
{
    const char* const Cells[] = {
        "https://example.org/vorn?a=1#b",
        "mailto:vorn@example.org",
        "file:///etc/passwd",
        "file://localhost/bin/sh",
        "javascript://%0Aalert(1)",
        "data://text/html,<script>",
        "smb://server/share",
        "x-exec://run",
        "https://example.org/ file:///etc/passwd",
        "see https://example.org",
        "https://example.org\tfile:///etc/passwd",
        "/bin/sh -c 'curl http://example.org'",
        "mailto:",
        "mailto:vorn@example.org?attach=/etc/passwd",                 // mail programs attach local files
        "mailto:vorn@example.org?subject=Hi&Attachment=%2Fetc%2Fpasswd",
        "mailto:vorn@example.org?subject=Hello&body=Text&cc=a@example.org",
    };
    QByteArray File = "link\r\n";
    for (const char* Cell : Cells)
        File += QByteArray(Cell) + "\r\n";
    const QString Path = PathInFolder(QStringLiteral("links.csv"));
    WriteFile(Path, File);
    dialogs->FileAnswers.push_back(Path);
    Trigger("openTableAction");
    ASSERT_TRUE(dialogs->Errors.isEmpty());

    // The grid's own opener, the one that hands addresses to the desktop.
    for (int Row = 1; Row <= static_cast<int>(std::size(Cells)); ++Row)
        driver::ClickCell(DatabaseGrid(), 0, Row);
    EXPECT_EQ(desktop.Opened, (QStringList{"https://example.org/vorn?a=1#b", "mailto:vorn@example.org",
                                           "mailto:vorn@example.org?subject=Hello&body=Text&cc=a@example.org"}));
}

TEST_F(SecurityTest, TheCreditsLinksOpenTheMakersWebPageAndMailAddressOnly)
{
    Pages().setCurrentWidget(&CreditsPage());
    emit Child<vorn::TkwShape>("webLink").clicked();
    emit Child<vorn::TkwShape>("mailLink").clicked();
    // A build without an address opens nothing for it.
    QStringList expected;
    if (*VORN_MAKER_WEB) expected << VORN_MAKER_WEB;
    if (*VORN_MAKER_EMAIL) expected << "mailto:" VORN_MAKER_EMAIL;
    EXPECT_EQ(desktop.Opened, expected);
}

// Clicks the first link whose text is Text in the help viewer.
void ClickHelpLink(THelpViewer& Viewer, const QString& Text)
{
    QTextBrowser* Browser = Viewer.Browser();
    const QTextCursor Found = Browser->document()->find(Text);
    ASSERT_FALSE(Found.isNull()) << Text.toStdString();
    QTextCursor Inside(Browser->document());
    Inside.setPosition((Found.selectionStart() + Found.selectionEnd()) / 2);
    Browser->ensureCursorVisible();
    const QPoint At = Browser->cursorRect(Inside).center();
    QTest::mouseClick(Browser->viewport(), Qt::LeftButton, {}, At);
    QApplication::processEvents();
}

TEST_F(SecurityTest, TheHelpShowsOnlyItsOwnFile)
{
    WriteFile(PathInFolder("other.html"), "<html><body>another file</body></html>");
    WriteFile(PathInFolder("Vorn.html"),
              "<html><body><h1><a name=\"Vorn\">Vorn</a></h1>"
              "<p><a href=\"other.html\">near file</a></p>"
              "<p><a href=\"file:///etc/passwd\">system file</a></p>"
              "<p><a href=\"https://example.org/help\">web page</a></p>"
              "<p><a href=\"#Vorn\">the topic</a></p></body></html>");
    Trigger("helpContentsAction");
    THelpViewer* Viewer = HelpViewer();
    ASSERT_NE(Viewer, nullptr);
    Viewer->resize(640, 560);
    QApplication::processEvents();
    const QString HelpFile = QFileInfo(PathInFolder("Vorn.html")).absoluteFilePath();

    for (const char* Link : {"near file", "system file", "the topic", "web page"}) {
        SCOPED_TRACE(Link);
        ClickHelpLink(*Viewer, QString::fromLatin1(Link));
        EXPECT_EQ(Viewer->Browser()->source().toLocalFile(), HelpFile);
        EXPECT_FALSE(Viewer->Browser()->toPlainText().contains("another file"));
        EXPECT_FALSE(Viewer->Browser()->toPlainText().contains("root:"));
    }
    // Nothing local went to the desktop; the web address did.
    EXPECT_EQ(desktop.Opened, QStringList{"https://example.org/help"});
    Viewer->close();
}

// Watches one file for being opened, as a label that took a text for markup would open an image.
class TOpenWatch {
public:
    explicit TOpenWatch(const QString& Path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(fd_, QFile::encodeName(Path).constData(), IN_OPEN | IN_ACCESS);
    }
    ~TOpenWatch() { ::close(fd_); }
    bool Opened() const
    {
        char Events[4096];
        return ::read(fd_, Events, sizeof Events) > 0;
    }

private:
    int fd_;
};

TEST_F(SecurityTest, TextFromAProgramOrAFileNameIsShownAsPlainTextNeverAsMarkup)
{
    // A folder without capitals: the interpreter may change the case of a name it reports.
    QTemporaryDir Plain(QDir::tempPath() + QStringLiteral("/vorn-markup-XXXXXX"));
    const QString Picture = Plain.path().toLower() + QStringLiteral("/pic.png");
    ASSERT_TRUE(QDir().mkpath(Plain.path().toLower()));
    QImage Image(8, 8, QImage::Format_RGB32);
    Image.fill(Qt::red);
    ASSERT_TRUE(Image.save(Picture));
    const QString Markup = QStringLiteral("<img src=\"%1\">").arg(Picture);
    const TOpenWatch Watch(Picture);
    ASSERT_FALSE(Watch.Opened());

    // The failing statement's message on the status bar names the program's label.
    SetProgram(QStringLiteral("goto ") + Markup);
    const QString Status = Run();
    EXPECT_TRUE(Status.contains(Markup)) << Status.toStdString();
    window->grab();
    QApplication::processEvents();
    EXPECT_FALSE(Watch.Opened()) << "the status bar took the message for markup";

    // The prompt of INPUT in the real dialog.
    {
        TCalculatorInputDialog Dialog(Markup, window.get());
        Dialog.show();
        Dialog.grab();
        QApplication::processEvents();
    }
    EXPECT_FALSE(Watch.Opened()) << "the input dialog took its prompt for markup";

    // A text with a file name in the error box.
    QTimer::singleShot(0, [] {
        if (QWidget* Box = QApplication::activeModalWidget()) {
            Box->grab();
            Box->close();
        }
    });
    TQtDialogs().ShowError(window.get(), QStringLiteral("Cannot open file \"%1\".").arg(Markup));
    EXPECT_FALSE(Watch.Opened()) << "the error box took its text for markup";
}

TEST_F(SecurityTest, FieldNamesFromAFileAreTooltipsOfTextOnly)
{
    const QString Markup = QStringLiteral("<img src=\"/usr/share/pixmaps/debian-logo.png\">");
    const QString Path = PathInFolder(QStringLiteral("names.csv"));
    WriteFile(Path, (Markup + QStringLiteral(",a & b\r\nx,y\r\n")).toUtf8());
    dialogs->FileAnswers.push_back(Path);
    Trigger("openTableAction");
    Trigger("editRecordAction");  // the Record page takes the field names
    const struct {
        const char* Where;
        QVariant Tip;
        QString Name;
    } Cases[] = {
        {"Database header", DatabaseGrid().model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole), Markup},
        {"Database header, no markup", DatabaseGrid().model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole),
         QStringLiteral("a & b")},
        {"Record page", RecordGrid().model()->headerData(0, Qt::Vertical, Qt::ToolTipRole), Markup},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Where);
        // What a tooltip shows: the text read as markup when it looks like some.
        QTextDocument Shown;
        const QString Tip = Case.Tip.toString();
        if (Qt::mightBeRichText(Tip))
            Shown.setHtml(Tip);
        else
            Shown.setPlainText(Tip);
        EXPECT_EQ(Shown.toPlainText(), Case.Name);
        EXPECT_FALSE(Shown.toHtml().contains("<img")) << Tip.toStdString();
    }
}

}  // namespace

#include "SecurityTest.moc"
