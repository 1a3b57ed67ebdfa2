// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandIcons.h"

#include <QString>
#include <array>

namespace {

// Maps each command to a theme icon name and a bundled drawing through one table. Both public
// functions look up their row with NamesOf(), and CommandIcon() passes the bundled drawing to Qt
// as the fallback.
struct TIconNames {
    TCommandIcon Icon;
    const char* ThemeName;  // the freedesktop.org name, or the one KDE's themes use for debugging
    const char* Bundled;    // file under :/icons
};

// Rows are found by their Icon field, so their order is free except for the first, which serves as
// the fallback. Save and SaveAs share one drawing and differ only in the theme.
constexpr std::array IconNames{
    TIconNames{TCommandIcon::New, "document-new", "new.svg"},
    TIconNames{TCommandIcon::Open, "document-open", "open.svg"},
    TIconNames{TCommandIcon::Save, "document-save", "save.svg"},
    TIconNames{TCommandIcon::SaveAs, "document-save-as", "save.svg"},
    TIconNames{TCommandIcon::Run, "media-playback-start", "run.svg"},
    TIconNames{TCommandIcon::Stop, "media-playback-stop", "stop.svg"},
    TIconNames{TCommandIcon::Step, "debug-step-over", "step.svg"},
    TIconNames{TCommandIcon::Continue, "debug-run", "continue.svg"},
    TIconNames{TCommandIcon::ToggleBreakpoint, "debug-breakpoint", "breakpoint.svg"},
    TIconNames{TCommandIcon::Undo, "edit-undo", "undo.svg"},
    TIconNames{TCommandIcon::Redo, "edit-redo", "redo.svg"},
    TIconNames{TCommandIcon::Cut, "edit-cut", "cut.svg"},
    TIconNames{TCommandIcon::Copy, "edit-copy", "copy.svg"},
    TIconNames{TCommandIcon::Paste, "edit-paste", "paste.svg"},
    TIconNames{TCommandIcon::SelectAll, "edit-select-all", "select-all.svg"},
    TIconNames{TCommandIcon::Find, "edit-find", "find.svg"},
    TIconNames{TCommandIcon::Replace, "edit-find-replace", "replace.svg"},
    TIconNames{TCommandIcon::GoToLine, "go-jump", "go-to-line.svg"},
};

const TIconNames& NamesOf(TCommandIcon Icon) {
    for (const TIconNames& names : IconNames)
        if (names.Icon == Icon) return names;
    // A command added to the enum without a row here shows the icon of New.
    return IconNames.front();
}

}  // namespace

QIcon BundledCommandIcon(TCommandIcon Icon) {
    return QIcon(QStringLiteral(":/icons/") + QString::fromLatin1(NamesOf(Icon).Bundled));
}

QIcon CommandIcon(TCommandIcon Icon) {
    // Step, for example, asks the theme for "debug-step-over" and falls back to
    // ":/icons/step.svg".
    return QIcon::fromTheme(QString::fromLatin1(NamesOf(Icon).ThemeName), BundledCommandIcon(Icon));
}
