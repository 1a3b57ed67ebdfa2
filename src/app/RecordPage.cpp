// The Record page: one record of the table as field and value pairs.
#include <QFontDatabase>
#include <QFontInfo>
#include <QToolButton>
#include <QVBoxLayout>

#include "CalculatorU.h"
#include "DatabaseGrid.h"
#include "RecordGrid.h"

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
    Button->setFocusPolicy(Qt::NoFocus);  // like a speed button: a click leaves the focus where it is
    Button->setFont(BoldStyle(Button->font()));
    QPalette Colours = Button->palette();
    Colours.setColor(QPalette::ButtonText, Colour);
    Button->setPalette(Colours);
    Button->setGeometry(Bounds);
    return Button;
}

}  // namespace

void TVornF::CreateRecordPage()
{
    auto* Model = new TRecordPageModel(recordtab);
    recordtable = new TRecordGrid(*Model, recordtab);
    Panel1 = new QWidget(recordtab);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(32);
    recordOK = SpeedButton(Panel1, "recordOK", QStringLiteral("OK"), QColor(0, 128, 0), QRect(0, 8, 73, 22));
    recordCancel = SpeedButton(Panel1, "recordCancel", QStringLiteral("Cancel"), QColor(255, 0, 0), QRect(80, 8, 65, 22));
    connect(recordOK, &QToolButton::clicked, this, &TVornF::recordOKClick);
    connect(recordCancel, &QToolButton::clicked, this, &TVornF::recordCancelClick);

    auto* Layout = new QVBoxLayout(recordtab);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->addWidget(recordtable);
    Layout->addWidget(Panel1);
}

void TVornF::Edit1Click()
{
    // A text typed into the record table but not yet confirmed belongs to the record.
    basetable->CommitPendingEdit();
    recordtable->Edit(basetable->Table());
    book->setCurrentWidget(recordtab);
    // The value column fills the grid once the page has its size; resizing later leaves it.
    recordtab->layout()->activate();
    recordtable->FillWidth();
}

void TVornF::recordOKClick()
{
    // Whatever is being typed on either page counts; the Record page's values are written last.
    basetable->FinishEditing();
    recordtable->FinishEditing();
    recordtable->Model().Page().Ok(basetable->Table(), basetable->TextWidth().Function());
    book->setCurrentWidget(basetab);
}

void TVornF::recordCancelClick()
{
    recordtable->FinishEditing();
    book->setCurrentWidget(basetab);
}

int TVornF::RecordRowCount()
{
    return recordtable->FieldCount();
}

QString TVornF::RecordName(int Row)
{
    return recordtable->FieldName(Row);
}

QString TVornF::RecordValue(int Row)
{
    return recordtable->FieldValue(Row);
}

void TVornF::SetRecordValue(int Row, const QString& Value)
{
    recordtable->SetFieldValue(Row, Value);
}
