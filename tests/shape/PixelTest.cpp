// SPDX-License-Identifier: GPL-3.0-or-later
// The control painted on images through the Qt canvas: what actually reaches the pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "shape/ShapeControl.h"
#include "shape/qt/QtCanvas.h"
#include "shape/qt/ShapeWidget.h"

namespace vorn {
namespace {

// Magenta, which no control below is given as a colour, so a pixel still showing it was not
// painted.
const QRgb Background = qRgb(255, 0, 255);

// Drops the repaint requests the setters cause; a Scene paints when its Paint is called.
struct NoRepaints : RepaintTarget {
  void RequestRepaint() override {}
  void RepaintNow() override {}
};

// A control on a parent surface of the given size, painted over a magenta background.
struct Scene {
  // Declared before the control, which is initialised with a reference to it and must not outlive
  // it.
  NoRepaints target;
  ShapeControl control{target};

  // Imitates how a child widget is painted: the origin moves to the control's corner and drawing
  // is limited to its box. Whatever a figure would draw beyond the control is therefore cut off
  // here too.
  QImage Paint(QSize parent) {
    QImage image(parent, QImage::Format_RGB32);
    image.fill(Background);
    QPainter painter(&image);
    painter.translate(control.Left(), control.Top());
    painter.setClipRect(0, 0, control.Width(), control.Height());
    {
      // The canvas gets the control's place on the surface besides the translated painter. The
      // inner block ends its life while the painter still exists.
      QtCanvas canvas(painter, QPoint(control.Left(), control.Top()));
      control.Paint(canvas);
    }
    return image;
  }
};

// Reads one channel, which is enough where red, green and blue are equal.
int Grey(QRgb pixel) { return qRed(pixel); }

// The pixel side of the band rounding: 100 rows share 256 bands, so row 0 shows band 1 and row 99
// shows band 254. The fill direction stays at its initial value.
TEST(Pixels, UpBandsPaintOneRowPerNonEmptyBand) {
  Scene scene;
  scene.control.SetBounds(0, 0, 50, 100);
  // Without this the black outline would cover the first and last rows that are checked below.
  scene.control.Pen().SetStyle(PenStyle::Clear);
  scene.control.Brush().SetColor(Colors::Black);
  scene.control.SetGradientColor(Colors::White);
  scene.control.SetGradient(true);
  const QImage image = scene.Paint({50, 100});
  EXPECT_EQ(image.pixel(25, 0), qRgb(1, 1, 1));
  EXPECT_EQ(image.pixel(25, 99), qRgb(254, 254, 254));
  for (int y = 1; y < 100; ++y) {
    // Strictly brighter from row to row: a gap, or a row painted twice by neighbouring bands,
    // would break the rise.
    ASSERT_GT(Grey(image.pixel(10, y)), Grey(image.pixel(10, y - 1))) << "row " << y;
  }
}

TEST(Pixels, VerticalCentreRowsRiseToTheMiddleRowAndFallAgain) {
  Scene scene;
  scene.control.SetBounds(0, 0, 30, 10);
  scene.control.Pen().SetStyle(PenStyle::Clear);
  scene.control.Brush().SetColor(Colors::Black);
  scene.control.SetGradientColor(Colors::White);
  scene.control.SetFillDirection(kgdVertCenter);
  scene.control.SetGradient(true);
  const QImage image = scene.Paint({30, 10});
  // Rows 0 to 5 come from the fills running down, 51 levels a step. The mirrored fills paint row
  // 10 - n, so row 9 gets step 1, which is 51 and not 0; step 0 falls on row 10 and is clipped
  // away.
  const std::vector<int> expected = {0, 51, 102, 153, 204, 255, 204, 153, 102, 51};
  for (int y = 0; y < 10; ++y) {
    SCOPED_TRACE(y);
    EXPECT_EQ(image.pixel(0, y), qRgb(expected[y], expected[y], expected[y]));
    EXPECT_EQ(image.pixel(29, y), image.pixel(0, y));
  }
}

TEST(Pixels, TheClipKeepsTheGradientInsideTheFigureAtTheControlsPlace) {
  Scene scene;
  // Away from the origin on purpose: a clip left at the corner of the surface instead of moving
  // with the control would cut the figure in the wrong place.
  scene.control.SetBounds(30, 20, 100, 60);
  scene.control.Pen().SetStyle(PenStyle::Clear);
  scene.control.SetShape(kstDiamond);
  scene.control.SetGradientColor(Colors::Blue);
  scene.control.SetFillDirection(kgdRectIn);
  scene.control.SetGradient(true);
  const QImage image = scene.Paint({200, 120});
  // The diamond's corners inside the control box are outside the figure.
  for (const QPoint corner : {QPoint(32, 22), QPoint(127, 22), QPoint(32, 77), QPoint(127, 77)}) {
    // Two pixels inside the box on each side. The rectangular gradient covers these points, so it
    // is the clip that keeps them free.
    EXPECT_EQ(image.pixel(corner), Background) << corner.x() << "," << corner.y();
  }
  EXPECT_NE(image.pixel(80, 50), Background);
  EXPECT_NE(image.pixel(33, 50), Background);  // the left point of the diamond
  // Nothing is painted outside the diamond's own bounding box.
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 200; ++x) {
      // Skips the control's own box, columns 30 to 129 and rows 20 to 79; the rest of the surface
      // has to be untouched.
      if (x >= 30 && x < 130 && y >= 20 && y < 80) continue;
      ASSERT_EQ(image.pixel(x, y), Background) << x << "," << y;
    }
  }
}

TEST(Pixels, TheTorusHoleStaysUnpaintedWithAGradientAndIsBrushFilledWithout) {
  for (bool gradient : {true, false}) {
    SCOPED_TRACE(gradient ? "gradient" : "brush");
    Scene scene;
    scene.control.SetBounds(0, 0, 100, 60);
    scene.control.SetShape(kstTorus);
    scene.control.Brush().SetColor(Colors::Yellow);
    scene.control.SetGradientColor(Colors::Red);
    scene.control.SetGradient(gradient);
    const QImage image = scene.Paint({100, 60});
    // With a gradient the fill passes through the Xor clip, which leaves the hole out. Without
    // one, both ellipses are drawn with the brush, and the inner one fills the hole.
    EXPECT_EQ(image.pixel(50, 30), gradient ? Background : qRgb(255, 255, 0));
    EXPECT_NE(image.pixel(8, 30), Background);  // on the ring
    EXPECT_EQ(image.pixel(1, 1), Background);   // outside the outer ellipse
  }
}

TEST(Pixels, EqualColoursGiveAUniformFillInEveryPattern) {
  // The same colour as 0xC8780A below: a TColor holds red in its lowest byte, so 0x0A is red 10,
  // 0x78 green 120 and 0xC8 blue 200.
  const QRgb colour = qRgb(10, 120, 200);
  for (int direction = 0; direction < FillDirectionCount; ++direction) {
    SCOPED_TRACE(FillDirectionName(static_cast<TkwFillDirection>(direction)));
    Scene scene;
    scene.control.SetBounds(0, 0, 41, 23);
    scene.control.Pen().SetStyle(PenStyle::Clear);
    scene.control.Brush().SetColor(0xC8780A);
    scene.control.SetGradientColor(0xC8780A);
    scene.control.SetFillDirection(static_cast<TkwFillDirection>(direction));
    scene.control.SetGradient(true);
    const QImage image = scene.Paint({41, 23});
    // The exact centre of the odd-sized 41 x 23 control, which each pattern has to reach.
    EXPECT_EQ(image.pixel(20, 11), colour);
    for (int y = 0; y < 23; ++y) {
      for (int x = 0; x < 41; ++x) {
        const QRgb pixel = image.pixel(x, y);
        // Background is allowed because a pattern may leave parts such as the corners free. Any
        // third colour would mean a rounding error in a step or a blended edge.
        ASSERT_TRUE(pixel == colour || pixel == Background) << x << "," << y;
      }
    }
  }
}

TEST(Pixels, AWidePenStaysInsideTheControl) {
  Scene scene;
  scene.control.SetBounds(20, 20, 100, 60);
  scene.control.Pen().SetWidth(5);
  scene.control.Pen().SetColor(Colors::Red);
  QImage image = scene.Paint({140, 100});
  // The outline runs along X0 = 2, column 22 of the surface, and the pen reaches two pixels to
  // either side, so its outer edge is column 20. On the right, X1 = 97 puts the line at 117 and
  // its edge at 119; the bottom edge is row 79 in the same way.
  EXPECT_EQ(image.pixel(20, 50), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(119, 50), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(70, 79), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(70, 50), qRgb(255, 255, 255));
  // The first pixel beyond the control on the left, followed by those on the right and below.
  EXPECT_EQ(image.pixel(19, 50), Background);
  EXPECT_EQ(image.pixel(120, 50), Background);
  EXPECT_EQ(image.pixel(70, 80), Background);
}

TEST(Pixels, PureWhiteCaptionNeverShowsAndAlmostWhiteDoes) {
  // White is the colour left out when the caption's bitmap is laid over the control, so white text
  // vanishes with its ground. 0xFEFEFE differs by one level in each channel and stays.
  for (TColor textColour : {Colors::White, TColor{0xFEFEFE}}) {
    SCOPED_TRACE(textColour);
    Scene scene;
    scene.control.SetBounds(0, 0, 160, 50);
    // Figure and outline are both black, so any other pixel must come from the caption.
    scene.control.Brush().SetColor(Colors::Black);
    scene.control.SetCaption("WWWW");
    FontAttributes font;
    font.name = "DejaVu Sans";
    font.height = -30;
    font.bold = true;
    font.color = textColour;
    scene.control.SetFont(font);
    const QImage image = scene.Paint({160, 50});
    int shown = 0;
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 160; ++x) {
        if (image.pixel(x, y) != qRgb(0, 0, 0)) ++shown;
      }
    }
    if (textColour == Colors::White) {
      EXPECT_EQ(shown, 0);
    } else {
      // A loose lower bound, since the number of inked pixels depends on how the font is rendered.
      EXPECT_GT(shown, 50);
    }
  }
}

TEST(Pixels, ACaptionAtNinetyDegreesRunsUpwardFromItsPoint) {
  Scene scene;
  scene.control.SetBounds(0, 0, 80, 200);
  scene.control.Pen().SetStyle(PenStyle::Clear);
  scene.control.SetCaption("WWWW");
  // The point set below takes effect just because centring is off.
  scene.control.SetCaptionCentered(false);
  scene.control.SetCaptionX(20);
  scene.control.SetCaptionY(170);
  scene.control.SetCaptionAngle(90);
  FontAttributes font;
  font.name = "DejaVu Sans";
  font.height = -20;
  font.color = Colors::Blue;
  scene.control.SetFont(font);
  const QImage image = scene.Paint({80, 200});
  int inked = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 80; ++x) {
      // Counts pure blue, so pixels blended at the edges of the strokes are ignored.
      if (image.pixel(x, y) != qRgb(0, 0, 255)) continue;
      ++inked;
      // Turned counter-clockwise about (20, 170): the line runs up, its body lies to the right.
      ASSERT_GE(x, 19) << x << "," << y;
      // One pixel of slack here and on the left side, for rounding in the rotation.
      ASSERT_LE(y, 171) << x << "," << y;
    }
  }
  // Without this the checks in the loop would also pass if no text were drawn.
  EXPECT_GT(inked, 50);
}

TEST(Pixels, AnUpsideDownFillPaintsTheRowAtItsFirstEdge) {
  QImage image(5, 12, QImage::Format_RGB32);
  image.fill(Background);
  {
    // The block closes the painter before the image is read.
    QPainter painter(&image);
    QtCanvas canvas(painter, QPoint(0, 0));
    canvas.SetBrush({Colors::Lime, BrushStyle::Solid});
    // Top 10 and bottom 9 are reversed, as the centre patterns pass them. The canvas has to paint
    // row 10 and leave both neighbours alone.
    canvas.FillRect({0, 10, 5, 9});
  }
  EXPECT_EQ(image.pixel(2, 9), Background);
  EXPECT_EQ(image.pixel(2, 10), qRgb(0, 255, 0));
  EXPECT_EQ(image.pixel(2, 11), Background);
}

TEST(Widget, ANewShapeIsAWhiteSquareWithABlackOutlineAndReportsClicks) {
  QWidget parent;
  parent.resize(200, 200);
  TkwShape shape(&parent);
  shape.move(10, 10);
  EXPECT_EQ(shape.size(), QSize(65, 65));
  const QImage image = shape.grab().toImage();
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
  // The last pixel of the 65 x 65 widget: the outline reaches the far edges without being cut off.
  EXPECT_EQ(image.pixel(64, 64), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(32, 32), qRgb(255, 255, 255));

  parent.show();
  QSignalSpy clicks(&shape, &TkwShape::clicked);
  QTest::mouseClick(&shape, Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_EQ(clicks.count(), 1);
  QTest::mouseClick(&shape, Qt::RightButton, {}, QPoint(30, 30));
  EXPECT_EQ(clicks.count(), 1);
  // A press inside released outside is no click.
  QTest::mousePress(&shape, Qt::LeftButton, {}, QPoint(30, 30));
  // x = 90 lies beyond the width of 65, though the widget still receives the release because it
  // took the press.
  QTest::mouseRelease(&shape, Qt::LeftButton, {}, QPoint(90, 30));
  EXPECT_EQ(clicks.count(), 1);

  // A double click arrives as press, release, double click, release: one click and one double
  // click, so a link opens once.
  QSignalSpy doubles(&shape, &TkwShape::doubleClicked);
  const QPointF at(30, 30);
  // Sent by hand to fix the exact order of the four events; sendEvent delivers each before it
  // returns.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
    // The buttons still held after the event: none once the left one is released.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, shape.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&shape, &event);
  }
  EXPECT_EQ(doubles.count(), 1);
  // One from the earlier click and one from the first release here; the release after the double
  // click adds none.
  EXPECT_EQ(clicks.count(), 2);
}

TEST(Widget, GradientSettingsRepaintBeforeReturningOtherSettingsWithTheNextCycle) {
  QWidget parent;
  parent.resize(200, 200);
  TkwShape shape(&parent);
  int paints = 0;
  // The drawing is handed to the callback, which makes each paint countable.
  shape.SetByUser(true);
  shape.SetOnUserDraw([&](TkwShape& sender) {
    EXPECT_EQ(&sender, &shape);
    // A canvas is available while the callback runs, as the sender is being painted.
    EXPECT_NE(sender.Canvas(), nullptr);
    ++paints;
  });
  parent.show();
  // A widget not yet on screen would not be painted at once, and the counts below would be wrong.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  QApplication::processEvents();
  // Showing the window has painted the shape an unknown number of times, so counting starts here.
  paints = 0;

  shape.SetGradient(true);
  // No events are processed between the call and this check, so the setter itself must have
  // painted.
  EXPECT_EQ(paints, 1);
  shape.SetFillDirection(kgdCircIn);
  EXPECT_EQ(paints, 2);
  shape.SetGradient(true);  // unchanged
  EXPECT_EQ(paints, 2);

  shape.SetShape(kstTorus);
  shape.SetCaption("later");
  shape.Brush().SetColor(Colors::Lime);
  // These setters, and the change made through the brush, merely ask for a repaint, which waits
  // for the event loop.
  EXPECT_EQ(paints, 2);
  QApplication::processEvents();
  EXPECT_EQ(paints, 3);  // the three requests are painted once
}

}  // namespace
}  // namespace vorn
