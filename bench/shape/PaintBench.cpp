// SPDX-License-Identifier: GPL-3.0-or-later
// One paint of the control on a QImage, with and without a gradient and a caption, and a full
// repaint of a page laid out like the Credits page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "shape/ShapeControl.h"
#include "shape/qt/QtCanvas.h"
#include "shape/qt/ShapeWidget.h"

namespace {

using namespace vorn;

struct NoRepaints : RepaintTarget {
  void RequestRepaint() override {}
  void RepaintNow() override {}
};

FontAttributes CaptionFont() {
  FontAttributes font;
  font.name = "Arial";
  font.height = -30;
  font.bold = true;
  font.color = Colors::Yellow;
  return font;
}

// Arguments: the figure, 0 for the plain figure or 1 for a gradient and a caption, the pattern.
void PaintShape(benchmark::State& state) {
  NoRepaints target;
  ShapeControl control(target);
  const auto shape = static_cast<TkwShapeType>(state.range(0));
  const bool dressed = state.range(1) != 0;
  control.SetBounds(0, 0, 200, 100);
  control.SetShape(shape);
  control.SetGradient(dressed);
  const auto direction = static_cast<TkwFillDirection>(state.range(2));
  control.SetFillDirection(direction);
  control.SetFont(CaptionFont());
  if (dressed) control.SetCaption("Vorn");
  // The plain figure still goes through the caption step (an empty caption), as every paint does.
  QImage image(200, 100, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    QtCanvas canvas(painter, QPoint(0, 0));
    control.Paint(canvas);
  }
  state.SetLabel(std::string(ShapeTypeName(shape)) +
                 (dressed ? std::string(" gradient+caption ") + FillDirectionName(direction) : " plain"));
}
BENCHMARK(PaintShape)
    ->Args({kstRectangle, 0, kgdUp})->Args({kstRectangle, 1, kgdUp})->Args({kstRectangle, 1, kgdCircOut})
    ->Args({kst2HoleHoriz, 0, kgdUp})->Args({kst2HoleHoriz, 1, kgdUp})->Args({kst2HoleHoriz, 1, kgdCircOut})
    ->Args({kst4Point, 0, kgdUp})->Args({kst4Point, 1, kgdUp})->Args({kst4Point, 1, kgdCircOut})
    ->Unit(benchmark::kMicrosecond);

// The same paint with each gradient pattern, for the cost of the patterns against each other.
void PaintPattern(benchmark::State& state) {
  NoRepaints target;
  ShapeControl control(target);
  control.SetBounds(0, 0, 200, 100);
  control.SetShape(kst2HoleHoriz);
  control.SetGradient(true);
  control.SetFillDirection(static_cast<TkwFillDirection>(state.range(0)));
  QImage image(200, 100, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    QtCanvas canvas(painter, QPoint(0, 0));
    control.Paint(canvas);
  }
  state.SetLabel(FillDirectionName(static_cast<TkwFillDirection>(state.range(0))));
}
BENCHMARK(PaintPattern)->DenseRange(0, FillDirectionCount - 1)->Unit(benchmark::kMicrosecond);

// A page of the main window's Credits size: the black label and the two link shapes.
void CreditsPageRepaint(benchmark::State& state) {
  QWidget page;
  page.resize(518, 414);
  auto* label = new QLabel(&page);
  label->setAutoFillBackground(true);
  QPalette colours = label->palette();
  colours.setColor(QPalette::Window, Qt::black);
  colours.setColor(QPalette::WindowText, Qt::yellow);
  label->setPalette(colours);
  label->setText(QString(11, QLatin1Char('\n')) + "Calculator is written by the Vorn developers");
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  auto* layout = new QVBoxLayout(&page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label);

  auto* web = new TkwShape(&page);
  web->setGeometry(162, 24, 193, 89);
  web->SetShape(kst2HoleHoriz);
  web->SetFillDirection(kgdCircOut);
  web->SetGradient(true);
  web->SetCaption("Vorn");
  web->SetFont(CaptionFont());
  auto* mail = new TkwShape(&page);
  mail->setGeometry(190, 232, 137, 89);
  mail->SetShape(kst4Point);
  mail->SetFillDirection(kgdCircOut);
  mail->SetGradient(true);
  mail->SetCaption("Email");
  mail->SetCaptionCentered(false);
  mail->SetCaptionX(35);
  mail->SetCaptionY(30);
  FontAttributes lime = CaptionFont();
  lime.color = Colors::Lime;
  mail->SetFont(lime);

  QImage image(page.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    page.render(&image);
  }
}
BENCHMARK(CreditsPageRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
