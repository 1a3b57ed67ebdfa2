#include "program_page/ProgramPage.h"

#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "documents/ProgramFile.h"
#include "editor/BreakpointMarks.h"
#include "editor/CodeEditor.h"
#include "editor/LineValuesOverlay.h"
#include "editor/VariableHover.h"
#include "editor/ProgramHighlighter.h"
#include "interpreter/Interpreter.h"
#include "platform/Dialogs.h"

namespace {

const TFileDialogSettings ProgramDialogSettings{QStringLiteral("Calculator Programs|*.kcp"), QStringLiteral("kcp"),
                                                QString()};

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

    // The editor and its label share the upper part; the splitter resizes the output pane.
    auto* upper = new QWidget(this);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(0);
    upperLayout->addWidget(editor_, 1);
    upperLayout->addWidget(runTimeLabel_);

    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("splitter"));
    splitter_->setHandleWidth(5);
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(upper);
    splitter_->addWidget(outputPane_);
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
}

QString TProgramPage::ProgramText() const {
    QString text;
    for (const QString& line : editor_->Lines()) text += line + QStringLiteral("\r\n");
    return text;
}

void TProgramPage::ClearEditor() {
    breakpoints_->Clear();
    editor_->ClearToOneLine();
}

void TProgramPage::InsertOutput(const QString& Text) {
    // The pane shows line breaks as its own; CR LF becomes one break.
    QString text = Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCursor cursor = outputPane_->textCursor();
    cursor.insertText(text);
    outputPane_->setTextCursor(cursor);
}

void TProgramPage::WriteProgramFile(const QString& Path) {
    vorn::WriteProgramFile(Path.toStdString(), codec_.Encode(editor_->Lines()));
}

void TProgramPage::OpenProgram() {
    const auto path = dialogs_.OpenFile(window(), ProgramDialogSettings);
    if (!path) return;
    fileName_ = *path;
    breakpoints_->Clear();
    try {
        editor_->SetLines(codec_.Decode(vorn::ReadProgramFile(fileName_.toStdString())));
    } catch (const std::exception& Error) {
        dialogs_.ShowError(window(), QString::fromStdString(Error.what()));
        return;
    }
    runTimeLabel_->setText(fileName_);
}

void TProgramPage::SaveProgramAs() {
    const auto path = dialogs_.SaveFile(window(), ProgramDialogSettings);
    if (!path) return;
    fileName_ = *path;
    try {
        WriteProgramFile(fileName_);
    } catch (const std::exception& Error) {
        dialogs_.ShowError(window(), QString::fromStdString(Error.what()));
        return;
    }
    runTimeLabel_->setText(fileName_);
}

void TProgramPage::SaveProgram() {
    if (fileName_.isEmpty()) {
        SaveProgramAs();
        return;
    }
    try {
        WriteProgramFile(fileName_);
    } catch (const std::exception& Error) {
        dialogs_.ShowError(window(), QString::fromStdString(Error.what()));
    }
}

void TProgramPage::CloseProgram() {
    const qsizetype slash = fileName_.lastIndexOf(QLatin1Char('/'));
    if (dialogs_.Confirm(window(), QStringLiteral("Save ") + fileName_.mid(slash + 1) + QStringLiteral(" ?")))
        SaveProgram();
    breakpoints_->Clear();
    editor_->ClearToOneLine();
    codec_.Reset();
    fileName_.clear();
    runTimeLabel_->clear();
}

bool TProgramPage::IsRunning() const { return interpreter_ && interpreter_->Running(); }

void TProgramPage::RunProgram() {
    if (!interpreter_ || interpreter_->Running()) return;
    const std::string text = ProgramText().toStdString();
    emit RunStarting();
    stopwatch_.Start();
    std::string outcome = interpreter_->RunProgram(text);
    if (outcome.empty()) outcome = "ready";
    emit RunOutcome(QString::fromStdString(outcome));
    stopwatch_.Stop();
    runTimeLabel_->setText(QStringLiteral("Seconds: ") +
                           QString::fromStdString(interpreter_->FormatNumber(stopwatch_.ElapsedSeconds())));
    emit RunFinished();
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
