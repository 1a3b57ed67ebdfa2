// SPDX-License-Identifier: GPL-3.0-or-later
// shapegallery [output.png]: every figure, plain and with a gradient, in a square and a wide
// control, then every fill direction, with the names underneath, on one picture.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "shape/ShapeControl.h"
#include "shape/qt/QtCanvas.h"

namespace {

using namespace vorn;

// Lays out sample controls on one in-memory image and saves it as a file. The main function works
// out the picture's size from the number of figures, then places one group per figure in a grid
// and the fill directions in rows below it. Each sample is a short-lived ShapeControl whose bounds
// are its place on the picture, painted at once by PaintControl. Repaint requests are therefore
// ignored.
struct NoRepaints : RepaintTarget {
  void RequestRepaint() override {}
  void RepaintNow() override {}
};

constexpr int Gap = 8;
constexpr int LabelHeight = 16;
constexpr int Side = 70;        // the square control
constexpr int WideWidth = 140;  // the wide control, twice as wide as high
constexpr int FiguresPerRow = 2;
// Comes to 460 pixels. The four controls and the three gaps between them take 444, which leaves 16
// free at the right.
constexpr int GroupWidth = 2 * Side + 2 * WideWidth + 5 * Gap;
constexpr int RowHeight = Side + LabelHeight + Gap;

// The control draws from 0, 0, so the painter is moved to its place first and the clip is then set
// in the moved coordinates. The canvas also gets that offset, because the control builds its clip
// regions in the parent's coordinates. The inner block destroys the canvas before the painter's
// state is restored.
void PaintControl(QPainter& painter, ShapeControl& control) {
  painter.save();
  painter.translate(control.Left(), control.Top());
  painter.setClipRect(0, 0, control.Width(), control.Height());
  {
    QtCanvas canvas(painter, QPoint(control.Left(), control.Top()));
    control.Paint(canvas);
  }
  painter.restore();
}

void Label(QPainter& painter, int x, int y, int width, const QString& text) {
  painter.setPen(Qt::black);
  painter.drawText(QRect(x, y, width, LabelHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// The name above, then the four controls.
void PaintFigureGroup(QPainter& painter, TkwShapeType shape, int left, int top) {
  Label(painter, left, top, GroupWidth, QString("%1 %2").arg(static_cast<int>(shape)).arg(ShapeTypeName(shape)));
  top += LabelHeight;
  NoRepaints target;
  int x = left;
  for (const int width : {Side, WideWidth}) {
    for (const bool gradient : {false, true}) {
      ShapeControl control(target);
      control.SetBounds(x, top, width, Side);
      control.SetShape(shape);
      // Colours hold blue in the high byte and red in the low one, so 0x80FFFF is full red and
      // green with half blue.
      control.Brush().SetColor(0x80FFFF);  // light yellow
      control.SetGradientColor(0x800000);  // navy
      control.SetFillDirection(kgdCircOut);
      control.SetGradient(gradient);
      PaintControl(painter, control);
      x += width + Gap;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the application object, which picks its platform when it is built. A platform
  // already set in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("shapegallery.png");

  // Rounds up so that an odd last figure still gets a row: five figures would need (5 + 1) / 2 =
  // 3.
  const int figureRows = (ShapeTypeCount + FiguresPerRow - 1) / FiguresPerRow;
  constexpr int DirectionWidth = 120, DirectionHeight = 80;
  const int width = Gap + FiguresPerRow * (GroupWidth + 2 * Gap);
  const int directionsTop = Gap + figureRows * RowHeight + Gap;
  // Leaves room for two rows of directions, which at five in a row is ten at most.
  const int height = directionsTop + 2 * (DirectionHeight + LabelHeight + Gap) + Gap;

  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(230, 230, 230));
  QPainter painter(&image);

  for (int value = 0; value < ShapeTypeCount; ++value) {
    const int column = value % FiguresPerRow;
    const int row = value / FiguresPerRow;
    PaintFigureGroup(painter, static_cast<TkwShapeType>(value), Gap + column * (GroupWidth + 2 * Gap),
                     Gap + row * RowHeight);
  }

  NoRepaints target;
  for (int direction = 0; direction < FillDirectionCount; ++direction) {
    // Direction 7, for example, lands in column 2 of the second row, at x = 8 + 2 * 136 = 280.
    const int x = Gap + (direction % 5) * (DirectionWidth + 2 * Gap);
    const int labelTop = directionsTop + (direction / 5) * (DirectionHeight + LabelHeight + Gap);
    Label(painter, x, labelTop, DirectionWidth + Gap, FillDirectionName(static_cast<TkwFillDirection>(direction)));
    const int y = labelTop + LabelHeight;
    ShapeControl control(target);
    control.SetBounds(x, y, DirectionWidth, DirectionHeight);
    control.Brush().SetColor(Colors::White);
    control.SetGradientColor(Colors::Black);
    control.SetFillDirection(static_cast<TkwFillDirection>(direction));
    control.SetGradient(true);
    control.SetCaption("Vorn");
    FontAttributes font;
    font.name = "Arial";
    font.height = -20;
    font.bold = true;
    font.color = Colors::Red;
    control.SetFont(font);
    PaintControl(painter, control);
  }
  // Painting must be finished before the image is saved.
  painter.end();

  // The file format follows from the suffix of the output name.
  if (!image.save(output)) {
    std::fprintf(stderr, "shapegallery: cannot write %s\n", output.toLocal8Bit().constData());
    return 1;
  }
  std::printf("%s\n", output.toLocal8Bit().constData());
  return 0;
}
