// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/GradientFill.h"

#include <gtest/gtest.h>

#include "shape/RecordingCanvas.h"

namespace vorn {
namespace {

using Kind = CanvasCall::Kind;

// One recorded call reduced to what the gradient tests compare.
struct Fill {
  Rect box;
  Rgb color;
};

// The fills of a gradient with the brush colour each one was painted in.
std::vector<Fill> FillsOf(const GradientSettings& settings, Kind kind = Kind::FillRect) {
  // A fresh recorder for each call, so brush, pen and system colours set in one gradient cannot
  // leak into the next.
  RecordingCanvas canvas;
  GradientFill(canvas, settings);
  std::vector<Fill> fills;
  // The recorded order is kept; the tests below rely on the index being the step number.
  for (const CanvasCall& call : canvas.Only(kind)) fills.push_back({call.box, RgbOf(call.brush.color)});
  return fills;
}

// The casts keep just the low eight bits, so the level has to lie between 0 and 255.
Rgb Grey(int level) { return {static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level)}; }

// Each channel moves by its own signed difference, scaled by step / count and rounded to the
// nearest. For step 3 of 5: 10 + 147 = 157, 200 - 120 = 80, and 255 - 76.8 rounds to 178.
TEST(GradientFill, StepColourRunsFromStartToEndWithinEachChannel) {
  const Rgb start{10, 200, 255};
  const int dR = 245, dG = -200, dB = -128;
  EXPECT_EQ(StepColor(start, dR, dG, dB, 0, 255), start);
  EXPECT_EQ(StepColor(start, dR, dG, dB, 255, 255), (Rgb{255, 0, 127}));
  EXPECT_EQ(StepColor(start, dR, dG, dB, 1, 255), (Rgb{11, 199, 254}));
  EXPECT_EQ(StepColor(start, dR, dG, dB, 3, 5), (Rgb{157, 80, 178}));
}

// Band n runs from n * 100 / 256 to (n + 1) * 100 / 256, both rounded. Band 1 goes from 0.39 to
// 0.78, that is row 0, while band 0 rounds to nothing. With fewer rows than bands many bands are
// empty, and the extreme colours 0 and 255 both fall on empty ones.
TEST(GradientFill, HorizontalBandsDivideByTwoHundredFiftySixAndColoursByTwoHundredFiftyFive) {
  GradientSettings settings{Colors::Black, Colors::White, kgdUp, 50, 100};
  const std::vector<Fill> fills = FillsOf(settings);
  ASSERT_EQ(fills.size(), 256u);
  EXPECT_EQ(fills[0].box, (Rect{0, 0, 50, 0}));    // empty
  EXPECT_EQ(fills[1].box, (Rect{0, 0, 50, 1}));    // row 0
  EXPECT_EQ(fills[1].color, Grey(1));
  EXPECT_EQ(fills[254].box, (Rect{0, 99, 50, 100}));  // row 99
  EXPECT_EQ(fills[254].color, Grey(254));
  EXPECT_EQ(fills[255].box, (Rect{0, 100, 50, 100}));  // empty
  EXPECT_EQ(fills[255].color, Grey(255));

  // kgdDown swaps the colours of kgdUp over the same bands.
  settings.direction = kgdDown;
  const std::vector<Fill> down = FillsOf(settings);
  EXPECT_EQ(down[1].box, fills[1].box);
  // Step 1 now counts from the white end: 255 - 1.
  EXPECT_EQ(down[1].color, Grey(254));
}

TEST(GradientFill, VerticalBandsRunAcrossTheWidth) {
  // The settings take the brush colour first and the gradient colour second. 512 columns divide
  // evenly into 256 bands of two.
  const std::vector<Fill> fills = FillsOf({Colors::Red, Colors::Blue, kgdRight, 512, 30});
  ASSERT_EQ(fills.size(), 256u);
  EXPECT_EQ(fills[0].box, (Rect{0, 0, 2, 30}));
  EXPECT_EQ(fills[0].color, (Rgb{0, 0, 255}));  // kgdRight starts with the gradient colour
  EXPECT_EQ(fills[255].box, (Rect{510, 0, 512, 30}));
  EXPECT_EQ(fills[255].color, (Rgb{255, 0, 0}));
}

TEST(GradientFill, ShrinkingBoxesStartPastTheEdgesAndEndAtTheCentre) {
  // The Credits page's first shape: from the black rim to the white middle.
  for (Kind kind : {Kind::Ellipse, Kind::FillRect}) {
    // The circle pattern draws ellipses and the rectangle pattern fills rectangles; boxes and
    // colours are expected to be the same in both.
    const TkwFillDirection direction = kind == Kind::Ellipse ? kgdCircOut : kgdRectOut;
    SCOPED_TRACE(FillDirectionName(direction));
    const std::vector<Fill> boxes = FillsOf({Colors::White, Colors::Black, direction, 193, 89}, kind);
    ASSERT_EQ(boxes.size(), 256u);
    // One more than the 193 x 89 control in each direction, so the first box covers the last
    // column and row even though its right and bottom edges are exclusive.
    EXPECT_EQ(boxes.front().box, (Rect{0, 0, 194, 90}));
    EXPECT_EQ(boxes.front().color, Grey(0));
    // The inset has grown to half the size, 193 / 2 = 96 and 89 / 2 = 44; measured back from 194
    // and 90 it leaves a box of 2 x 2.
    EXPECT_EQ(boxes.back().box, (Rect{96, 44, 98, 46}));
    EXPECT_EQ(boxes.back().color, Grey(255));
  }
  // kgdRectIn and kgdCircIn start from the brush colour.
  EXPECT_EQ(FillsOf({Colors::White, Colors::Black, kgdCircIn, 193, 89}, Kind::Ellipse).front().color, Grey(255));
}

// An outline would draw a ring of the pen's colour at each step, so the pen is made clear and put
// in copy mode first. Afterwards colour and width are as before, but the style is solid even
// though a dashed pen went in, and the mode stays at copy.
TEST(GradientFill, ShrinkingEllipsesHaveNoOutlineAndThePenComesBackSolid) {
  RecordingCanvas canvas;
  canvas.SetPen({Colors::Red, 3, PenStyle::Dash, PenMode::Xor});
  GradientFill(canvas, {Colors::White, Colors::Black, kgdCircIn, 40, 40});
  for (const CanvasCall& ellipse : canvas.Only(Kind::Ellipse)) {
    ASSERT_EQ(ellipse.pen.style, PenStyle::Clear);
    ASSERT_EQ(ellipse.pen.mode, PenMode::Copy);
    ASSERT_EQ(ellipse.brush.style, BrushStyle::Solid);
  }
  EXPECT_EQ(canvas.Pen(), (PenState{Colors::Red, 3, PenStyle::Solid, PenMode::Copy}));
}

TEST(GradientFill, CentreRowsMirrorUpsideDownFromTheBottomEdge) {
  const std::vector<Fill> fills = FillsOf({Colors::Black, Colors::White, kgdVertCenter, 30, 10});
  // Half of 10 is 5, so the steps run from 0 to 5, each with a fill from the top and one from the
  // bottom.
  ASSERT_EQ(fills.size(), 12u);  // 2 x (half + 1)
  for (int n = 0; n <= 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(fills[2 * n].box, (Rect{0, n, 30, n + 1}));
    // Top and bottom are reversed here, and such a rectangle paints the row at its first edge, 10
    // - n. For n = 0 that is row 10, just below the control; for n = 5 both fills meet in row 5.
    EXPECT_EQ(fills[2 * n + 1].box, (Rect{0, 10 - n, 30, 9 - n}));
    // Five steps lead from black to white: 255 * n / 5.
    EXPECT_EQ(fills[2 * n].color, Grey(51 * n));
    EXPECT_EQ(fills[2 * n + 1].color, Grey(51 * n));
  }
  const std::vector<Fill> columns = FillsOf({Colors::Black, Colors::White, kgdHorizCenter, 4, 7});
  ASSERT_EQ(columns.size(), 6u);
  // The same reversal for columns: left 4 and right 3, which paints column 4, just past the width
  // of 4.
  EXPECT_EQ(columns[1].box, (Rect{4, 0, 3, 7}));
}

// At these sizes half is 0. The fills are judged by the area they paint, since a reversed
// rectangle looks empty by its edges but may still paint a line.
TEST(GradientFill, TinyControlsPaintNothingWithTheCentrePainters) {
  for (int size : {0, 1}) {
    SCOPED_TRACE(size);
    for (const Fill& fill : FillsOf({Colors::Black, Colors::White, kgdHorizCenter, size, size})) {
      const Rect area = FilledArea(fill.box);
      EXPECT_TRUE(area.left >= area.right || area.top >= area.bottom);
    }
  }
}

TEST(GradientFill, SystemColoursAreResolvedAtEveryFill) {
  RecordingCanvas canvas;
  // Index 15 is the button face in the Windows system colour table. Both ends of the gradient use
  // it, so each gradient is uniform and any of its fills can be compared.
  canvas.systemColors[15] = {200, 100, 0};
  GradientFill(canvas, {Colors::ButtonFace, Colors::ButtonFace, kgdUp, 10, 10});
  canvas.systemColors[15] = {0, 0, 90};
  GradientFill(canvas, {Colors::ButtonFace, Colors::ButtonFace, kgdUp, 10, 10});
  const std::vector<CanvasCall> fills = canvas.Only(Kind::FillRect);
  // The first fill belongs to the first gradient and the last to the second. A colour resolved
  // once and kept would make the two equal.
  EXPECT_EQ(RgbOf(fills.front().brush.color), (Rgb{200, 100, 0}));
  EXPECT_EQ(RgbOf(fills.back().brush.color), (Rgb{0, 0, 90}));
}

// When the second edge lies before the first, the painted span runs from second + 1 to first + 1:
// 10 to 9 becomes 10 to 11, and 7 to 5 becomes 6 to 8. Equal edges stay empty.
TEST(FilledArea, AnUpsideDownRectangleIsTheLineAtItsFirstEdge) {
  struct Row {
    Rect given, painted;
  };
  const Row rows[] = {
      {{0, 3, 10, 4}, {0, 3, 10, 4}},
      {{0, 10, 10, 9}, {0, 10, 10, 11}},
      {{7, 0, 5, 4}, {6, 0, 8, 4}},
      {{0, 5, 10, 5}, {0, 5, 10, 5}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FilledArea(row.given), row.painted);
  }
}

}  // namespace
}  // namespace vorn
