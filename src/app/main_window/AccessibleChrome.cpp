// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/AccessibleChrome.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace {

// Gives the window's own parts their accessible names and descriptions from two constant tables
// keyed by object name. DescribeChrome walks the first table, finds each widget in the window and
// sets the translated texts. When the widget turns out to be the tab widget, it also passes the
// texts to the tab bar and uses the second table for the tabs' tooltips.
struct TDescribed {
    const char* Name;  // the object name
    // Left empty in PageTabs, where only the description is used, as a tooltip.
    const char* Accessible;
    const char* Description;
};

// Marked for translation here, translated where they are used.
constexpr TDescribed Parts[] = {
    {"mainMenu", QT_TRANSLATE_NOOP("TAccessibleChrome", "Main menu"),
     QT_TRANSLATE_NOOP("TAccessibleChrome", "The commands of the window")},
    {"pages", QT_TRANSLATE_NOOP("TAccessibleChrome", "Pages"),
     QT_TRANSLATE_NOOP("TAccessibleChrome", "The table, the record, the program, the chart and the credits")},
    {"statusBar", QT_TRANSLATE_NOOP("TAccessibleChrome", "Status bar"),
     QT_TRANSLATE_NOOP("TAccessibleChrome", "The outcome of the last run and where it ended")},
    {"StatusPanel", QT_TRANSLATE_NOOP("TAccessibleChrome", "Status"),
     QT_TRANSLATE_NOOP("TAccessibleChrome", "The outcome of the last run or a syntax error")},
    {"LinePanel", QT_TRANSLATE_NOOP("TAccessibleChrome", "Line of the run's end"),
     QT_TRANSLATE_NOOP("TAccessibleChrome", "The line where the last run failed or was stopped")},
    {"caretPanel", QT_TRANSLATE_NOOP("TAccessibleChrome", "Caret"),
     QT_TRANSLATE_NOOP("TAccessibleChrome", "The line and column of the caret in the editor")},
    {"runProgressPanel", QT_TRANSLATE_NOOP("TAccessibleChrome", "Run time"),
     QT_TRANSLATE_NOOP("TAccessibleChrome", "The time of the run and the lines it executed")},
};

// The page tabs: their tooltips describe the page, as a screen reader reads the current tab.
constexpr TDescribed PageTabs[] = {
    {"databasePage", "", QT_TRANSLATE_NOOP("TAccessibleChrome", "The record table")},
    {"recordPage", "", QT_TRANSLATE_NOOP("TAccessibleChrome", "The fields of the current record")},
    {"programPage", "", QT_TRANSLATE_NOOP("TAccessibleChrome", "The program editor and what it printed")},
    {"chartPage", "", QT_TRANSLATE_NOOP("TAccessibleChrome", "A chart of the last run or of the table")},
    {"creditsPage", "", QT_TRANSLATE_NOOP("TAccessibleChrome", "Who wrote the calculator")},
};

}  // namespace

// Looks the parts up at the time of the call, so they must already exist and carry their object
// names. A part added later stays undescribed until the next call.
void DescribeChrome(QMainWindow& Window) {
    for (const TDescribed& part : Parts) {
        const QString name = QString::fromLatin1(part.Name);
        // findChild searches only below the window, so the window's own name is compared
        // separately.
        QWidget* widget = Window.objectName() == name ? &Window : Window.findChild<QWidget*>(name);
        // A name that matches no widget is passed over without a message, so renaming a part's
        // object has to be followed in the tables.
        if (!widget) continue;
        // The context must be the one the tables are marked with, or the translation is not found
        // and the English text is shown.
        widget->setAccessibleName(QCoreApplication::translate("TAccessibleChrome", part.Accessible));
        widget->setAccessibleDescription(QCoreApplication::translate("TAccessibleChrome", part.Description));
        // The page tabs are what the keyboard reaches.
        if (auto* pages = qobject_cast<QTabWidget*>(widget)) {
            pages->tabBar()->setAccessibleName(widget->accessibleName());
            pages->tabBar()->setAccessibleDescription(widget->accessibleDescription());
            // Tabs are matched by the object name of their page, not by position, so the pages may
            // be reordered freely.
            for (int i = 0; i < pages->count(); ++i)
                for (const TDescribed& tab : PageTabs)
                    if (pages->widget(i)->objectName() == QLatin1String(tab.Name))
                        pages->setTabToolTip(i, QCoreApplication::translate("TAccessibleChrome", tab.Description));
        }
    }
}
