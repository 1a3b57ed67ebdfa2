// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/WarningMarks.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QTextBlock>
#include <QToolTip>
#include <string>

#include "editor/CodeEditor.h"
#include "editor/ProgramHighlighter.h"

namespace {

// A pause in typing this long checks the program again.
constexpr int CheckPauseMs = 300;
// A longer program is not checked as one types (the check takes some 4 microseconds a line, and
// typing must not wait); vornc --check checks it whole.
constexpr int LongestCheckedProgram = 20000;

// The checker counts bytes of UTF-8; the editor counts UTF-16 units.
int UnitsBefore(const std::string& Line, int Bytes) {
    // A count below 0 or past the end is clamped to the line. In "é := 1" the colon has 3 bytes
    // before it, as é takes two, but only 2 units.
    const auto n = static_cast<std::size_t>(std::max(0, Bytes));
    return static_cast<int>(QString::fromUtf8(Line.data(), static_cast<qsizetype>(std::min(n, Line.size()))).size());
}

}  // namespace

// Each change of the text restarts the single-shot timer, so one check runs 300 ms after the last
// change and none between keystrokes that follow closely.
TWarningMarks::TWarningMarks(TCodeEditor* Editor, TProgramHighlighter* Highlighter)
    : QObject(Editor), editor_(Editor), highlighter_(Highlighter), viewport_(Editor->viewport()) {
    setObjectName(QStringLiteral("warningMarks"));
    pause_.setSingleShot(true);
    pause_.setInterval(CheckPauseMs);
    connect(&pause_, &QTimer::timeout, this, &TWarningMarks::CheckNow);
    connect(Editor->document(), &QTextDocument::contentsChanged, &pause_, qOverload<>(&QTimer::start));
    Editor->viewport()->installEventFilter(this);
}

QString TWarningMarks::KindTitle(vorn::WarningKind Kind) {
    using K = vorn::WarningKind;
    // The ampersands mark menu access keys, and each title has a different one, which a new title
    // should respect. With no default case, compilers can warn when a kind is added but not listed
    // here.
    switch (Kind) {
    case K::Capitals: return tr("Statement Words in &Capitals");
    case K::PlainAssignment: return tr("&= Instead of :=");
    case K::KeywordInName: return tr("&Keywords Inside Names");
    case K::CommentRuns: return tr("Comments That &Run");
    case K::CommentedStatement: return tr("&Statements in Comments");
    case K::UndefinedLabel: return tr("&Undefined Labels");
    case K::DuplicateLabel: return tr("Labels Defined &Twice");
    case K::UnmatchableLabel: return tr("Labels &No Jump Matches");
    case K::UnsetVariable: return tr("&Variables Never Set");
    case K::Unreachable: return tr("Unreac&hable Lines");
    }
    return {};
}

// Only the kinds switched off are stored, so an empty set shows all. The marks leave out hidden
// kinds, so switching one on needs a fresh check and not just a redraw.
void TWarningMarks::ShowKind(vorn::WarningKind Kind, bool Shown) {
    if (Shown == KindShown(Kind)) return;
    if (Shown)
        hidden_.remove(static_cast<int>(Kind));
    else
        hidden_.insert(static_cast<int>(Kind));
    CheckNow();
}

void TWarningMarks::CheckNow() {
    pause_.stop();
    std::vector<std::string> lines;
    // From 20001 blocks on, the text is taken as empty, and the marks left from when it was
    // shorter are still cleared below.
    const QStringList text =
        editor_->document()->blockCount() > LongestCheckedProgram ? QStringList() : editor_->Lines();
    lines.reserve(static_cast<std::size_t>(text.size()));
    for (const QString& line : text) {
        std::string bytes = line.toStdString();
        // One byte replaces one byte, so the columns the checker reports still fit the editor's
        // line.
        for (char& c : bytes)
            if (c == '\t') c = ' ';
        lines.push_back(std::move(bytes));
    }
    marks_.clear();
    for (const vorn::ProgramWarning& warning : vorn::CheckProgramLines(lines)) {
        if (!KindShown(warning.kind)) continue;
        const std::string& line = lines[static_cast<std::size_t>(warning.line)];
        TMark mark;
        mark.Block = warning.line;
        // The checker's columns count from 1. In "é := 1" a warning at column 4 with length 2
        // gives Column 2; its end, 5 bytes in, is unit 4, so Length is 2. A length of at least 1
        // keeps an empty stretch visible and within reach of MarkAt.
        mark.Column = UnitsBefore(line, warning.column - 1);
        mark.Length = std::max(1, UnitsBefore(line, warning.column - 1 + warning.length) - mark.Column);
        mark.Kind = warning.kind;
        mark.Text = QString::fromStdString(warning.text) + QStringLiteral(" [") +
                    QString::fromUtf8(vorn::WarningKindName(warning.kind).data(),
                                      static_cast<qsizetype>(vorn::WarningKindName(warning.kind).size())) +
                    QLatin1Char(']');
        if (warning.fixedLine) mark.FixedLine = QString::fromStdString(*warning.fixedLine);
        mark.FixText = QString::fromStdString(warning.fixText);
        marks_.push_back(std::move(mark));
    }
    Underline();
}

// Only the blocks whose underlines changed are drawn again: a new drawing changes no text, so it
// starts no new check.
void TWarningMarks::Underline() {
    TProgramHighlighter::TUnderlines underlines;
    for (const TMark& mark : marks_) underlines[mark.Block].append({mark.Column, mark.Length});
    const TProgramHighlighter::TUnderlines old = highlighter_->Underlines();
    QSet<int> changed;
    // A block counts as changed when its stretches are gone, differ in number or have moved; the
    // loop after this one adds the blocks that had none before.
    for (auto it = old.constBegin(); it != old.constEnd(); ++it) {
        const auto now = underlines.constFind(it.key());
        if (now == underlines.constEnd() || now->size() != it->size()) {
            changed.insert(it.key());
            continue;
        }
        for (qsizetype i = 0; i < it->size(); ++i)
            if ((*now)[i].Column != (*it)[i].Column || (*now)[i].Length != (*it)[i].Length) changed.insert(it.key());
    }
    for (auto it = underlines.constBegin(); it != underlines.constEnd(); ++it)
        if (!old.contains(it.key())) changed.insert(it.key());
    // Must come before the redrawing, since highlightBlock reads the stretches from the
    // highlighter.
    highlighter_->SetUnderlines(std::move(underlines));
    // Redrawing makes the document emit contentsChanged, which would start pause_ and bring on
    // another check.
    const QSignalBlocker quiet(editor_->document());
    for (int block : changed) {
        const QTextBlock found = editor_->document()->findBlockByNumber(block);
        if (found.isValid()) highlighter_->rehighlightBlock(found);
    }
}

// The stretch is half open: Column 4 and Length 2 cover 4 and 5, not 6. Where stretches overlap,
// the first in marks_ wins. The pointer holds only until CheckNow rebuilds marks_.
const TWarningMarks::TMark* TWarningMarks::MarkAt(int Block, int Column) const {
    for (const TMark& mark : marks_)
        if (mark.Block == Block && Column >= mark.Column && Column < mark.Column + mark.Length) return &mark;
    return nullptr;
}

const TWarningMarks::TMark* TWarningMarks::FixableMarkOn(int Block) const {
    for (const TMark& mark : marks_)
        if (mark.Block == Block && mark.FixedLine) return &mark;
    return nullptr;
}

bool TWarningMarks::ApplyFix(int Block) {
    const TMark* mark = FixableMarkOn(Block);
    const QTextBlock block = editor_->document()->findBlockByNumber(Block);
    if (!mark || !block.isValid() || editor_->isReadOnly()) return false;
    const QString fixed = *mark->FixedLine;
    QTextCursor cursor(block);
    // The selection stops before the separator at the block's end, so the next line is not joined
    // to this one.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(fixed);
    // Renews the marks at once and stops the timer that the insertion started. It also rebuilds
    // marks_, so mark must not be used after this call.
    CheckNow();
    return true;
}

bool TWarningMarks::ApplyFixAtCaret() { return ApplyFix(editor_->textCursor().blockNumber()); }

bool TWarningMarks::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != viewport_) return false;
    if (Event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(Event);
        const QTextCursor at = editor_->cursorForPosition(help->pos());
        const TMark* mark = MarkAt(at.blockNumber(), at.positionInBlock());
        // Right after the last character of a stretch still counts as over it.
        if (!mark && at.positionInBlock() > 0) mark = MarkAt(at.blockNumber(), at.positionInBlock() - 1);
        if (!mark) return false;
        QToolTip::showText(help->globalPos(), mark->Text, editor_->viewport());
        return true;
    }
    if (Event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(Event);
        const int block = editor_->cursorForPosition(request->pos()).blockNumber();
        const TMark* mark = FixableMarkOn(block);
        if (!mark) return false;
        QMenu* menu = editor_->createStandardContextMenu(request->pos());
        QAction* fix = new QAction(tr("Quick Fix: %1").arg(mark->FixText), menu);
        fix->setObjectName(QStringLiteral("quickFixAction"));
        // Captures the block number and not the mark: the menu runs its own event loop, in which a
        // waiting check may rebuild marks_. ApplyFix looks the mark up afresh.
        connect(fix, &QAction::triggered, this, [this, block] { ApplyFix(block); });
        // For an empty menu value(0) is null, and insertAction then appends. Once the repair
        // stands first, value(1) is the former first entry, and the separator goes before it.
        menu->insertAction(menu->actions().value(0), fix);
        menu->insertSeparator(menu->actions().value(1));
        menu->exec(request->globalPos());
        // createStandardContextMenu leaves the menu to its caller; fix is the menu's child and
        // goes with it.
        delete menu;
        return true;
    }
    return false;
}
