// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_page/RecordPage.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "table_grid/RecordGrid.h"

namespace {

// Like a speed button, a click leaves the focus where it is; Tab reaches it all the same.
QPushButton* PanelButton(QDialogButtonBox* Box, QDialogButtonBox::StandardButton Which, const char* Name,
                         const QString& Caption, const QString& Description) {
    QPushButton* Button = Box->addButton(Which);
    Button->setObjectName(QString::fromLatin1(Name));
    Button->setText(Caption);
    // Enter is handled by the page's own shortcuts, so the button must not become a dialog's
    // default when it gets the focus.
    Button->setAutoDefault(false);
    Button->setFocusPolicy(Qt::TabFocus);
    Button->setAccessibleName(Caption);
    Button->setAccessibleDescription(Description);
    Button->setToolTip(Description);
    return Button;
}

}  // namespace

TRecordPage::TRecordPage(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("recordPage"));
    // The page is the parent, so Qt deletes the model with it; the grid works on it by reference.
    auto* Model = new TRecordPageModel(this);
    grid_ = new TRecordGrid(*Model, this);
    grid_->setAccessibleName(tr("Record"));
    grid_->setAccessibleDescription(tr("The fields of the current record and their values"));
    buttonPanel_ = new QWidget(this);
    buttonPanel_->setObjectName(QStringLiteral("buttonPanel"));
    // The two buttons in the order and at the side the desktop puts a dialog's buttons.
    auto* Box = new QDialogButtonBox(buttonPanel_);
    okButton_ = PanelButton(Box, QDialogButtonBox::Ok, "okButton", tr("OK"),
                            tr("Write the values into the current record of the table"));
    cancelButton_ = PanelButton(Box, QDialogButtonBox::Cancel, "cancelButton", tr("Cancel"),
                                tr("Leave the record as it is in the table"));
    auto* PanelLayout = new QHBoxLayout(buttonPanel_);
    PanelLayout->setContentsMargins(6, 4, 6, 6);
    PanelLayout->addWidget(Box);
    // OK only passes the signal on. The table stays unchanged until WriteInto is called.
    connect(okButton_, &QPushButton::clicked, this, &TRecordPage::Confirmed);
    // Typing is ended before the signal goes out, so a receiver never meets a half-typed value.
    // The table is not touched on this path.
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        grid_->FinishEditing();
        emit Cancelled();
    });

    // Tab goes from the grid's last value to OK, then to Cancel.
    setTabOrder(grid_, okButton_);
    setTabOrder(okButton_, cancelButton_);
    // Enter is OK, Escape is Cancel; while a value is being typed, Enter only ends its typing.
    for (const QKeySequence& Key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* Shortcut = new QShortcut(Key, this);
        // The keys work wherever the focus is inside the page, and leave Enter alone in the rest
        // of the window.
        Shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(Shortcut, &QShortcut::activated, this, [this] {
            if (grid_->IsEditing()) {
                grid_->FinishEditing();
                return;
            }
            // The shortcut takes Enter before the focused button could act on it, so without this
            // test Enter on Cancel would confirm the record.
            if (cancelButton_->hasFocus())
                cancelButton_->click();
            else
                okButton_->click();
        });
    }
    auto* Escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    Escape->setContext(Qt::WidgetWithChildrenShortcut);
    // Going through the button's click gives Escape the same path as Cancel: typing is ended
    // first, then Cancelled is emitted.
    connect(Escape, &QShortcut::activated, cancelButton_, &QPushButton::click);

    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->addWidget(grid_);
    Layout->addWidget(buttonPanel_);
}

// The table comes in as const: the grid takes its values from it, and changes go back only through
// WriteInto.
void TRecordPage::Edit(const vorn::RecordTable& Table)
{
    grid_->Edit(Table);
}

void TRecordPage::FillValueColumn()
{
    // A pending layout would leave the grid at its old width, and FillWidth would then fill the
    // wrong space. Activating it first gives the grid its real size.
    layout()->activate();
    grid_->FillWidth();
}

void TRecordPage::WriteInto(vorn::RecordTable& Table, const vorn::TextWidthFunction& TextWidth)
{
    // This must come before Ok, or the text in an open editor would be missing from the record
    // that is written.
    grid_->FinishEditing();
    grid_->Model().Page().Ok(Table, TextWidth);
}

int TRecordPage::FieldCount() const
{
    return grid_->FieldCount();
}

QString TRecordPage::FieldName(int Row) const
{
    return grid_->FieldName(Row);
}

QString TRecordPage::FieldValue(int Row)
{
    return grid_->FieldValue(Row);
}

// The value goes to the grid, not to the table, so a later Cancel can still drop it.
void TRecordPage::SetFieldValue(int Row, const QString& Value)
{
    grid_->SetFieldValue(Row, Value);
}
