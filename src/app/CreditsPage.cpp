// The Credits page: the author's label and the two link shapes.
#include <QDesktopServices>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "AppSettings.h"
#include "CalculatorU.h"
#include "LinkCells.h"
#include "shape/qt/ShapeWidget.h"

namespace {

// The maker's addresses are build settings: only a whole web address, or a whole "mailto:"
// address, goes to the desktop, never a file or a program.
void OpenMakerLink(const QString& Address, bool Mail)
{
    const std::optional<QUrl> Link = OpenableLink(Address);
    if (!Link)
        return;
    const QString Scheme = Link->scheme().toLower();
    const bool Allowed = Mail ? Scheme == QLatin1String("mailto")
                              : Scheme == QLatin1String("http") || Scheme == QLatin1String("https");
    if (Allowed)
        QDesktopServices::openUrl(*Link);
}

// The maker's web page.
void kwShape1Click()
{
    OpenMakerLink(QStringLiteral(VORN_MAKER_WEB), false);
}

// A mail to the maker.
void kwShape2Click()
{
    OpenMakerLink(QStringLiteral("mailto:") + QStringLiteral(VORN_MAKER_EMAIL), true);
}

vorn::TkwShape* CreateLinkShape(QWidget* Page, const char* Name, const QRect& Bounds, vorn::TkwShapeType Figure,
                                const QString& ToolTip)
{
    auto* Shape = new vorn::TkwShape(Page);
    Shape->setObjectName(QLatin1String(Name));
    Shape->setGeometry(Bounds);
    Shape->setCursor(Qt::PointingHandCursor);
    Shape->setToolTip(ToolTip);
    Shape->SetShape(Figure);
    Shape->SetGradientColor(vorn::Colors::Black);
    Shape->SetFillDirection(vorn::kgdCircOut);
    Shape->SetGradient(true);
    return Shape;
}

vorn::FontAttributes CaptionFont(vorn::TColor Colour)
{
    vorn::FontAttributes Font;
    Font.name = "Arial";
    Font.height = -30;  // a character height of 30 pixels
    Font.bold = true;
    Font.color = Colour;
    return Font;
}

}  // namespace

void TVornF::CreateCreditsPage() {
    Label1 = new QLabel(Creditstab);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setAutoFillBackground(true);
    QPalette colours = Label1->palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::yellow);
    Label1->setPalette(colours);
    QFont bold = font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setText(QString(11, QLatin1Char('\n')) + QStringLiteral("Calculator is written by ") +
                    QStringLiteral(VORN_AUTHOR_NAME));
    auto* layout = new QVBoxLayout(Creditstab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label1);

    // The shapes lie over the label, outside its layout: bookChange places them.
    auto* Web = CreateLinkShape(Creditstab, "kwShape1", QRect(144, 24, 193, 89), vorn::kst2HoleHoriz,
                                QStringLiteral(VORN_MAKER_WEB));
    Web->SetCaption(VORN_MAKER_LABEL);
    Web->SetFont(CaptionFont(vorn::Colors::Yellow));
    Web->SetCaptionCentered(true);
    connect(Web, &vorn::TkwShape::clicked, this, [] { kwShape1Click(); });

    auto* Mail = CreateLinkShape(Creditstab, "kwShape2", QRect(176, 232, 137, 89), vorn::kst4Point,
                                 QStringLiteral(VORN_MAKER_EMAIL));
    Mail->SetCaption("Email");
    Mail->SetFont(CaptionFont(vorn::Colors::Lime));
    Mail->SetCaptionCentered(false);
    Mail->SetCaptionX(35);
    Mail->SetCaptionY(30);
    connect(Mail, &vorn::TkwShape::clicked, this, [] { kwShape2Click(); });

    Web->raise();
    Mail->raise();
    kwShape1 = Web;
    kwShape2 = Mail;
}

void TVornF::bookChange(int Index) {
    if (book->widget(Index) != Creditstab) return;
    // Centred once, when the page is shown; a later resize leaves the shapes where they are.
    for (QWidget* shape : {kwShape1, kwShape2}) {
        if (!shape) continue;
        shape->move(Creditstab->width() / 2 - shape->width() / 2, shape->y());
    }
}
