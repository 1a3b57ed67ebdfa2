// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/DecimalSeparatorMenu.h"

#include <QActionGroup>

#include "interpreter/NumberText.h"
#include "platform/IniFile.h"

namespace {

// Offers three exclusive choices of decimal separator and keeps the chosen one in the INI file.
// The constructor checks the stored choice, Separator derives the character from the checked
// action, and Choose stores a new choice and announces it.
constexpr const char* Section = "Numbers";
constexpr const char* Key = "DecimalSeparator";

QAction* AddChoice(QMenu& Menu, QActionGroup& Group, const char* Name, const QString& Text) {
    QAction* action = Menu.addAction(Text);
    action->setObjectName(QString::fromLatin1(Name));
    action->setCheckable(true);
    Group.addAction(action);
    return action;
}

}  // namespace

TDecimalSeparatorMenu::TDecimalSeparatorMenu(QString IniPath, QWidget* Parent)
    : QMenu(tr("Deci&mal Separator"), Parent), iniPath_(std::move(IniPath)) {
    setObjectName(QStringLiteral("decimalSeparatorMenu"));
    // An action group is exclusive by default: one choice is checked at a time, which Separator
    // relies on.
    auto* group = new QActionGroup(this);
    const QString localeSeparator(QLatin1Char(vorn::UserDecimalSeparator()));
    locale_ = AddChoice(*this, *group, "localeSeparatorAction", tr("As the &Locale Says (%1)").arg(localeSeparator));
    fullStop_ = AddChoice(*this, *group, "fullStopSeparatorAction", tr("&Full Stop (.)"));
    comma_ = AddChoice(*this, *group, "commaSeparatorAction", tr("&Comma (,)"));

    const std::string stored = TIniFile(iniPath_.toStdString()).ReadString(Section, Key).value_or("locale");
    (stored == "." ? fullStop_ : stored == "," ? comma_ : locale_)->setChecked(true);
    // triggered comes from the user's choice and not from setChecked, so restoring the stored
    // choice writes nothing.
    connect(group, &QActionGroup::triggered, this, &TDecimalSeparatorMenu::Choose);
}

char TDecimalSeparatorMenu::Separator() const {
    if (fullStop_->isChecked()) return '.';
    if (comma_->isChecked()) return ',';
    return vorn::UserDecimalSeparator();
}

void TDecimalSeparatorMenu::Choose(QAction* Chosen) {
    TIniFile ini(iniPath_.toStdString());
    // The word "locale" is stored rather than its present character, so the choice follows a later
    // change of locale.
    ini.WriteString(Section, Key, Chosen == fullStop_ ? "." : Chosen == comma_ ? "," : "locale");
    // A file that cannot be written keeps the choice for this session only.
    try {
        ini.UpdateFile();
    } catch (const EIniFileError&) {
    }
    // The chosen action is already checked when triggered arrives, so Separator gives the new
    // character.
    emit Changed(Separator());
}
