// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_page/RecordPage.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QKeySequence>
#include <QLayout>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "table_grid/RecordGrid.h"

namespace {

// The font in bold. A bitmap face with no bold style of its own cannot be emboldened, so its
// substitute face is drawn instead.
QFont BoldStyle(QFont Font)
{
    Font.setBold(true);
    const QString Family = QFontInfo(Font).family();
    if (QFontDatabase::isScalable(Family))
        return Font;
    for (const QString& Style : QFontDatabase::styles(Family)) {
        if (QFontDatabase::weight(Family, Style) >= QFont::DemiBold)
            return Font;
    }
    const QString Substitute = QFont::substitute(Family);
    if (Substitute != Family)
        Font.setFamily(Substitute);
    return Font;
}

QToolButton* SpeedButton(QWidget* Parent, const char* Name, const QString& Caption, const QColor& Colour,
                         const QRect& Bounds)
{
    auto* Button = new QToolButton(Parent);
    Button->setObjectName(QString::fromLatin1(Name));
    Button->setText(Caption);
    Button->setAutoRaise(true);           // flat
    // Like a speed button, a click leaves the focus where it is; Tab reaches it all the same.
    Button->setFocusPolicy(Qt::TabFocus);
    Button->setFont(BoldStyle(Button->font()));
    QPalette Colours = Button->palette();
    Colours.setColor(QPalette::ButtonText, Colour);
    Button->setPalette(Colours);
    // A longer caption, another language's, widens the button rather than being cut.
    const int Width = std::max(Bounds.width(), Button->sizeHint().width());
    Button->setGeometry(QRect(Bounds.topLeft(), QSize(Width, Bounds.height())));
    return Button;
}

}  // namespace

TRecordPage::TRecordPage(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("recordPage"));
    auto* Model = new TRecordPageModel(this);
    grid_ = new TRecordGrid(*Model, this);
    buttonPanel_ = new QWidget(this);
    buttonPanel_->setObjectName(QStringLiteral("buttonPanel"));
    buttonPanel_->setFixedHeight(32);
    okButton_ = SpeedButton(buttonPanel_, "okButton", tr("OK"), QColor(0, 128, 0), QRect(0, 8, 73, 22));
    cancelButton_ = SpeedButton(buttonPanel_, "cancelButton", tr("Cancel"), QColor(255, 0, 0),
                                QRect(80, 8, 65, 22));
    connect(okButton_, &QToolButton::clicked, this, &TRecordPage::Confirmed);
    connect(cancelButton_, &QToolButton::clicked, this, [this] {
        grid_->FinishEditing();
        emit Cancelled();
    });

    // Tab goes from the grid's last value to OK, then to Cancel.
    setTabOrder(grid_, okButton_);
    setTabOrder(okButton_, cancelButton_);
    // Enter is OK, Escape is Cancel; while a value is being typed, Enter only ends its typing.
    for (const QKeySequence& Key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* Shortcut = new QShortcut(Key, this);
        Shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(Shortcut, &QShortcut::activated, this, [this] {
            if (grid_->IsEditing()) {
                grid_->FinishEditing();
                return;
            }
            if (cancelButton_->hasFocus())
                cancelButton_->click();
            else
                okButton_->click();
        });
    }
    auto* Escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    Escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(Escape, &QShortcut::activated, cancelButton_, &QToolButton::click);

    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->addWidget(grid_);
    Layout->addWidget(buttonPanel_);
}

void TRecordPage::Edit(const vorn::RecordTable& Table)
{
    grid_->Edit(Table);
}

void TRecordPage::FillValueColumn()
{
    layout()->activate();
    grid_->FillWidth();
}

void TRecordPage::WriteInto(vorn::RecordTable& Table, const vorn::TextWidthFunction& TextWidth)
{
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

void TRecordPage::SetFieldValue(int Row, const QString& Value)
{
    grid_->SetFieldValue(Row, Value);
}
