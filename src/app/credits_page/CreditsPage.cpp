// SPDX-License-Identifier: GPL-3.0-or-later
#include "credits_page/CreditsPage.h"

#include <QDesktopServices>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "AppSettings.h"
#include "platform/ApplicationNames.h"
#include "table_grid/LinkCells.h"
#include "shape/qt/ShapeWidget.h"

namespace {

// The maker's addresses are build settings: only a whole web address, or a whole "mailto:"
// address, goes to the desktop, never a file or a program.
void OpenMakerLink(const QString& Address, bool Mail)
{
    // No value means the text is no link that may be opened; the click then does nothing.
    const std::optional<QUrl> Link = OpenableLink(Address);
    if (!Link)
        return;
    const QString Scheme = Link->scheme().toLower();
    // Each kind of link accepts only its own schemes, so a "mailto:" address in the web setting is
    // dropped, as is a web address used for mail.
    const bool Allowed = Mail ? Scheme == QLatin1String("mailto")
                              : Scheme == QLatin1String("http") || Scheme == QLatin1String("https");
    if (Allowed)
        QDesktopServices::openUrl(*Link);
}

// The maker's web page.
void OpenMakerWebPage()
{
    OpenMakerLink(QStringLiteral(VORN_MAKER_WEB), false);
}

// A mail to the maker; a build that names no address has nowhere to send it.
void MailMaker()
{
    if (QStringLiteral(VORN_MAKER_EMAIL).isEmpty())
        return;
    OpenMakerLink(QStringLiteral("mailto:") + QStringLiteral(VORN_MAKER_EMAIL), true);
}

// Gives both links the same look: hand cursor, tooltip and a black gradient. The page is the
// parent and deletes the shape with itself.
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

// The author's line stands after eleven line breaks: with this line spacing it lies in the gap
// between the two shapes (the first ends at 113, the second starts at 232) whatever the face.
constexpr int LeastLineSpacing = 11;
constexpr int MostLineSpacing = 18;

QFont FitBetweenTheShapes(QFont Font) {
    if (Font.pixelSize() <= 0) Font.setPixelSize(QFontInfo(Font).pixelSize());
    while (QFontMetrics(Font).lineSpacing() > MostLineSpacing && Font.pixelSize() > 6)
        Font.setPixelSize(Font.pixelSize() - 1);
    while (QFontMetrics(Font).lineSpacing() < LeastLineSpacing && Font.pixelSize() < 40)
        Font.setPixelSize(Font.pixelSize() + 1);
    return Font;
}

}  // namespace

TCreditsPage::TCreditsPage(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("creditsPage"));
    authorLabel_ = new QLabel(this);
    authorLabel_->setObjectName(QStringLiteral("authorLabel"));
    authorLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    authorLabel_->setAutoFillBackground(true);
    QPalette colours = authorLabel_->palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::yellow);
    authorLabel_->setPalette(colours);
    QFont bold = font();
    bold.setBold(true);
    authorLabel_->setFont(FitBetweenTheShapes(bold));
    authorLabel_->setAccessibleName(tr("Credits"));
    authorLabel_->setText(QString(11, QLatin1Char('\n')) + tr("Calculator is written by ") +
                          AuthorName());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(authorLabel_);

    // The shapes lie over the label, outside its layout: CentreLinks places them.
    webLink_ = CreateLinkShape(this, "webLink", QRect(144, 24, 193, 89), vorn::kst2HoleHoriz,
                               QStringLiteral(VORN_MAKER_WEB));
    webLink_->SetCaption(VORN_MAKER_LABEL);
    webLink_->SetFont(CaptionFont(vorn::Colors::Yellow));
    webLink_->SetCaptionCentered(true);
    connect(webLink_, &vorn::TkwShape::clicked, this, [] { OpenMakerWebPage(); });

    mailLink_ = CreateLinkShape(this, "mailLink", QRect(176, 232, 137, 89), vorn::kst4Point,
                                QStringLiteral(VORN_MAKER_EMAIL));
    mailLink_->SetCaption("Email");
    mailLink_->SetFont(CaptionFont(vorn::Colors::Lime));
    mailLink_->SetCaptionCentered(false);
    mailLink_->SetCaptionX(35);
    mailLink_->SetCaptionY(30);
    connect(mailLink_, &vorn::TkwShape::clicked, this, [] { MailMaker(); });

    // Reached with Tab too, and opened with Enter or Space as with a click.
    webLink_->setAccessibleName(tr("Maker's web page"));
    // A build made without the maker's details says so, rather than describing nothing.
    const QString web = QStringLiteral(VORN_MAKER_WEB), mail = QStringLiteral(VORN_MAKER_EMAIL);
    webLink_->setAccessibleDescription(web.isEmpty() ? tr("No web page is set for this build") : web);
    mailLink_->setAccessibleName(tr("Mail to the maker"));
    mailLink_->setAccessibleDescription(mail.isEmpty() ? tr("No mail address is set for this build") : mail);
    for (vorn::TkwShape* link : {webLink_, mailLink_}) {
        link->setFocusPolicy(Qt::StrongFocus);
        link->installEventFilter(this);
    }

    webLink_->raise();
    mailLink_->raise();
}

bool TCreditsPage::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress && (Watched == webLink_ || Watched == mailLink_)) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            emit static_cast<vorn::TkwShape*>(Watched)->clicked();
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

// Centres each shape across the page's present width and keeps the height it was created at, so it
// has to be called again after the width changes. On a page 480 wide the web shape, 193 wide, goes
// to 240 - 96 = 144.
void TCreditsPage::CentreLinks() {
    for (QWidget* shape : {static_cast<QWidget*>(webLink_), static_cast<QWidget*>(mailLink_)})
        shape->move(width() / 2 - shape->width() / 2, shape->y());
}
