// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_page/ProgramPage.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <new>

#include "documents/ProgramFile.h"
#include "editor/BreakpointMarks.h"
#include "editor/CodeEditor.h"
#include "editor/CompletionPopup.h"
#include "editor/FindBar.h"
#include "editor/FunctionHintTip.h"
#include "editor/LineValuesOverlay.h"
#include "editor/VariableHover.h"
#include "editor/WarningMarks.h"
#include "editor/ProgramHighlighter.h"
#include "program_page/EditorActions.h"
#include "interpreter/FailureCauses.h"
#include "interpreter/Interpreter.h"
#include "interpreter/NumberText.h"
#include "platform/DesktopFonts.h"
#include "platform/Dialogs.h"
#include "platform/FileQuestions.h"
#include "platform/PaletteTone.h"
#include "program_page/OutputPaneActions.h"
#include "program_page/RunTimeText.h"

namespace {

// Keeps one calculator program in an editor above an output pane and looks after its file, its
// runs and its debugging marks. Loading and saving pass the lines through codec_, while fileName_
// and the document's modified flag steer what saving asks. RunProgram hands the text to the
// interpreter; syntax errors noted during the run collect in syntaxErrors_, and ShowRunOutcome
// turns them and the program counter into marks in the editor. An interpreter has to be set before
// a run can start, and signals tell the rest of the window about each stage.
const TFileDialogSettings ProgramDialogSettings{QStringLiteral("Calculator Programs|*.kcp"), QStringLiteral("kcp"),
                                                QString()};

// The output pane's part of the page's height, in quarters: one of four.
constexpr int OutputShareUnit = 250;

// Undo keeps this many steps of the program, across Close and runs; Open starts afresh.
constexpr int ProgramUndoSteps = 1000;

// A widget holding Pane and, under it, a find bar named BarName (Bar), which may replace text when
// CanReplace.
QWidget* PaneWithFindBar(TCodeEditor& Pane, bool CanReplace, const QString& BarName, TFindBar*& Bar,
                         QWidget* Parent) {
    // The layout moves Pane into the holder, and its stretch of 1 gives it the spare height while
    // the bar keeps its own. Bar is a reference to the caller's pointer, so the page's member is
    // filled in here, before TEditorActions needs it.
    auto* holder = new QWidget(Parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(&Pane, 1);
    Bar = new TFindBar(Pane, CanReplace, holder);
    Bar->setObjectName(BarName);
    layout->addWidget(Bar);
    return holder;
}

void SetupPane(TCodeEditor* Pane, int GutterWidth) {
    Pane->setFont(DesktopFixedFont());
    Pane->SetGutterWidth(GutterWidth);
    Pane->SetGutterColor(Pane->palette().color(QPalette::Button));
    Pane->SetMaxUndo(10);
}

}  // namespace

TProgramPage::TProgramPage(TDialogs& Dialogs, QWidget* Parent) : QWidget(Parent), dialogs_(Dialogs) {
    setObjectName(QStringLiteral("programPage"));

    editor_ = new TCodeEditor(this);
    editor_->setObjectName(QStringLiteral("editor"));
    SetupPane(editor_, 66);
    editor_->SetLineNumbers(true);
    editor_->SetLeadingZeros(true);
    editor_->SetZeroStart(false);
    editor_->SetWantTabs(true);
    editor_->SetTabIndent(4);
    editor_->SetMaxUndo(ProgramUndoSteps);
    connect(editor_->document(), &QTextDocument::modificationChanged, this, &TProgramPage::ModifiedChanged);
    highlighter_ = new TProgramHighlighter(this);
    highlighter_->setObjectName(QStringLiteral("highlighter"));
    highlighter_->setDocument(editor_->document());

    runTimeLabel_ = new QLabel(this);
    runTimeLabel_->setObjectName(QStringLiteral("runTimeLabel"));
    runTimeLabel_->setTextFormat(Qt::PlainText);  // a file name is never markup
    // 16 pixels, or what a larger desktop font needs.
    runTimeLabel_->setFixedHeight(std::max(16, runTimeLabel_->fontMetrics().height()));
    // Its text, a long file name, never widens the window.
    runTimeLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    outputPane_ = new TCodeEditor(this);
    outputPane_->setObjectName(QStringLiteral("outputPane"));
    SetupPane(outputPane_, 30);
    // Its gutter only shows bookmarks: drawn in the pane's own colour, not as a grey strip.
    outputPane_->SetGutterColor(outputPane_->palette().color(QPalette::Base));
    outputPane_->SetWantTabs(false);
    outputPane_->SetLines(QStringList(14, QString()));

    // The editor with its find bar and the run-time label share the upper part; the splitter
    // resizes the output pane, which has a find bar of its own under it.
    QWidget* upper = PaneWithFindBar(*editor_, true, QStringLiteral("findBar"), findBar_, this);
    upper->layout()->addWidget(runTimeLabel_);
    QWidget* lower = PaneWithFindBar(*outputPane_, false, QStringLiteral("outputFindBar"), outputFindBar_, this);

    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("splitter"));
    splitter_->setHandleWidth(5);
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(upper);
    splitter_->addWidget(lower);
    // The output pane keeps its share of the page as the window grows or shrinks.
    splitter_->setStretchFactor(0, 3);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({3 * OutputShareUnit, OutputShareUnit});
    if (QSplitterHandle* handle = splitter_->handle(1)) handle->setCursor(Qt::SizeVerCursor);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);

    breakpoints_ = new TBreakpointMarks(editor_);
    breakpoints_->setObjectName(QStringLiteral("breakpoints"));
    connect(breakpoints_, &TBreakpointMarks::Changed, this, &TProgramPage::BreakpointsChanged);
    connect(editor_, &TCodeEditor::GutterClicked, this, &TProgramPage::ToggleBreakpoint);
    lineValues_ = new TLineValuesOverlay(editor_);
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        if (liveValues_)
            lineValues_->SetStale(true);
        else
            lineValues_->ClearValues();
        emit ProgramEdited();
    });
    hover_ = new TVariableHover(editor_);
    // After the hover, so that a warning's tooltip comes before a variable's value.
    warnings_ = new TWarningMarks(editor_, highlighter_);

    connect(editor_, &TCodeEditor::MouseDown, this, [this] { editor_->setFocus(Qt::MouseFocusReason); });
    connect(outputPane_, &TCodeEditor::MouseDown, this, [this] { outputPane_->setFocus(Qt::MouseFocusReason); });

    // For assistive technology; the tooltips of the find bars' parts describe them.
    editor_->setAccessibleName(tr("Program"));
    editor_->setAccessibleDescription(tr("The program's lines; F9 runs them"));
    outputPane_->setAccessibleName(tr("Output"));
    outputPane_->setAccessibleDescription(tr("What the program's PRINT lines wrote"));
    runTimeLabel_->setAccessibleName(tr("Run time or program file"));
    runTimeLabel_->setAccessibleDescription(tr("The time of the last run, or the open program's file"));

    completion_ = new TCompletionPopup(*editor_);
    hintTip_ = new TFunctionHintTip(*editor_);
    editActions_ = new TEditorActions(*this, {*editor_, *outputPane_, *findBar_, *outputFindBar_, *completion_, dialogs_});
    connect(editActions_, &TEditorActions::Note, this, &TProgramPage::StatusNote);
    quickFixAction_ = new QAction(tr("&Quick Fix"), this);
    quickFixAction_->setObjectName(QStringLiteral("quickFixAction"));
    quickFixAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Period));
    quickFixAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(quickFixAction_, &QAction::triggered, this, [this] { warnings_->ApplyFixAtCaret(); });
    addAction(quickFixAction_);
    outputActions_ = new TOutputPaneActions(*outputPane_, this);
    connect(this, &TProgramPage::RunStarting, outputActions_, &TOutputPaneActions::RunStarting);
    connect(editActions_, &TEditorActions::ZoomChanged, this, &TProgramPage::ZoomChanged);
    connect(editor_, &TCodeEditor::CaretStateChanged, this, [this] {
        emit CaretMoved(editor_->textCursor().blockNumber() + 1, editor_->CaretColumn() + 1, editor_->InsertMode());
    });
}

TProgramPage::~TProgramPage() { disconnect(editor_, nullptr, this, nullptr); }

QList<QAction*> TProgramPage::EditActions() const {
    QList<QAction*> actions = editActions_->Actions();
    // Beside the other commands that change the text at the caret.
    qsizetype at = actions.size();
    for (qsizetype i = 0; i < actions.size(); ++i)
        if (actions[i]->objectName() == QLatin1String("completeAction")) at = i + 1;
    actions.insert(at, quickFixAction_);
    return actions;
}

void TProgramPage::SetVariableNames(const QStringList& Names) { completion_->SetVariables(Names); }

int TProgramPage::Zoom() const { return editActions_->Zoom(); }

void TProgramPage::SetZoom(int Level) { editActions_->SetZoom(Level); }

// The last line gets its CR LF too: lines A and B give "A\r\nB\r\n", and a single empty line gives
// "\r\n".
QString TProgramPage::ProgramText() const {
    QString text;
    for (const QString& line : editor_->Lines()) text += line + QStringLiteral("\r\n");
    return text;
}

QString TProgramPage::ProgramTextAsHeld() const {
    // An empty pane that holds no line at all gives no line, as ProgramText does.
    return editor_->document()->isEmpty() && editor_->Lines().isEmpty() ? QString() : editor_->document()->toRawText();
}

// Loading a whole text reports no change of the modified state: it is reported here.
void TProgramPage::ClearEditor() {
    // Only the breakpoints and the text go; fileName_ and codec_ stay, unlike in CloseProgram.
    breakpoints_->Clear();
    editor_->ClearToOneLine();
    emit ModifiedChanged(IsModified());
}

void TProgramPage::InsertOutput(const QString& Text) {
    // The pane shows line breaks as its own; CR LF becomes one break.
    QString text = Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // textCursor returns a copy, so the caret moves past the new text for certain only once the
    // cursor is set back. The signal then passes on the text as it came, with its CR LF.
    QTextCursor cursor = outputPane_->textCursor();
    cursor.insertText(text);
    outputPane_->setTextCursor(cursor);
    emit OutputInserted(Text);
}

void TProgramPage::WriteProgramFile(const QString& Path) {
    // The qualifier is needed: inside the class the plain name means this member. Exceptions from
    // encoding or writing go through to the save methods, which show them.
    vorn::WriteProgramFile(Path.toStdString(), codec_.Encode(editor_->Lines()));
}

bool TProgramPage::IsModified() const { return editor_->document()->isModified(); }

void TProgramPage::FocusEditor() { editor_->setFocus(Qt::OtherFocusReason); }

void TProgramPage::ShowProgram(const QStringList& Lines, const QString& FileName, bool FreshHistory) {
    // The old run's marks, paused line and values belong to the program they were made for.
    editor_->ClearErrorMarks();
    ShowPausedLine(-1);
    ClearLineValues();
    syntaxCauses_.clear();
    if (FreshHistory)
        editor_->SetLines(Lines);
    else
        editor_->ReplaceLines(Lines);
    editor_->document()->setModified(false);
    fileName_ = FileName;
    emit ModifiedChanged(IsModified());
    emit DocumentReplaced();
}

void TProgramPage::NewProgram() {
    if (!OfferToSave()) return;
    breakpoints_->Clear();
    ShowProgram({QString()}, QString(), true);
    codec_.Reset();
    runTimeLabel_->clear();
}

void TProgramPage::OpenProgram() {
    if (!OfferToSave()) return;
    const auto path = ChooseFileToRead(dialogs_, window(), ProgramDialogSettings, fileName_);
    if (!path) return;
    OpenProgramFile(*path);
}

void TProgramPage::OpenProgramFile(const QString& Path) {
    // Read into a codec of its own: a file that cannot be read leaves the page as it was, its file,
    // its text and its modified state.
    TProgramTextCodec codec;
    QStringList lines;
    try {
        lines = codec.Decode(vorn::ReadProgramFile(Path.toStdString()));
    } catch (const std::exception& Error) {
        dialogs_.ShowError(window(), QString::fromStdString(Error.what()));
        return;
    }
    codec_ = codec;
    breakpoints_->Clear();
    // A fresh history: Undo never brings another file's text into this one.
    ShowProgram(lines, Path, true);
    runTimeLabel_->setText(fileName_);
    emit FileNamed(fileName_);
}

TProgramPage::TSaved TProgramPage::SaveProgramAsFile() {
    const auto path = ChooseFileToWrite(dialogs_, window(), ProgramDialogSettings, fileName_);
    if (!path) return TSaved::Cancelled;
    try {
        WriteProgramFile(*path);
    } catch (const std::exception& Error) {
        dialogs_.ShowError(window(), QString::fromStdString(Error.what()));
        return TSaved::Failed;
    }
    // The program goes by the new name only once it is written there.
    fileName_ = *path;
    editor_->document()->setModified(false);
    runTimeLabel_->setText(fileName_);
    emit FileNamed(fileName_);
    return TSaved::Saved;
}

TProgramPage::TSaved TProgramPage::SaveProgramFile() {
    // A program that has no file yet takes its name from the Save As dialog, and that path's
    // result is returned unchanged.
    if (fileName_.isEmpty()) return SaveProgramAsFile();
    try {
        WriteProgramFile(fileName_);
    } catch (const std::exception& Error) {
        dialogs_.ShowError(window(), QString::fromStdString(Error.what()));
        return TSaved::Failed;
    }
    editor_->document()->setModified(false);
    return TSaved::Saved;
}

// The result can be dropped here, since a failure has already been shown; OfferToSave and
// CloseProgram use the inner methods because they must know it.
void TProgramPage::SaveProgramAs() { SaveProgramAsFile(); }

void TProgramPage::SaveProgram() { SaveProgramFile(); }

bool TProgramPage::OfferToSave() {
    if (!IsModified()) return true;
    const QString name = fileName_.isEmpty() ? tr("Untitled") : FileNamePart(fileName_);
    switch (dialogs_.AskToSaveChanges(window(), tr("Save changes to the program %1?").arg(name))) {
    case TDialogs::TChoice::Yes:
        return SaveProgramFile() == TSaved::Saved;
    case TDialogs::TChoice::No:
        return true;
    case TDialogs::TChoice::Cancel:
        break;
    }
    return false;
}

void TProgramPage::CloseProgram() {
    // Asked only about unsaved work; a program that was to be saved but was not (Save As
    // cancelled, or writing failed) stays.
    if (!OfferToSave()) return;
    // Emptied as one step of the editor's undo: Ctrl+Z right after brings the text back, as an
    // untitled program, so a Save never writes it into the closed file.
    breakpoints_->Clear();
    ShowProgram({QString()}, QString(), false);
    codec_.Reset();
    runTimeLabel_->clear();
}

void TProgramPage::UndoEdit() { editor_->UndoStep(); }

void TProgramPage::RedoEdit() { editor_->RedoStep(); }

bool TProgramPage::IsRunning() const { return interpreter_ && interpreter_->Running(); }

void TProgramPage::NoteSyntaxError(const vorn::Exception& Error, const vorn::TkwCalc& Calc) {
    if (!IsRunning()) return;
    // The engine reports while the line now running runs; a line's mark shows its last error.
    const int line = static_cast<int>(interpreter_->CurrentLine());
    std::string_view lineText;
    if (line >= 0 && static_cast<std::size_t>(line) < interpreter_->ProgramLines.size())
        lineText = interpreter_->ProgramLines[static_cast<std::size_t>(line)];
    const std::string cause = vorn::SyntaxErrorCause(Error, Calc.Expression(), lineText, Calc);
    syntaxCauses_.insert(line, QStringLiteral("Syntax Error: ") + QString::fromStdString(cause));
}

void TProgramPage::RunProgram() {
    if (!interpreter_ || interpreter_->Running()) return;
    const std::string text = ProgramText().toStdString();
    emit RunStarting();
    editor_->ClearErrorMarks();
    emit RunStarted();
    stopwatch_.Start();
    // A statement's failure is the run's status; a failure of the run itself (no memory for the
    // program's lines) goes to the error box instead of ending the window.
    try {
        emit RunOutcome(ShowRunOutcome(interpreter_->RunProgram(text)));
    } catch (const std::bad_alloc&) {
        dialogs_.ShowError(this, tr("Out of memory"));
    } catch (const std::exception& Error) {
        dialogs_.ShowError(this, QString::fromStdString(Error.what()));
    }
    stopwatch_.Stop();
    const long double seconds = stopwatch_.ElapsedSeconds();
    runTimeLabel_->setText(tr("Seconds: ") + RunTimeText(seconds, vorn::UserDecimalSeparator()));
    emit RunFinished();
}

// The failing statement's message with why it failed, for the failing line's mark.
QString TProgramPage::WithCause(const QString& Message) const {
    const vorn::FailureCause& cause = interpreter_->CauseOfFailure();
    if (cause.noRecordShown) return Message + tr(": no record is shown (press F2 on a row of the Database page)");
    if (cause.text.empty()) return Message;
    return Message + QStringLiteral(": ") + QString::fromStdString(cause.text);
}

QString TProgramPage::ShowRunOutcome(const vorn::RunOutcome& Outcome) {
    // A refused run (one was going on) cannot come here: a Run is refused before.
    const bool ranToItsEnd = !Outcome.Failed();
    const int lineCount = editor_->document()->blockCount();
    for (const vorn::SyntaxErrorMet& error : Outcome.syntaxErrors)
        if (error.line >= 0 && error.line < lineCount)
            editor_->MarkError(error.line, syntaxCauses_.value(error.line, QStringLiteral("Syntax Error: ") +
                                                                              QString::fromStdString(error.message)));
    QString shown = QString::fromStdString(Outcome.Status());
    if (ranToItsEnd && !Outcome.syntaxErrors.empty())
        shown = tr("ready (syntax error in line %1)").arg(Outcome.syntaxErrors.front().line + 1);
    // The failing statement, or the one a Stop ended the run after.
    int endedAt = -1;
    if (!ranToItsEnd || Outcome.stopped) endedAt = std::max(0, Outcome.line);
    runWasStopped_ = ranToItsEnd && Outcome.stopped;
    if (endedAt >= 0 && endedAt < lineCount) {
        editor_->MarkError(endedAt, ranToItsEnd ? tr("stopped") : WithCause(shown));
        editor_->GoToLine(endedAt);
    } else {
        endedAt = -1;
    }
    emit RunEndedAt(endedAt);
    return shown;
}

void TProgramPage::PauseRunClock(bool Paused) {
    if (Paused)
        stopwatch_.Pause();
    else
        stopwatch_.Resume();
}

void TProgramPage::StopProgram() {
    if (interpreter_) interpreter_->Stop1Click();
}

void TProgramPage::ToggleBreakpoint(int Line) { breakpoints_->Toggle(Line); }

void TProgramPage::ToggleBreakpointAtCaret() { breakpoints_->Toggle(CaretLine()); }

QList<int> TProgramPage::BreakpointLines() const { return breakpoints_->Lines(); }

// Counted from 0, while CaretMoved counts from 1: a caret in the first line is 0 here and 1 there.
int TProgramPage::CaretLine() const { return editor_->textCursor().blockNumber(); }

void TProgramPage::ShowPausedLine(int Line) {
    pausedLine_ = Line;
    QList<QTextEdit::ExtraSelection> marks;
    const QTextBlock block = editor_->document()->findBlockByNumber(Line);
    if (Line >= 0 && block.isValid()) {
        QTextEdit::ExtraSelection paused;
        paused.cursor = QTextCursor(block);
        paused.format.setBackground(ForPalette(editor_->palette(), QColor(255, 236, 140), QColor(96, 80, 16)));
        paused.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(paused);
        // Kept in view without moving the caret, which Run to Cursor reads.
        QScrollBar* bar = editor_->verticalScrollBar();
        const int first = bar->value();
        const int shown = std::max(1, bar->pageStep());
        if (Line < first || Line >= first + shown) bar->setValue(std::max(0, Line - shown / 2));
    }
    editor_->setExtraSelections(marks);
}

void TProgramPage::SetValuesBesideLines(bool On) {
    valuesBesideLines_ = On;
    lineValues_->setVisible(valuesBesideLines_ || liveValues_);
}

void TProgramPage::SetLiveValues(bool On) {
    liveValues_ = On;
    if (!On) lineValues_->ClearValues();
    lineValues_->setVisible(valuesBesideLines_ || liveValues_);
}

bool TProgramPage::LineValuesStale() const { return lineValues_->IsStale(); }

QString TProgramPage::LineNote(int Line) const { return lineValues_->Note(Line); }

QHash<int, QString> TProgramPage::ShowLiveResults(QHash<int, QString> Values,
                                                  const QList<std::pair<int, QString>>& Notes, bool KeepRunMarks) {
    QHash<int, QString> shownBefore = lineValues_->ReplaceValues(std::move(Values));
    const int lineCount = editor_->document()->blockCount();
    if (!KeepRunMarks) editor_->ClearErrorMarks();
    for (const auto& [line, note] : Notes) {
        lineValues_->SetNote(line, note);
        if (!KeepRunMarks && line >= 0 && line < lineCount) editor_->MarkError(line, note);
    }
    return shownBefore;
}

void TProgramPage::SetLineValue(int Line, const QString& Value) { lineValues_->SetValue(Line, Value); }

QString TProgramPage::LineValue(int Line) const { return lineValues_->Value(Line); }

void TProgramPage::ClearLineValues() { lineValues_->ClearValues(); }

void TProgramPage::SetHoverText(std::function<QString(const QString& Word)> Provider) {
    hover_->SetProvider(std::move(Provider));
}
