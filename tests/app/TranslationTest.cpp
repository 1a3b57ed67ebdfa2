// SPDX-License-Identifier: GPL-3.0-or-later
// The window in German when the locale asks for it, in English when no translation matches, and
// the translators' template the build gathers from the sources.
#include <QFile>
#include <QLocale>
#include <QMenuBar>
#include <QTranslator>

#include "AppSettings.h"
#include "VornVersion.h"
#include "WindowFixture.h"
#include "platform/Translation.h"

namespace {

class TranslationTest : public WindowFixture {
protected:
    void TearDown() override {
        Destroy();
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    QStringList MenuTitles() const {
        QStringList titles;
        for (const QAction* menu : window->menuBar()->actions()) titles << menu->text();
        return titles;
    }
    // The pages in their order; the Chart page is there in a build with Qt Charts.
    static QStringList PageList(const char* database, const char* record, const char* program, const char* chart,
                             const char* credits) {
#ifdef VORN_HAVE_CHARTS
        return {database, record, program, chart, credits};
#else
        (void)chart;
        return {database, record, program, credits};
#endif
    }
    QStringList PageTitles() const {
        QStringList titles;
        for (int i = 0; i < Pages().count(); ++i) titles << Pages().tabText(i);
        return titles;
    }
};

TEST_F(TranslationTest, AGermanLocaleShowsTheGermanTexts) {
    for (const char* locale : {"de_DE", "de_AT"}) {
        SCOPED_TRACE(locale);
        ASSERT_TRUE(InstallTranslation(*qApp, QLocale(QString::fromLatin1(locale))));
        Create();
        EXPECT_EQ(MenuTitles(), (QStringList{"&Datei", "Daten&satz", "&Programm", "&Ansicht", "&Hilfe"}));
        EXPECT_EQ(PageTitles(), PageList("Datenbank", "Datensatz", "Programm", "Diagramm", "Mitwirkende"));
        EXPECT_EQ(Child<QAction>("exitAction").text(), "&Beenden");
        EXPECT_EQ(Child<QMenu>("decimalSeparatorMenu").title(), "De&zimaltrennzeichen");
        EXPECT_EQ(Child<QAction>("commaSeparatorAction").text(), "&Komma (,)");
        Trigger("aboutAction");
        const QString maker = *VORN_MAKER_EMAIL ? VORN_MAKER_EMAIL : VORN_AUTHOR_NAME;
        EXPECT_EQ(dialogs->Messages, QStringList{"Vorn von " + maker + "\nVersion " VORN_VERSION});
        // A text with the file's name in it keeps the name where the language puts it.
        SetProgram("print 1");
        dialogs->FileAnswers.push_back(PathInFolder("sum.kcp"));
        Trigger("saveProgramAsAction");
        dialogs->ConfirmAnswers.push_back(false);
        Trigger("closeProgramAction");
        EXPECT_EQ(dialogs->Questions, QStringList{"sum.kcp speichern?"});
        TearDown();
    }
}

TEST_F(TranslationTest, WithoutAMatchingTranslationTheTextsStayEnglish) {
    for (const char* locale : {"fr_FR", "C", "en_US"}) {
        SCOPED_TRACE(locale);
        EXPECT_FALSE(InstallTranslation(*qApp, QLocale(QString::fromLatin1(locale))));
        Create();
        EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&Record", "&Program", "&View", "&Help"}));
        EXPECT_EQ(PageTitles(), PageList("Database", "Record", "Program", "Chart", "Credits"));
        TearDown();
    }
}

TEST(TranslationTemplateTest, TheBuildGathersTheWindowsTextsForTranslators) {
    QFile file(QStringLiteral(VORN_TRANSLATION_TEMPLATE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << VORN_TRANSLATION_TEMPLATE;
    const QByteArray content = file.readAll();
    for (const char* source : {"<source>&amp;File</source>", "<source>Save %1 ?</source>",
                               "<source>Calculator is written by </source>"})
        EXPECT_TRUE(content.contains(source)) << source;
}

}  // namespace
