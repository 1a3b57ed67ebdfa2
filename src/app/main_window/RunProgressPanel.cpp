// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/RunProgressPanel.h"

#include <QLocale>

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
    started_ = std::chrono::steady_clock::now();
    Update(0);
}

void TRunProgressPanel::Update(std::int64_t ExecutedLines) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    setText((ExecutedLines == 1 ? tr("%1 s, %2 line") : tr("%1 s, %2 lines"))
                .arg(NumberLocale().toString(seconds, 'f', 1), NumberLocale().toString(static_cast<qlonglong>(ExecutedLines))));
}

void TRunProgressPanel::Finish(std::int64_t ExecutedLines) { Update(ExecutedLines); }

QSize TRunProgressPanel::sizeHint() const {
    const QMargins margins = contentsMargins();
    return QSize(fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 2 * margin() + 8,
                 QLabel::sizeHint().height());
}
