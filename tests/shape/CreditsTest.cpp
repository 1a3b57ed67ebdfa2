// SPDX-License-Identifier: GPL-3.0-or-later
// The two link shapes of the main window's Credits page.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <vector>

#include "AppSettings.h"
#include "main_window/MainWindow.h"
#include "shape/qt/ShapeWidget.h"

namespace {

using vorn::TkwShape;

// Stands in for the desktop: every address handed over is kept, nothing is opened.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  // Kept in the order of arrival, which the click test compares as well.
  std::vector<QUrl> opened;

 public slots:
  // Registered by its name as a string in SetUp, so it must remain a slot called Open that takes a
  // QUrl; a rename would not be caught when compiling.
  void Open(const QUrl& url) { opened.push_back(url); }
};

class CreditsTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* scheme : {"http", "https", "mailto", "file"}) {
      QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "Open");
    }
    TMainWindow::TOptions options;
    options.ExecutablePath = folder.path() + QStringLiteral("/vorn");
    window = std::make_unique<TMainWindow>(std::move(options));
  }

  // The window goes first, while its links still lead to the catcher. The handlers are then
  // removed before the catcher is destroyed, because QDesktopServices keeps a pointer to it.
  void TearDown() override {
    window.reset();
    for (const char* scheme : {"http", "https", "mailto", "file"}) {
      QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
  }

  // Gives null for a null widget as well as for one of another class, so a missing child and a
  // wrong type both show up in the null checks.
  TkwShape* Shape(QWidget* widget) { return qobject_cast<TkwShape*>(widget); }
  template <class Widget = QWidget>
  Widget* Child(const char* name) const { return window->findChild<Widget*>(QLatin1String(name)); }

  QTemporaryDir folder;
  UrlCatcher catcher;
  std::unique_ptr<TMainWindow> window;
};

TEST_F(CreditsTest, TheShapesCarryTheirFiguresCaptionsAndTooltips) {
  TkwShape* web = Shape(Child("webLink"));
  TkwShape* mail = Shape(Child("mailLink"));
  // An ASSERT ends the test here, since the lines below dereference both pointers.
  ASSERT_NE(web, nullptr);
  ASSERT_NE(mail, nullptr);
  EXPECT_EQ(web->parentWidget(), Child("creditsPage"));

  // The window has not been shown, so these are the positions before the page centres its shapes.
  EXPECT_EQ(web->geometry(), QRect(144, 24, 193, 89));
  EXPECT_EQ(web->Shape(), vorn::kst2HoleHoriz);
  EXPECT_EQ(web->Caption(), VORN_MAKER_LABEL);
  EXPECT_TRUE(web->CaptionCentered());
  EXPECT_EQ(web->Font().color, vorn::Colors::Yellow);
  EXPECT_EQ(web->toolTip(), QStringLiteral(VORN_MAKER_WEB));

  EXPECT_EQ(mail->geometry(), QRect(176, 232, 137, 89));
  EXPECT_EQ(mail->Shape(), vorn::kst4Point);
  EXPECT_EQ(mail->Caption(), "Email");
  EXPECT_FALSE(mail->CaptionCentered());
  // The caption is not centred, so its place comes from these coordinates.
  EXPECT_EQ(mail->CaptionX(), 35);
  EXPECT_EQ(mail->CaptionY(), 30);
  EXPECT_EQ(mail->Font().color, vorn::Colors::Lime);
  EXPECT_EQ(mail->toolTip(), QStringLiteral(VORN_MAKER_EMAIL));

  for (TkwShape* shape : {web, mail}) {
    SCOPED_TRACE(shape->objectName().toStdString());
    EXPECT_TRUE(shape->Gradient());
    EXPECT_EQ(shape->GradientColor(), vorn::Colors::Black);
    EXPECT_EQ(shape->Brush().Color(), vorn::Colors::White);
    EXPECT_EQ(shape->FillDirection(), vorn::kgdCircOut);
    EXPECT_EQ(shape->Font().name, "Arial");
    EXPECT_EQ(shape->Font().height, -30);
    EXPECT_TRUE(shape->Font().bold);
    EXPECT_EQ(shape->CaptionAngle(), 0);
    EXPECT_EQ(shape->cursor().shape(), Qt::PointingHandCursor);
  }
}

TEST_F(CreditsTest, ClicksOpenTheWebPageAndAMailToTheMaker) {
  window->show();
  // The page has to be the current tab, so that the links are visible when the clicks arrive.
  Child<QTabWidget>("pages")->setCurrentWidget(Child("creditsPage"));
  // Positions are relative to each shape: this one is halfway across and near the top, the next is
  // the middle of 137 by 89.
  QTest::mouseClick(Child("webLink"), Qt::LeftButton, {}, QPoint(96, 10));
  QTest::mouseClick(Child("mailLink"), Qt::LeftButton, {}, QPoint(68, 44));
  // A build without an address opens nothing for it.
  std::vector<QUrl> expected;
  // Reads the first character of the literal, which is zero when the text is empty.
  if (*VORN_MAKER_WEB) expected.push_back(QUrl(QStringLiteral(VORN_MAKER_WEB)));
  if (*VORN_MAKER_EMAIL) expected.push_back(QUrl(QStringLiteral("mailto:" VORN_MAKER_EMAIL)));
  EXPECT_EQ(catcher.opened, expected);
}

TEST_F(CreditsTest, ShowingThePageCentresTheRealShapes) {
  window->show();
  Child<QTabWidget>("pages")->setCurrentWidget(Child("creditsPage"));
  // Whole-number halves, as the expected positions need: a page 480 wide gives 240, so the shapes
  // start at 240 - 96 = 144 and 240 - 68 = 172.
  const int half = Child("creditsPage")->width() / 2;
  EXPECT_EQ(Child("webLink")->geometry(), QRect(half - 193 / 2, 24, 193, 89));
  EXPECT_EQ(Child("mailLink")->geometry(), QRect(half - 137 / 2, 232, 137, 89));
  // Painted over the black label: the gradient's black rim, its white middle and the caption.
  const QImage page = Child("creditsPage")->grab().toImage();
  const QPoint middle = Child("webLink")->geometry().center();
  // Two pixels left of the shape and level with it, as it spans 24 to 112 downwards.
  EXPECT_EQ(page.pixel(Child("webLink")->x() - 2, 60), qRgb(0, 0, 0));
  bool yellow = false;
  for (int x = middle.x() - 60; x < middle.x() + 60; ++x) {
    // One pixel of pure yellow in the 120 scanned is enough, since smoothed letter edges blend
    // with the gradient and the exact place of the strokes depends on the font.
    if (page.pixel(x, middle.y()) == qRgb(255, 255, 0)) yellow = true;
  }
  EXPECT_TRUE(yellow) << "the maker's label shows on the first shape";
}

}  // namespace

#include "CreditsTest.moc"
