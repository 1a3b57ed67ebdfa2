// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CalculatorInputDialog.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Serves both as the text first shown and as the answer without OK, so pressing OK on an unedited
// box gives the same "1" as Cancel.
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
    auto* buttons = new QDialogButtonBox(this);
    OKButton = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    CancelButton = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    OKButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PromptLabel);
    layout->addWidget(Edit);
    layout->addWidget(buttons);
    setMinimumWidth(300);
}

// The result is Rejected until the dialog has been accepted, so a call before it has run also
// gives "1". OK on an emptied box gives the empty text, not "1".
QString TCalculatorInputDialog::Answer() const {
    return result() == QDialog::Accepted ? Edit->text() : CancelledAnswer;
}

void TCalculatorInputDialog::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // Centred on the screen, not on the window.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        // The frame's rectangle is centred, not the client area, because move() takes the position
        // of the frame's corner.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    Edit->setFocus();
    // Selected again at each showing, so that the first key typed replaces whatever text the box
    // holds.
    Edit->selectAll();
}
