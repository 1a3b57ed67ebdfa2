// SPDX-License-Identifier: GPL-3.0-or-later
// The window in German when the locale asks for it, in English when no translation matches, and
// the translators' template the build gathers from the sources.
#include <QFile>
#include <QLocale>
#include <QMenuBar>
#include <QMap>
#include <QMenu>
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
        Trigger("aboutAction");
        EXPECT_EQ(dialogs->Messages, QStringList{"Vorn von " VORN_MAKER_EMAIL "\nVersion " VORN_VERSION});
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

// The access keys of a menu's items that more than one item claims, as "Programm: a".
QStringList SharedAccessKeys(const QMenu& Menu) {
    QStringList shared;
    QMap<QChar, int> claims;
    for (const QAction* action : Menu.actions()) {
        const QString text = action->text();
        const qsizetype amp = text.indexOf('&');
        if (!action->isSeparator() && amp >= 0 && amp + 1 < text.size()) ++claims[text[amp + 1].toLower()];
    }
    for (auto it = claims.begin(); it != claims.end(); ++it)
        if (it.value() > 1) shared << Menu.title() + QStringLiteral(": ") + it.key();
    return shared;
}

TEST_F(TranslationTest, NoTwoItemsOfAMenuShareAnAccessKeyInEnglishOrGerman) {
    for (const char* locale : {"en_US", "de_DE"}) {
        SCOPED_TRACE(locale);
        InstallTranslation(*qApp, QLocale(QString::fromLatin1(locale)));
        Create();
        QList<QMenu*> menus;
        for (QAction* action : window->menuBar()->actions())
            if (action->menu()) menus << action->menu();
        QStringList shared;
        for (qsizetype m = 0; m < menus.size(); ++m) {
            shared << SharedAccessKeys(*menus[m]);
            for (QAction* action : menus[m]->actions())
                if (action->menu()) menus << action->menu();
        }
        EXPECT_EQ(shared, QStringList());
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
