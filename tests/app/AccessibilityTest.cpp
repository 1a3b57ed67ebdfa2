// SPDX-License-Identifier: GPL-3.0-or-later
// The window through Qt's accessibility interface, as a screen reader meets it: every command of
// the menus and every control the keyboard reaches has a name and a description.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

#include "WindowFixture.h"

namespace {

// Checks the window's accessible names, descriptions and Tab order by asking Qt for the
// QAccessibleInterface of live widgets. Each test builds the window with Create and activates it
// with ShowActive first, because visibility and keyboard focus mean something only in a shown,
// active window. The menu test walks the menu bar and its submenus; the page test makes each page
// current in turn and collects its gaps with NamelessControls; the last two send real Tab keys and
// watch where the focus lands. Text does the name and description lookups for the controls.
class AccessibilityTest : public WindowFixture {
protected:
    static QString Text(QObject* Object, QAccessible::Text Which) {
        // A widget without an accessible interface gives an empty string, so it counts as nameless
        // instead of crashing the test.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Object);
        return face ? face->text(Which) : QString();
    }

    // Every shown control that Tab can reach, each with its name and description.
    QStringList NamelessControls() const {
        QStringList missing;
        // The search goes through all descendants, but widgets on pages other than the current one
        // are not visible and drop out below. A caller therefore covers only the page shown.
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus) || !widget->isEnabled()) continue;
            // The class name goes along because a widget may have no object name, and the message
            // must still tell which one failed.
            const QString what = widget->objectName() + QLatin1Char(' ') + widget->metaObject()->className();
            if (Text(widget, QAccessible::Name).isEmpty()) missing << what + QStringLiteral(": no name");
            // A tab bar is described tab by tab.
            if (qobject_cast<QTabBar*>(widget)) {
                // The bar itself still needs a name, checked above. Its accessible children can
                // include more than tabs, hence the test of the role.
                QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(widget);
                for (int i = 0; i < bar->childCount(); ++i)
                    if (bar->child(i)->role() == QAccessible::PageTab &&
                        bar->child(i)->text(QAccessible::Description).isEmpty())
                        missing << what + QStringLiteral(": tab %1 without description").arg(i);
                continue;
            }
            if (Text(widget, QAccessible::Description).isEmpty()) missing << what + QStringLiteral(": no description");
        }
        return missing;
    }
};

TEST_F(AccessibilityTest, EveryMenuCommandHasANameAndEveryMenuAnAccessKey) {
    Create();
    ShowActive();
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window->menuBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(bar->childCount(), 5);
    // A work list: it starts with the top menus and grows by each submenu found while it is
    // walked.
    QList<QMenu*> menus;
    for (QAction* action : window->menuBar()->actions())
        if (action->menu()) menus << action->menu();
    // The same index serves the accessible children and the actions, so both lists have to be in
    // the same order.
    for (int i = 0; i < bar->childCount(); ++i) {
        EXPECT_FALSE(bar->child(i)->text(QAccessible::Name).isEmpty()) << i;
        EXPECT_TRUE(window->menuBar()->actions().at(i)->text().contains('&')) << i;  // Alt and the letter
    }
    // Menus inside menus too: Reopen, Editor.
    for (qsizetype m = 0; m < menus.size(); ++m) {
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(menus[m]);
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < menu->childCount(); ++i) {
            QAccessibleInterface* item = menu->child(i);
            if (item->role() == QAccessible::Separator) continue;
            EXPECT_FALSE(item->text(QAccessible::Name).isEmpty()) << menus[m]->title().toStdString() << " " << i;
        }
        // Appending during the loop works because the loop goes by index and reads the size anew
        // each round.
        for (QAction* action : menus[m]->actions())
            if (action->menu()) menus << action->menu();
    }
}

TEST_F(AccessibilityTest, EveryControlTheKeyboardReachesHasANameAndADescriptionOnEveryPage) {
    Create();
    ShowActive();
    Trigger("variablesAction");
    for (int page = 0; page < Pages().count(); ++page) {
        Pages().setCurrentIndex(page);
        if (Pages().currentWidget() == &ProgramPage()) {
            Editor().setFocus();
            QTest::keyClick(&Editor(), Qt::Key_H, Qt::ControlModifier);  // both find rows
        }
        // Lets pending layout and show events run, so that visibility is settled before the
        // controls are collected.
        QApplication::processEvents();
        SCOPED_TRACE(Pages().tabText(page).toStdString());
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // every missing entry.
        EXPECT_EQ(NamelessControls(), QStringList());
    }
}

TEST_F(AccessibilityTest, TabGoesThroughTheChartsChoicesLeftToRightThenItsCommands) {
    Create();
    ShowActive();
    Pages().setCurrentWidget(&Child<QWidget>("chartPage"));
    Child<QComboBox>("chartSource").setCurrentIndex(1);  // every choice shown
    QApplication::processEvents();
    Child<QWidget>("chartSource").setFocus(Qt::TabFocusReason);
    QStringList visited;
    // Nine different stops and a tenth step: the name is noted before each Tab, so the tenth entry
    // shows that the ring closes at chartSource.
    for (int step = 0; step < 10; ++step) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Round to the page tabs and back.
    EXPECT_EQ(visited,
              (QStringList{"chartSource", "chartXColumn", "chartYColumns", "chartKind", "chartOrderByX", "chartReset",
                           "chartExportPng", "chartExportSvg", "qt_tabwidget_tabbar", "chartSource"}));
}

TEST_F(AccessibilityTest, TheCreditsLinksAreReachedWithTabInTheirOrderOnThePage) {
    Create();
    ShowActive();
    Pages().setCurrentWidget(&CreditsPage());
    QWidget& web = Child<QWidget>("webLink");
    QWidget& mail = Child<QWidget>("mailLink");
    web.setFocus(Qt::TabFocusReason);
    // Makes sure the starting point holds; otherwise the Tab that follows would prove nothing
    // about the order.
    EXPECT_EQ(QApplication::focusWidget(), &web);
    QTest::keyClick(&web, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &mail);
    EXPECT_EQ(Text(&web, QAccessible::Name), "Maker's web page");
    EXPECT_EQ(Text(&mail, QAccessible::Name), "Mail to the maker");
}

}  // namespace
