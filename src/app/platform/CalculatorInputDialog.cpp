// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CalculatorInputDialog.h"

#include <QDialogButtonBox>
#include <QKeySequence>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Asks for one line of text in a modal box that closes on OK only when the refusal check, if one
// is set, returns an empty reason. A refused text stays in the box with the reason below it until
// the user edits it. Answer() depends on the dialog's result, so it is read after the box has
// closed. This constant is both the text the box opens with and the answer when it is left without
// OK.
const QString CancelledAnswer = QStringLiteral("1");
}

TCalculatorInputDialog::TCalculatorInputDialog(const QString& Prompt, QWidget* Parent) : QDialog(Parent) {
    setWindowTitle(tr("Calculator Input"));
    setModal(true);
    PromptLabel = new QLabel(this);
    PromptLabel->setTextFormat(Qt::PlainText);  // the prompt is the program's text, never markup
    PromptLabel->setText(Prompt);
    Edit = new QLineEdit(CancelledAnswer, this);
    Edit->setMaxLength(255);
    Edit->selectAll();
    PromptLabel->setBuddy(Edit);
    ReasonLabel = new QLabel(this);
    ReasonLabel->setObjectName(QStringLiteral("inputReason"));
    ReasonLabel->setTextFormat(Qt::PlainText);
    ReasonLabel->setWordWrap(true);
    ReasonLabel->setStyleSheet(QStringLiteral("color: #b00000"));
    ReasonLabel->hide();
    // textEdited comes only from the user's own edits, not from setText(), so typing clears the
    // old reason.
    connect(Edit, &QLineEdit::textEdited, ReasonLabel, &QLabel::hide);
    auto* buttons = new QDialogButtonBox(this);
    OKButton = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    CancelButton = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    // Program > Stop's key reaches the box too, since the window takes none while it is open.
    StopButton = buttons->addButton(tr("Stop"), QDialogButtonBox::RejectRole);
    StopButton->setObjectName(QStringLiteral("inputStopButton"));
    StopButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    // Without auto-default on Stop and Cancel, Enter goes to OK even when one of them has the
    // focus.
    StopButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);
    OKButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TCalculatorInputDialog::accept);
    // Cancel and Stop both have the reject role, so both end here with the same result.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PromptLabel);
    layout->addWidget(Edit);
    layout->addWidget(ReasonLabel);
    layout->addWidget(buttons);
    setMinimumWidth(300);
}

QString TCalculatorInputDialog::Answer() const {
    return result() == QDialog::Accepted ? Edit->text() : CancelledAnswer;
}

void TCalculatorInputDialog::accept() {
    const QString reason = refusal_ ? refusal_(Edit->text()) : QString();
    if (reason.isEmpty()) {
        // Only the base call closes the dialog and sets the Accepted result that Answer() looks
        // for.
        QDialog::accept();
        return;
    }
    ReasonLabel->setText(reason);
    ReasonLabel->show();
    Edit->setFocus();
    Edit->selectAll();
}

void TCalculatorInputDialog::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // Centred on the window it asks for, where the eye is; on the screen without one.
    QRect frame = frameGeometry();
    if (QWidget* owner = parentWidget(); owner && owner->isVisible())
        frame.moveCenter(owner->window()->frameGeometry().center());
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
    // Focus and selection are set at each showing, so the first key typed replaces the text.
    Edit->setFocus();
    Edit->selectAll();
}
