// SPDX-License-Identifier: GPL-3.0-or-later
// The window in German when the locale asks for it, in English when no translation matches, and
// the translators' template the build gathers from the sources.
#include <QAbstractButton>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QMenuBar>
#include <QMap>
#include <QMenu>
#include <QTranslator>
#include <QXmlStreamReader>

#include "AppSettings.h"
#include "platform/ApplicationNames.h"
#include "VornVersion.h"
#include "WindowFixture.h"
#include "platform/CalculatorInputDialog.h"
#include "platform/Translation.h"

namespace {

// Runs the real window once per locale and compares its texts with expected German or English
// ones, or with the same window in the other language. Each turn follows one order: install the
// translation, build the window, read its texts, then call TearDown so that the next turn starts
// without window or translator. The helpers below flatten menus and widgets into string lists,
// which outlive the window they came from. Two plain tests at the template and at the end need no
// window and read the translation files directly.
class TranslationTest : public WindowFixture {
protected:
    // Tests call this at the end of a turn and gtest calls it once more after the body, so a
    // second run with nothing left must do no harm. The window goes first, because removing a
    // translator sends a language change event to the application. Only translators parented to
    // the application are found here.
    void TearDown() override {
        Destroy();
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    // The texts keep their ampersands, so comparing them checks the access keys as well as the
    // words.
    QStringList MenuTitles() const {
        QStringList titles;
        for (const QAction* menu : window->menuBar()->actions()) titles << menu->text();
        return titles;
    }
    // The pages in their order; the Chart page is there in a build with Qt Charts.
    static QStringList PageList(const char* database, const char* record, const char* program, const char* chart,
                             const char* credits) {
#ifdef VORN_HAVE_CHARTS
        // Callers pass all five titles in either build; without VORN_HAVE_CHARTS the fourth is
        // dropped and a list of four is compared with the tabs.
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
    // Two countries with one language: the Austrian locale must come out with the same texts as
    // the German one.
    for (const char* locale : {"de_DE", "de_AT"}) {
        SCOPED_TRACE(locale);
        // Installed before Create, so that texts set while the window is being built already go
        // through the translator.
        ASSERT_TRUE(InstallTranslation(*qApp, QLocale(QString::fromLatin1(locale))));
        Create();
        EXPECT_EQ(MenuTitles(), (QStringList{"&Datei", "&Bearbeiten", "Daten&satz", "&Programm", "&Ansicht", "&Hilfe"}));
        EXPECT_EQ(PageTitles(), PageList("Datenbank", "Datensatz", "Programm", "Diagramm", "Mitwirkende"));
        EXPECT_EQ(Child<QAction>("exitAction").text(), "&Beenden");
        EXPECT_EQ(Child<QMenu>("decimalSeparatorMenu").title(), "Dezi&maltrennzeichen");
        EXPECT_EQ(Child<QAction>("commaSeparatorAction").text(), "&Komma (,)");
        Trigger("aboutAction");
        // The about text names the mail address if the build has one, else the author's name; the
        // test makes the same choice to hold in both builds.
        const QString maker = *VORN_MAKER_EMAIL ? VORN_MAKER_EMAIL : AuthorName();
        EXPECT_EQ(dialogs->Messages, QStringList{"Vorn von " + maker + "\nVersion " VORN_VERSION});
        // A text with the file's name in it keeps the name where the language puts it.
        SetProgram("print 1");
        // The file may remain from the first locale's turn. Only then is an answer to the
        // overwrite question queued, so that none is left waiting for a later question.
        if (QFileInfo::exists(PathInFolder("sum.kcp"))) dialogs->ConfirmAnswers.push_back(true);
        dialogs->FileAnswers.push_back(PathInFolder("sum.kcp"));
        Trigger("saveProgramAsAction");
        SetProgram("print 2");
        // Marked by hand so that closing has something to ask about; the answer No then drops the
        // text without saving.
        Editor().document()->setModified(true);
        dialogs->ChoiceAnswers.push_back(TDialogs::TChoice::No);
        Trigger("closeProgramAction");
        // The list has exactly one entry, so this also checks that the question came once and
        // names the file without its folder.
        EXPECT_EQ(dialogs->SaveChangesQuestions, QStringList{"Änderungen am Programm sum.kcp speichern?"});
        TearDown();
    }
}

// The access keys of a menu's items that more than one item claims, as "Programm: a".
QStringList SharedAccessKeys(const QMenu& Menu) {
    QStringList shared;
    QMap<QChar, int> claims;
    for (const QAction* action : Menu.actions()) {
        const QString text = action->text();
        // The position of the first ampersand, or -1 without one. In "Sa&ve" it is 2, so the key
        // counted is the v at 3; an ampersand at the very end has no letter after it and is passed
        // over. Lower case makes "&Save" and "&sort" claim the same key.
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
        // The result is not checked here, since for en_US no translation is installed and false is
        // the expected answer.
        InstallTranslation(*qApp, QLocale(QString::fromLatin1(locale)));
        Create();
        QList<QMenu*> menus;
        for (QAction* action : window->menuBar()->actions())
            if (action->menu()) menus << action->menu();
        QStringList shared;
        // The list grows while it is walked: submenus found in a menu are appended and get their
        // own turn, to any depth. An index with the size read anew each time allows this, where
        // iterators would be invalidated by the append.
        for (qsizetype m = 0; m < menus.size(); ++m) {
            shared << SharedAccessKeys(*menus[m]);
            for (QAction* action : menus[m]->actions())
                if (action->menu()) menus << action->menu();
        }
        // Comparing the whole list with an empty one prints every clash of the locale at once.
        EXPECT_EQ(shared, QStringList());
        TearDown();
    }
}

TEST_F(TranslationTest, WithoutAMatchingTranslationTheTextsStayEnglish) {
    for (const char* locale : {"fr_FR", "C", "en_US"}) {
        SCOPED_TRACE(locale);
        // False tells that nothing was installed, and the window must then still build with its
        // source texts.
        EXPECT_FALSE(InstallTranslation(*qApp, QLocale(QString::fromLatin1(locale))));
        Create();
        EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&Edit", "&Record", "&Program", "&View", "&Help"}));
        EXPECT_EQ(PageTitles(), PageList("Database", "Record", "Program", "Chart", "Credits"));
        TearDown();
    }
}

TEST(TranslationTemplateTest, TheBuildGathersTheWindowsTextsForTranslators) {
    QFile file(QStringLiteral(VORN_TRANSLATION_TEMPLATE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << VORN_TRANSLATION_TEMPLATE;
    const QByteArray content = file.readAll();
    // The template is XML, so the ampersand of "&File" stands in it as an entity; the search is
    // for the raw bytes, not for parsed text.
    for (const char* source : {"<source>&amp;File</source>", "<source>Save changes to the table %1?</source>",
                               "<source>Calculator is written by </source>"})
        EXPECT_TRUE(content.contains(source)) << source;
}

// Every menu's texts as the user reads them: its title, then each item's text.
QList<QStringList> MenuTexts(const QWidget& Window) {
    QList<QStringList> menus;
    // The search goes through all descendants, so submenus get lists of their own besides being an
    // item in their parent's list.
    for (const QMenu* menu : Window.findChildren<QMenu*>()) {
        QStringList texts{menu->title()};
        for (const QAction* action : menu->actions())
            if (!action->isSeparator()) texts << action->text();
        menus << texts;
    }
    // The menu bar is added last in the same form, a title and then its items, so callers can
    // treat it as one more menu. The window must have a menu bar, as the first one found is used
    // without a check.
    QStringList bar{QStringLiteral("(menu bar)")};
    for (const QAction* menu : Window.findChildren<QMenuBar*>().value(0)->actions()) bar << menu->text();
    menus << bar;
    return menus;
}

// The texts a user reads on the window's buttons, check boxes, fields and page tabs, in their order.
QStringList WidgetTexts(const QWidget& Window) {
    // The texts are grouped by kind of widget, and empty ones are kept: a button always gives two
    // entries. Two windows built alike therefore have the same text at the same index, which the
    // comparison of languages relies on.
    QStringList texts;
    for (const QAbstractButton* button : Window.findChildren<QAbstractButton*>())
        texts << button->text() << button->toolTip();
    for (const QLabel* label : Window.findChildren<QLabel*>()) texts << label->text();
    for (const QLineEdit* field : Window.findChildren<QLineEdit*>()) texts << field->placeholderText();
    for (const QTabWidget* tabs : Window.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    return texts;
}

// The access key of a menu text ("Sa&ve": v), or none.
QChar AccessKey(const QString& Text) {
    // The bound leaves room for the letter after the ampersand, so an empty text or one ending in
    // an ampersand gives the null character.
    for (qsizetype i = 0; i + 1 < Text.size(); ++i)
        if (Text[i] == QLatin1Char('&')) {
            // A doubled ampersand is Qt's way to show a literal one, and both are stepped over:
            // "R&&D &Lab" gives l, not an ampersand.
            if (Text[i + 1] != QLatin1Char('&')) return Text[i + 1].toLower();
            ++i;
        }
    return {};
}

TEST_F(TranslationTest, NoMenuGivesTwoOfItsItemsOneAccessKey) {
    for (const char* locale : {"en_US", "de_DE"}) {
        SCOPED_TRACE(locale);
        InstallTranslation(*qApp, QLocale(QString::fromLatin1(locale)));
        Create();
        // Unlike the walk from the menu bar above, this takes in every menu below the window and
        // the bar's own titles.
        for (const QStringList& menu : MenuTexts(*window)) {
            // Maps a key to the last text that claimed it, so that a failure can name both items.
            QMap<QChar, QString> seen;
            for (const QString& text : menu.mid(1)) {
                const QChar key = AccessKey(text);
                if (key.isNull()) continue;
                EXPECT_FALSE(seen.contains(key)) << menu[0].toStdString() << ": " << seen.value(key).toStdString()
                                                 << " and " << text.toStdString() << " share " << QString(key).toStdString();
                seen.insert(key, text);
            }
        }
        TearDown();
    }
}

// The German window shows no English text: every menu text and every text on a widget differs
// from the English window's in the same place, but for the few that are the same in both languages.
TEST_F(TranslationTest, TheGermanWindowLeavesNoTextInEnglish) {
    // Looked up by the English text, so an entry here excuses that text wherever it occurs. The
    // empty string is for widgets without a text or tooltip, and "(menu bar)" is the title
    // MenuTexts makes up.
    const QStringList sameInBoth{"", "OK", "PNG...", "SVG...", "Filter", "Name", "Vorn", "Email", "&1", "&2", "&3",
                                 "(menu bar)", "X", "Y", "x"};
    // No translator is installed yet, so this first window is the English one.
    Create();
    const QList<QStringList> englishMenus = MenuTexts(*window);
    const QStringList englishWidgets = WidgetTexts(*window);
    TearDown();
    ASSERT_TRUE(InstallTranslation(*qApp, QLocale(QStringLiteral("de_DE"))));
    Create();
    const QList<QStringList> germanMenus = MenuTexts(*window);
    const QStringList germanWidgets = WidgetTexts(*window);
    // The texts are paired by index alone, so lists of different length must stop the test before
    // an index runs past the end.
    ASSERT_EQ(germanMenus.size(), englishMenus.size());
    for (qsizetype m = 0; m < englishMenus.size(); ++m) {
        ASSERT_EQ(germanMenus[m].size(), englishMenus[m].size()) << englishMenus[m].join(", ").toStdString();
        for (qsizetype i = 0; i < englishMenus[m].size(); ++i) {
            if (sameInBoth.contains(englishMenus[m][i])) continue;
            EXPECT_NE(germanMenus[m][i], englishMenus[m][i]) << "in " << englishMenus[m][0].toStdString();
        }
    }
    ASSERT_EQ(germanWidgets.size(), englishWidgets.size());
    for (qsizetype i = 0; i < englishWidgets.size(); ++i) {
        if (sameInBoth.contains(englishWidgets[i])) continue;
        EXPECT_NE(germanWidgets[i], englishWidgets[i]);
    }
}

// The widgets of Owner, shown, whose text needs more room than they have: "Abbrechen" in a
// button made for "Cancel". Labels that elide on purpose (the status bar's) have an ignored width.
QStringList CutTexts(const QWidget& Owner) {
    QStringList cut;
    const auto check = [&cut](const QWidget& Widget, const QString& Text, int Needed) {
        // Widgets on a page that is not in front are not visible and are skipped, so a caller has
        // to bring each page up in turn.
        if (!Widget.isVisible() || Text.isEmpty()) return;
        // The size hint is the width the widget asks for with its present text and font. A button
        // 80 wide that asks for 95 is listed with "80 < 95".
        if (Widget.width() < Needed)
            cut << QStringLiteral("%1 '%2': %3 < %4").arg(Widget.objectName(), Text).arg(Widget.width()).arg(Needed);
    };
    for (const QAbstractButton* button : Owner.findChildren<QAbstractButton*>())
        check(*button, button->text(), button->sizeHint().width());
    // A label that wraps its words may rightly be narrower than its hint, so it is left out too.
    for (const QLabel* label : Owner.findChildren<QLabel*>())
        if (!label->wordWrap() && label->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored)
            check(*label, label->text(), label->sizeHint().width());
    return cut;
}

TEST_F(TranslationTest, NoGermanTextIsCutOff) {
    ASSERT_TRUE(InstallTranslation(*qApp, QLocale(QStringLiteral("de_DE"))));
    Create();
    ShowActive();
    for (int page = 0; page < Pages().count(); ++page) {
        Pages().setCurrentIndex(page);
        // Lets the layout of the page just shown settle, as the widths are measured right after.
        QApplication::processEvents();
        EXPECT_EQ(CutTexts(*window), QStringList{}) << Pages().tabText(page).toStdString();
    }
    {
        // The block ends the dialog's life before TearDown below destroys the window that is its
        // parent; a parent deletes its children, and this one lives on the stack.
        TCalculatorInputDialog input(QStringLiteral("Betrag"), window.get());
        input.show();
        QApplication::processEvents();
        EXPECT_EQ(CutTexts(input), QStringList{}) << "the input dialog";
    }
    // The find bar takes the pane's width: at the window's first size both languages fit.
    const auto findBarCuts = [this] {
        // Works on whichever window exists when it is called, so it serves the German one and,
        // after TearDown and Create, the English one.
        Pages().setCurrentWidget(&ProgramPage());
        Trigger("replaceAction");
        QApplication::processEvents();
        return CutTexts(*window);
    };
    EXPECT_EQ(findBarCuts(), QStringList{}) << "the German find bar";
    TearDown();
    Create();
    ShowActive();
    ASSERT_EQ(findBarCuts(), QStringList{}) << "the English find bar";
}

// Not a check but pictures to look at: with VORN_SCREENSHOT_DIR set, every page of the German
// window (and the find bar, the input dialog) is written there as PNG, at the screen's scale
// (QT_SCALE_FACTOR=2 gives 2x).
TEST_F(TranslationTest, GermanScreenshotsForALook) {
    const QString shots = qEnvironmentVariable("VORN_SCREENSHOT_DIR");
    if (shots.isEmpty()) GTEST_SKIP() << "VORN_SCREENSHOT_DIR is not set";
    ASSERT_TRUE(InstallTranslation(*qApp, QLocale(QStringLiteral("de_DE"))));
    Create();
    ShowActive();
    // Part of each file name, so pictures taken at different scales lie side by side: the first
    // page at scale 2 becomes "1-2x.png".
    const QString scale = QString::number(window->devicePixelRatioF()) + QStringLiteral("x");
    for (int page = 0; page < Pages().count(); ++page) {
        Pages().setCurrentIndex(page);
        QApplication::processEvents();
        // Saving does not create the folder; if it is missing, save returns false and the test
        // fails.
        EXPECT_TRUE(window->grab().save(QStringLiteral("%1/%2-%3.png").arg(shots).arg(page + 1).arg(scale)));
    }
    Pages().setCurrentWidget(&ProgramPage());
    Trigger("replaceAction");
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QStringLiteral("%1/find-bar-%2.png").arg(shots, scale)));
    TCalculatorInputDialog input(QStringLiteral("Kilometer (0 beendet)"), window.get());
    input.show();
    QApplication::processEvents();
    EXPECT_TRUE(input.grab().save(QStringLiteral("%1/input-%2.png").arg(shots, scale)));
}

// Every text the build gathers from the sources has a finished German translation.
TEST(GermanTranslationTest, EveryTextOfTheTemplateIsTranslated) {
    // (context, source, comment) -> translation, for the finished ones.
    const auto read = [](const char* Path, bool FinishedOnly) {
        QMap<QString, QString> messages;
        QFile file(QString::fromUtf8(Path));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Path;
        QXmlStreamReader xml(&file);
        QString context, source, comment;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) continue;
            // This relies on the order in a translation file: the context's name comes before its
            // messages, and source and comment before the translation. Both are cleared at each
            // message, so one without a comment does not inherit the previous one's.
            if (xml.name() == QLatin1String("name")) context = xml.readElementText();
            else if (xml.name() == QLatin1String("message")) source.clear(), comment.clear();
            else if (xml.name() == QLatin1String("source")) source = xml.readElementText();
            else if (xml.name() == QLatin1String("comment")) comment = xml.readElementText();
            else if (xml.name() == QLatin1String("translation")) {
                // Any type attribute counts as not finished, whatever its value, since a finished
                // translation carries none.
                const bool unfinished = xml.attributes().hasAttribute(QLatin1String("type"));
                const QString text = xml.readElementText();
                // For the template every message counts, translated or not; for the German file an
                // empty or unfinished one is left out and so shows up below as missing.
                if (!FinishedOnly || (!unfinished && !text.isEmpty()))
                    messages.insert(context + QLatin1Char('|') + source + QLatin1Char('|') + comment, text);
            }
        }
        // A parse error also ends the loop, so without this check a broken file would pass for a
        // short one.
        EXPECT_FALSE(xml.hasError()) << Path << ": " << xml.errorString().toStdString();
        return messages;
    };
    const QMap<QString, QString> wanted = read(VORN_TRANSLATION_TEMPLATE, false);
    const QMap<QString, QString> german = read(VORN_GERMAN_TRANSLATION, true);
    // Guards the loop below, which would pass without checking anything if the template were
    // empty.
    EXPECT_GT(wanted.size(), 100);
    // Only this direction is checked: German entries the template no longer has do not fail the
    // test.
    for (auto it = wanted.keyBegin(); it != wanted.keyEnd(); ++it)
        EXPECT_TRUE(german.contains(*it)) << "no German for " << it->toStdString();
}

}  // namespace
