// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/RunProgressPanel.h"

#include <QLocale>

#include "interpreter/NumberText.h"
#include "program_page/RunTimeText.h"

namespace {

// Numbers in the form of the locale the window's texts follow, whole numbers with their thousands
// grouped: "1,234 lines" in English, "1.234 Zeilen" in German.
QLocale NumberLocale() {
    QLocale locale;
    locale.setNumberOptions({});
    return locale;
}
}  // namespace

TRunProgressPanel::TRunProgressPanel(QWidget* Parent) : QLabel(Parent) {
    setObjectName(QStringLiteral("runProgressPanel"));
    setTextFormat(Qt::PlainText);
}

void TRunProgressPanel::Start() {
    clock_.Start();
    Update(0);
}

void TRunProgressPanel::Update(std::int64_t ExecutedLines) {
    const long double seconds = clock_.SecondsSoFar();
    setText((ExecutedLines == 1 ? tr("%1 s, %2 line") : tr("%1 s, %2 lines"))
                .arg(NumberLocale().toString(static_cast<double>(seconds), 'f', 1), NumberLocale().toString(static_cast<qlonglong>(ExecutedLines))));
}

void TRunProgressPanel::Finish(std::int64_t ExecutedLines) {
    clock_.Stop();
    // The whole run's time in the unit that suits it; while it ran, tenths of seconds.
    setText((ExecutedLines == 1 ? tr("%1, %2 line") : tr("%1, %2 lines"))
                .arg(RunTimeInUnits(clock_.ElapsedSeconds(), vorn::UserDecimalSeparator()),
                     NumberLocale().toString(static_cast<qlonglong>(ExecutedLines))));
}

void TRunProgressPanel::Pause() {
    clock_.Pause();
    // The run counts its lines in batches: while it is paused the count so far is not known, and
    // a count of 0 would be wrong.
    setText(tr("%1 s, paused").arg(NumberLocale().toString(static_cast<double>(clock_.SecondsSoFar()), 'f', 1)));
}

void TRunProgressPanel::Resume() { clock_.Resume(); }

QSize TRunProgressPanel::sizeHint() const {
    const QMargins margins = contentsMargins();
    // The advance of the text plus the margins on both sides and 8 pixels to spare: a text 100
    // pixels wide without margins asks for 108.
    return QSize(fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 2 * margin() + 8,
                 QLabel::sizeHint().height());
}
