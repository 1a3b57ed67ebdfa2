// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's texts in the user's language: a translation built into the program (German, for
// now) is installed when the locale asks for it; with none that matches, the texts stay English.
class QCoreApplication;
class QLocale;

// Installs the translation for Locale into Application, and Qt's own for its dialogs' buttons
// when the system has it; false when Vorn has no translation for that locale.
bool InstallTranslation(QCoreApplication& Application, const QLocale& Locale);
