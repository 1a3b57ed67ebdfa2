#include "program_page/ProgramPage.h"

#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>
#include <exception>

#include "documents/ProgramFile.h"
#include "editor/CodeEditor.h"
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

    connect(editor_, &TCodeEditor::MouseDown, this, [this] { editor_->setFocus(Qt::MouseFocusReason); });
    connect(outputPane_, &TCodeEditor::MouseDown, this, [this] { outputPane_->setFocus(Qt::MouseFocusReason); });
}

QString TProgramPage::ProgramText() const {
    QString text;
    for (const QString& line : editor_->Lines()) text += line + QStringLiteral("\r\n");
    return text;
}

void TProgramPage::ClearEditor() { editor_->ClearToOneLine(); }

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

void TProgramPage::OpenProgram() {
    const auto path = dialogs_.OpenFile(window(), ProgramDialogSettings);
    if (!path) return;
    fileName_ = *path;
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
    editor_->ClearToOneLine();
    codec_.Reset();
    fileName_.clear();
    runTimeLabel_->clear();
}

bool TProgramPage::IsRunning() const { return interpreter_ && interpreter_->Running(); }

void TProgramPage::RunProgram() {
    if (!interpreter_ || interpreter_->Running()) return;
    const std::string text = ProgramText().toStdString();
    emit RunStarted();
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
