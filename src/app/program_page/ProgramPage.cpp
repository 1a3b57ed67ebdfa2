// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_page/ProgramPage.h"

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
#include "editor/ProgramHighlighter.h"
#include "program_page/EditorActions.h"
#include "interpreter/Interpreter.h"
#include "interpreter/NumberText.h"
#include "platform/Dialogs.h"
#include "program_page/RunTimeText.h"

namespace {

const TFileDialogSettings ProgramDialogSettings{QStringLiteral("Calculator Programs|*.kcp"), QStringLiteral("kcp"),
                                                QString()};

// Undo keeps this many steps of the program, across Open, Close and runs.
constexpr int ProgramUndoSteps = 1000;

QString FileNamePart(const QString& Path) { return Path.mid(Path.lastIndexOf(QLatin1Char('/')) + 1); }

// A widget holding Pane and, under it, a find bar named BarName (Bar), which may replace text when
// CanReplace.
QWidget* PaneWithFindBar(TCodeEditor& Pane, bool CanReplace, const QString& BarName, TFindBar*& Bar,
                         QWidget* Parent) {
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
    QFont courier(QStringLiteral("Courier New"));
    courier.setPixelSize(17);
    courier.setStyleHint(QFont::Monospace);
    Pane->setFont(courier);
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
    runTimeLabel_->setFixedHeight(16);
    // Its text never widens the window (the Wine face reports a very wide average character).
    runTimeLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    outputPane_ = new TCodeEditor(this);
    outputPane_->setObjectName(QStringLiteral("outputPane"));
    SetupPane(outputPane_, 30);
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
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    splitter_->setSizes({1000, 104});
    if (QSplitterHandle* handle = splitter_->handle(1)) handle->setCursor(Qt::SizeVerCursor);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);

    breakpoints_ = new TBreakpointMarks(editor_);
    breakpoints_->setObjectName(QStringLiteral("breakpoints"));
    connect(breakpoints_, &TBreakpointMarks::Changed, this, &TProgramPage::BreakpointsChanged);
    connect(editor_, &TCodeEditor::GutterClicked, this, &TProgramPage::ToggleBreakpoint);
    lineValues_ = new TLineValuesOverlay(editor_);
    connect(editor_, &QPlainTextEdit::textChanged, lineValues_, &TLineValuesOverlay::ClearValues);
    hover_ = new TVariableHover(editor_);

    connect(editor_, &TCodeEditor::MouseDown, this, [this] { editor_->setFocus(Qt::MouseFocusReason); });
    connect(outputPane_, &TCodeEditor::MouseDown, this, [this] { outputPane_->setFocus(Qt::MouseFocusReason); });

    completion_ = new TCompletionPopup(*editor_);
    hintTip_ = new TFunctionHintTip(*editor_);
    editActions_ = new TEditorActions(*this, {*editor_, *outputPane_, *findBar_, *outputFindBar_, *completion_, dialogs_});
    connect(editActions_, &TEditorActions::ZoomChanged, this, &TProgramPage::ZoomChanged);
    connect(editor_, &TCodeEditor::CaretStateChanged, this, [this] {
        emit CaretMoved(editor_->textCursor().blockNumber() + 1, editor_->CaretColumn() + 1, editor_->InsertMode());
    });
}

QList<QAction*> TProgramPage::EditActions() const { return editActions_->Actions(); }

void TProgramPage::SetVariableNames(const QStringList& Names) { completion_->SetVariables(Names); }

int TProgramPage::Zoom() const { return editActions_->Zoom(); }

void TProgramPage::SetZoom(int Level) { editActions_->SetZoom(Level); }

QString TProgramPage::ProgramText() const {
    QString text;
    for (const QString& line : editor_->Lines()) text += line + QStringLiteral("\r\n");
    return text;
}

// Loading a whole text reports no change of the modified state: it is reported here.
void TProgramPage::ClearEditor() {
    breakpoints_->Clear();
    editor_->ClearToOneLine();
    emit ModifiedChanged(IsModified());
}

void TProgramPage::InsertOutput(const QString& Text) {
    // The pane shows line breaks as its own; CR LF becomes one break.
    QString text = Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCursor cursor = outputPane_->textCursor();
    cursor.insertText(text);
    outputPane_->setTextCursor(cursor);
    emit OutputInserted(Text);
}

void TProgramPage::WriteProgramFile(const QString& Path) {
    vorn::WriteProgramFile(Path.toStdString(), codec_.Encode(editor_->Lines()));
}

bool TProgramPage::IsModified() const { return editor_->document()->isModified(); }

void TProgramPage::FocusEditor() { editor_->setFocus(Qt::OtherFocusReason); }

void TProgramPage::ShowProgram(const QStringList& Lines, const QString& FileName) {
    editor_->ReplaceLines(Lines);
    editor_->document()->setModified(false);
    fileName_ = FileName;
    emit ModifiedChanged(IsModified());
}

void TProgramPage::OpenProgram() {
    const auto path = dialogs_.OpenFile(window(), ProgramDialogSettings);
    if (!path) return;
    OpenProgramFile(*path);
}

void TProgramPage::OpenProgramFile(const QString& Path) {
    QStringList lines;
    try {
        lines = codec_.Decode(vorn::ReadProgramFile(Path.toStdString()));
    } catch (const std::exception& Error) {
        fileName_ = Path;
        dialogs_.ShowError(window(), QString::fromStdString(Error.what()));
        return;
    }
    breakpoints_->Clear();
    ShowProgram(lines, Path);
    runTimeLabel_->setText(fileName_);
    emit FileNamed(fileName_);
}

TProgramPage::TSaved TProgramPage::SaveProgramAsFile() {
    const auto path = dialogs_.SaveFile(window(), ProgramDialogSettings);
    if (!path) return TSaved::Cancelled;
    fileName_ = *path;
    try {
        WriteProgramFile(fileName_);
    } catch (const std::exception& Error) {
        dialogs_.ShowError(window(), QString::fromStdString(Error.what()));
        return TSaved::Failed;
    }
    editor_->document()->setModified(false);
    runTimeLabel_->setText(fileName_);
    emit FileNamed(fileName_);
    return TSaved::Saved;
}

TProgramPage::TSaved TProgramPage::SaveProgramFile() {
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

void TProgramPage::SaveProgramAs() { SaveProgramAsFile(); }

void TProgramPage::SaveProgram() { SaveProgramFile(); }

bool TProgramPage::OfferToSave() {
    if (!IsModified()) return true;
    const QString name = fileName_.isEmpty() ? tr("Untitled") : FileNamePart(fileName_);
    switch (dialogs_.AskToSaveChanges(window(), tr("Save changes to %1?").arg(name))) {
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
    const TDialogs::TChoice answer =
        dialogs_.ConfirmOrCancel(window(), tr("Save %1 ?").arg(FileNamePart(fileName_)));
    if (answer == TDialogs::TChoice::Cancel) return;
    // A program that was to be saved but was not (Save As cancelled, or writing failed) stays.
    if (answer == TDialogs::TChoice::Yes && SaveProgramFile() != TSaved::Saved) return;
    // Emptied as one step of the editor's undo: Ctrl+Z right after brings the program back.
    breakpoints_->Clear();
    ShowProgram({QString()}, QString());
    codec_.Reset();
    runTimeLabel_->clear();
}

bool TProgramPage::IsRunning() const { return interpreter_ && interpreter_->Running(); }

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
    runTimeLabel_->setText(tr("Seconds: ") + RunTimeText(stopwatch_.ElapsedSeconds(), vorn::UserDecimalSeparator()));
    emit RunFinished();
}

QString TProgramPage::ShowRunOutcome(const vorn::RunOutcome& Outcome) {
    // A refused run (one was going on) cannot come here: a Run is refused before.
    const bool ranToItsEnd = !Outcome.Failed();
    const int lineCount = editor_->document()->blockCount();
    for (const vorn::SyntaxErrorMet& error : Outcome.syntaxErrors)
        if (error.line >= 0 && error.line < lineCount) editor_->MarkError(error.line, QString::fromStdString(error.message));
    QString shown = ranToItsEnd && Outcome.noLines ? QStringLiteral("Ready")
                    : ranToItsEnd                  ? QStringLiteral("ready")
                                                   : QString::fromStdString(Outcome.message);
    if (ranToItsEnd && !Outcome.syntaxErrors.empty())
        shown = QStringLiteral("ready (syntax error in line %1)").arg(Outcome.syntaxErrors.front().line + 1);
    // The failing statement, or the one a Stop ended the run after.
    int endedAt = -1;
    if (!ranToItsEnd || Outcome.stopped) endedAt = std::max(0, Outcome.line);
    if (endedAt >= 0 && endedAt < lineCount) {
        editor_->MarkError(endedAt, ranToItsEnd ? QStringLiteral("stopped") : shown);
        editor_->GoToLine(endedAt);
    } else {
        endedAt = -1;
    }
    emit RunEndedAt(endedAt);
    return shown;
}

void TProgramPage::StopProgram() {
    if (interpreter_) interpreter_->Stop1Click();
}

void TProgramPage::ToggleBreakpoint(int Line) { breakpoints_->Toggle(Line); }

void TProgramPage::ToggleBreakpointAtCaret() { breakpoints_->Toggle(CaretLine()); }

QList<int> TProgramPage::BreakpointLines() const { return breakpoints_->Lines(); }

int TProgramPage::CaretLine() const { return editor_->textCursor().blockNumber(); }

void TProgramPage::ShowPausedLine(int Line) {
    pausedLine_ = Line;
    QList<QTextEdit::ExtraSelection> marks;
    const QTextBlock block = editor_->document()->findBlockByNumber(Line);
    if (Line >= 0 && block.isValid()) {
        QTextEdit::ExtraSelection paused;
        paused.cursor = QTextCursor(block);
        paused.format.setBackground(QColor(255, 236, 140));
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

void TProgramPage::SetValuesBesideLines(bool On) { lineValues_->setVisible(On); }

void TProgramPage::SetLineValue(int Line, const QString& Value) { lineValues_->SetValue(Line, Value); }

QString TProgramPage::LineValue(int Line) const { return lineValues_->Value(Line); }

void TProgramPage::ClearLineValues() { lineValues_->ClearValues(); }

void TProgramPage::SetHoverText(std::function<QString(const QString& Word)> Provider) {
    hover_->SetProvider(std::move(Provider));
}
