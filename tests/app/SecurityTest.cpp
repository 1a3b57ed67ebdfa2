// Text from a table file never makes Vorn open a local file, run a
// program or reach an address it was not meant to: what reaches the desktop is watched through
// Qt's own handlers for every scheme.
#include <QDesktopServices>

#include "AppSettings.h"
#include "DatabaseGridDriver.h"
#include "WindowFixture.h"
#include "shape/qt/kwShape.h"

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
    };
    QByteArray File = "link\r\n";
    for (const char* Cell : Cells)
        File += QByteArray(Cell) + "\r\n";
    const QString Path = PathInFolder(QStringLiteral("links.csv"));
    WriteFile(Path, File);
    dialogs->FileAnswers.push_back(Path);
    window->Open1Click();
    ASSERT_TRUE(dialogs->Errors.isEmpty());

    // The grid's own opener, the one that hands addresses to the desktop.
    for (int Row = 1; Row <= static_cast<int>(std::size(Cells)); ++Row)
        driver::ClickCell(*window->basetable, 0, Row);
    EXPECT_EQ(desktop.Opened, (QStringList{"https://example.org/vorn?a=1#b", "mailto:vorn@example.org"}));
}

TEST_F(SecurityTest, TheCreditsLinksOpenTheMakersWebPageAndMailAddressOnly)
{
    window->book->setCurrentWidget(window->Creditstab);
    ASSERT_NE(window->kwShape1, nullptr);
    ASSERT_NE(window->kwShape2, nullptr);
    emit static_cast<vorn::TkwShape*>(window->kwShape1)->clicked();
    emit static_cast<vorn::TkwShape*>(window->kwShape2)->clicked();
    EXPECT_EQ(desktop.Opened, (QStringList{VORN_MAKER_WEB, "mailto:" VORN_MAKER_EMAIL}));
}

}  // namespace

#include "SecurityTest.moc"
