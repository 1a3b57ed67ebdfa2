// The Program page: the editor, the run-time label, the splitter, the output pane and the
// program file commands.
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include "CalculatorU.h"
#include "documents/ProgramFile.h"
#include "mwCustomEdit.h"
#include "mwGeneralSyn.h"

namespace {

// Shared by Open2Click and SaveAs2Click, so both offer the same file type.
const TFileDialogSettings ProgramDialogSettings{QStringLiteral("Calculator Programs|*.kcp"), QStringLiteral("kcp"),
                                                QString()};

// Gives the editor and the output pane the same look; only the gutter width differs. The font size
// is in pixels, so it does not follow the screen's DPI.
void SetupPane(TmwCustomEdit* Pane, int GutterWidth) {
    QFont courier(QStringLiteral("Courier New"));
    courier.setPixelSize(17);
    courier.setStyleHint(QFont::Monospace);
    Pane->setFont(courier);
    Pane->SetGutterWidth(GutterWidth);
    Pane->SetGutterColor(Pane->palette().color(QPalette::Button));
    Pane->SetMaxUndo(10);
}

}  // namespace

// Builds the page from the inside out: both panes first, then the splitter that holds them. The
// panes start as children of programtab and get new parents when the layout and the splitter take
// them in.
void TVornF::CreateProgramPage() {
    editor = new TmwCustomEdit(programtab);
    editor->setObjectName(QStringLiteral("editor"));
    SetupPane(editor, 66);
    editor->SetLineNumbers(true);
    editor->SetLeadingZeros(true);
    editor->SetZeroStart(false);
    editor->SetWantTabs(true);
    editor->SetTabIndent(4);
    mwGeneralSyn1 = new TmwGeneralSyn(this);
    mwGeneralSyn1->setObjectName(QStringLiteral("mwGeneralSyn1"));
    mwGeneralSyn1->setDocument(editor->document());

    lblprog = new QLabel(programtab);
    lblprog->setObjectName(QStringLiteral("lblprog"));
    lblprog->setTextFormat(Qt::PlainText);  // a file name is never markup
    lblprog->setFixedHeight(16);
    // Its text never widens the window (the Wine face reports a very wide average character).
    lblprog->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    logger = new TmwCustomEdit(programtab);
    logger->setObjectName(QStringLiteral("logger"));
    SetupPane(logger, 30);
    logger->SetWantTabs(false);
    logger->SetLines(QStringList(14, QString()));

    // The editor and its label share the upper part; the splitter resizes the output pane.
    auto* upper = new QWidget(programtab);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(0);
    upperLayout->addWidget(editor, 1);
    upperLayout->addWidget(lblprog);

    Splitter1 = new QSplitter(Qt::Vertical, programtab);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(5);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(upper);
    Splitter1->addWidget(logger);
    // Extra height goes to the upper part when the window grows; the output pane keeps its own.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    // These act as proportions: the splitter shares out the height it really has and does not grow
    // to 1104 pixels.
    Splitter1->setSizes({1000, 104});
    // Handle 1 lies between the two parts; handle 0 exists too, but Qt keeps it hidden.
    if (QSplitterHandle* handle = Splitter1->handle(1)) handle->setCursor(Qt::SizeVerCursor);

    auto* layout = new QVBoxLayout(programtab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter1);

    connect(editor, &TmwCustomEdit::MouseDown, this, &TVornF::editorMouseDown);
    connect(logger, &TmwCustomEdit::MouseDown, this, &TVornF::loggerMouseDown);
}

void TVornF::editorMouseDown() { editor->setFocus(Qt::MouseFocusReason); }

void TVornF::loggerMouseDown() { logger->setFocus(Qt::MouseFocusReason); }

// Run2Click hands this text to the interpreter. The lines "a" and "b" give "a\r\nb\r\n", so the
// last line is ended too, and an empty line still adds its CR LF.
QString TVornF::EditorText() const {
    QString text;
    for (const QString& line : editor->Lines()) text += line + QStringLiteral("\r\n");
    return text;
}

void TVornF::InsertIntoLogger(const QString& Text) {
    // The pane shows line breaks as its own; CR LF becomes one break.
    QString text = Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // textCursor returns a copy, so the insertion moves only that copy. Setting it back moves the
    // pane's own caret, and the next output then follows on from this one.
    QTextCursor cursor = logger->textCursor();
    cursor.insertText(text);
    logger->setTextCursor(cursor);
}

// Failures are not caught here: each caller shows them in its error box. The vorn:: prefix selects
// the free function; without it the method's own name would be found.
void TVornF::WriteProgramFile(const QString& Path) {
    vorn::WriteProgramFile(Path.toStdString(), programCodec_.Encode(editor->Lines()));
}

void TVornF::Open2Click() {
    const auto path = Dialogs().OpenFile(this, ProgramDialogSettings);
    if (!path) return;
    ProgramFileName = *path;
    try {
        // Reading and decoding finish before SetLines is called, so if either throws, the editor
        // keeps its text.
        editor->SetLines(programCodec_.Decode(vorn::ReadProgramFile(ProgramFileName.toStdString())));
    } catch (const std::exception& Error) {
        Dialogs().ShowError(this, QString::fromStdString(Error.what()));
        return;
    }
    lblprog->setText(ProgramFileName);
}

void TVornF::SaveAs2Click() {
    const auto path = Dialogs().SaveFile(this, ProgramDialogSettings);
    if (!path) return;
    ProgramFileName = *path;
    try {
        WriteProgramFile(ProgramFileName);
    } catch (const std::exception& Error) {
        Dialogs().ShowError(this, QString::fromStdString(Error.what()));
        return;
    }
    // Reached only after a successful write, so the label never announces a file that could not be
    // written.
    lblprog->setText(ProgramFileName);
}

// A program without a name goes through the Save As dialog, where the user can still cancel.
// Saving under a known name leaves the label alone, so a run time shown there stays.
void TVornF::Save2Click() {
    if (ProgramFileName.isEmpty()) {
        SaveAs2Click();
        return;
    }
    try {
        WriteProgramFile(ProgramFileName);
    } catch (const std::exception& Error) {
        Dialogs().ShowError(this, QString::fromStdString(Error.what()));
    }
}

void TVornF::Close2Click() {
    // For "/tmp/sum.kcp" the last slash is at 4 and the question names "sum.kcp". Without a slash
    // the index is -1, and mid(0) keeps the whole name.
    const qsizetype slash = ProgramFileName.lastIndexOf(QLatin1Char('/'));
    if (Dialogs().Confirm(this, QStringLiteral("Save ") + ProgramFileName.mid(slash + 1) + QStringLiteral(" ?")))
        Save2Click();
    editor->ClearToOneLine();
    // Must come after the save above, which still encodes the text with the codec's current state.
    programCodec_.Reset();
    ProgramFileName.clear();
    lblprog->clear();
}
