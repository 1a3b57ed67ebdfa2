// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/ShapeControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shape/RecordingCanvas.h"

namespace vorn {
namespace {

using Kind = CanvasCall::Kind;

// Checks what a ShapeControl sends to its canvas when painted and how it asks for repaints when
// changed. The target below only tallies the two kinds of repaint request and paints nothing, so a
// test calls Paint itself. A RecordingCanvas keeps the calls in order, and a test either compares
// the whole sequence through Dump() or picks out one kind with Only() to look at its geometry, pen
// or brush. State is set through the control's setters, or through the pen and brush it owns,
// before the paint that is examined.
struct CountingTarget : RepaintTarget {
  int requested = 0;
  int immediate = 0;
  void RequestRepaint() override { ++requested; }
  void RepaintNow() override { ++immediate; }
};

// Expands counted names, in order, into the one-name-per-line text that Dump() is compared with.
// {{"SetPen", 2}, {"FillRect", 1}} gives SetPen, SetPen and FillRect, each ending in a newline, so
// several results can be joined with + into a longer sequence.
std::string Lines(std::initializer_list<std::pair<const char*, int>> runs) {
  std::string text;
  for (const auto& [kind, count] : runs) {
    for (int i = 0; i < count; ++i) text += std::string(kind) + "\n";
  }
  return text;
}

TEST(ShapeControl, StartsAsAWhiteRectangleWithABlackOnePixelOutlineAndAnEmptyCaption) {
  CountingTarget target;
  ShapeControl control(target);
  EXPECT_EQ(control.Width(), 65);
  EXPECT_EQ(control.Height(), 65);
  // The parentheses around the braced value are needed: without them the preprocessor would take
  // its commas as separators between macro arguments.
  EXPECT_EQ(control.Pen().State(), (PenState{Colors::Black, 1, PenStyle::Solid, PenMode::Copy}));
  EXPECT_EQ(control.Brush().State(), (BrushState{Colors::White, BrushStyle::Solid}));
  EXPECT_EQ(control.Shape(), kstRectangle);
  EXPECT_EQ(control.FillDirection(), kgdUp);
  EXPECT_EQ(control.GradientColor(), Colors::Black);
  EXPECT_FALSE(control.Gradient());
  EXPECT_TRUE(control.CaptionCentered());
  EXPECT_FALSE(control.byUser());
  EXPECT_EQ(control.CaptionX(), 5);
  EXPECT_EQ(control.CaptionY(), 5);
  EXPECT_EQ(control.CaptionAngle(), 0);

  RecordingCanvas canvas;
  control.Paint(canvas);
  // An empty caption still goes through the whole caption drawing, so its four calls are expected
  // after the rectangle.
  EXPECT_EQ(canvas.Dump(), Lines({{"SetPen", 1}, {"SetBrush", 1}, {"Rectangle", 1}, {"CreateBitmap", 1},
                                  {"TextExtent", 1}, {"TextOutRotated", 1}, {"DrawTransparent", 1}}));
  const CanvasCall rectangle = canvas.Only(Kind::Rectangle).front();
  EXPECT_EQ(rectangle.box, (Rect{0, 0, 65, 65}));
  EXPECT_EQ(rectangle.brush.color, Colors::White);
  EXPECT_EQ(canvas.Only(Kind::TextOutRotated).front().text, "");
  // Neither building nor painting the control may ask for a repaint; a request made from within
  // Paint could keep the control repainting without end.
  EXPECT_EQ(target.requested + target.immediate, 0);
}

TEST(ShapeControl, GradientPropertiesRepaintAtOnceTheOthersLaterAndEqualValuesNotAtAll) {
  struct Row {
    const char* name;
    std::function<void(ShapeControl&)> write;
    bool now;
  };
  FontAttributes bigger;
  bigger.height = -30;
  // Each value must differ from the control's default, for example 35 against a CaptionX of 5.
  // Otherwise the first write would change nothing and the row would see no repaint at all.
  const Row rows[] = {
      {"GradientColor", [](ShapeControl& c) { c.SetGradientColor(Colors::Lime); }, true},
      {"Gradient", [](ShapeControl& c) { c.SetGradient(true); }, true},
      {"FillDirection", [](ShapeControl& c) { c.SetFillDirection(kgdCircOut); }, true},
      {"Shape", [](ShapeControl& c) { c.SetShape(kstTorus); }, false},
      {"Caption", [](ShapeControl& c) { c.SetCaption("Vorn"); }, false},
      {"CaptionX", [](ShapeControl& c) { c.SetCaptionX(35); }, false},
      {"CaptionY", [](ShapeControl& c) { c.SetCaptionY(30); }, false},
      {"CaptionCentered", [](ShapeControl& c) { c.SetCaptionCentered(false); }, false},
      {"CaptionAngle", [](ShapeControl& c) { c.SetCaptionAngle(90); }, false},
      {"byUser", [](ShapeControl& c) { c.SetByUser(true); }, false},
      {"Font", [bigger](ShapeControl& c) { c.SetFont(bigger); }, false},
      {"Brush.Color", [](ShapeControl& c) { c.Brush().SetColor(Colors::Yellow); }, false},
      {"Pen.Width", [](ShapeControl& c) { c.Pen().SetWidth(3); }, false},
  };
  // Every row gets its own target and control, so both counters start at zero. The first write
  // must raise exactly one of them, and the second write of the same value must leave their sum at
  // 1.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CountingTarget target;
    ShapeControl control(target);
    row.write(control);
    EXPECT_EQ(target.immediate, row.now ? 1 : 0);
    EXPECT_EQ(target.requested, row.now ? 0 : 1);
    row.write(control);
    EXPECT_EQ(target.immediate + target.requested, 1) << "the same value again repaints";
  }
}

TEST(ShapeControl, WritingPenOrBrushCopiesIntoTheOwnedObjectsAndNotifiesOnlyOnAChange) {
  CountingTarget target;
  ShapeControl control(target);
  TBrush* const ownedBrush = &control.Brush();

  // A default pen and brush equal those of a new control, so assigning them is no change and must
  // stay silent.
  TBrush same;
  control.SetBrush(same);
  TPen samePen;
  control.SetPen(samePen);
  EXPECT_EQ(target.requested, 0);

  TBrush clear;
  clear.SetStyle(BrushStyle::Clear);
  clear.SetColor(Colors::Lime);
  control.SetBrush(clear);
  EXPECT_EQ(target.requested, 1);  // one notice for the whole copy
  // The address must stay the same after the assignment, because callers may hold the reference
  // that Brush() returned.
  EXPECT_EQ(&control.Brush(), ownedBrush);
  EXPECT_EQ(control.Brush().State(), clear.State());

  TPen wide;
  wide.SetWidth(5);
  wide.SetStyle(PenStyle::Dot);
  control.SetPen(wide);
  EXPECT_EQ(target.requested, 2);
  EXPECT_EQ(control.Pen().Width(), 5);

  // A negative width must leave the old value of 5 in place and send no notice, so the count stays
  // at 2.
  control.Pen().SetWidth(-2);  // refused
  EXPECT_EQ(control.Pen().Width(), 5);
  EXPECT_EQ(target.requested, 2);
}

TEST(ShapeControl, AGradientPaintClipsFillsUnclipsDeletesThenOutlines) {
  CountingTarget target;
  ShapeControl control(target);
  control.SetBounds(144, 24, 193, 89);
  // The pen differs from the solid one used during the fill in colour, width and style, which is
  // why three separate SetPen calls are expected when it is put back before the outline.
  control.Pen().Assign(PenState{Colors::Red, 3, PenStyle::Dash, PenMode::Copy});
  control.SetGradient(true);
  RecordingCanvas canvas;
  control.Paint(canvas);

  EXPECT_EQ(canvas.Dump(), Lines({{"SetPen", 1}, {"SetBrush", 1},            // the control's pen and brush
                                  {"SetBrush", 1},                           // solid for the fill
                                  {"CreateRectRegion", 1}, {"SelectClipRegion", 1},
                                  {"SetPen", 1},                             // solid, copy
                                  {"SetBrush", 1}, {"FillRect", 1}, {"SetBrush", 1}, {"FillRect", 1}}) +
                               [] {
                                 std::string bands;
                                 // Starts at 2 because the first two bands are spelled out above;
                                 // the 254 added here bring the fill to 256 bands.
                                 for (int i = 2; i < 256; ++i) bands += "SetBrush\nFillRect\n";
                                 return bands;
                               }() +
                               Lines({{"ClearClipRegion", 1}, {"DeleteRegion", 1},
                                      {"SetBrush", 1},                       // clear
                                      {"SetPen", 3},                         // colour, width, style
                                      {"Rectangle", 1}, {"CreateBitmap", 1}, {"TextExtent", 1},
                                      {"TextOutRotated", 1}, {"DrawTransparent", 1}}));

  // The region is built in the parent's coordinates.
  EXPECT_EQ(canvas.Only(Kind::CreateRectRegion).front().box, (Rect{145, 25, 336, 112}));
  // The outline is in the control's own coordinates, inset for the pen of width 3. Moving it by
  // Left 144 and Top 24 gives the region's box above: 1 + 144 = 145, 1 + 24 = 25, 192 + 144 = 336
  // and 88 + 24 = 112.
  EXPECT_EQ(canvas.Only(Kind::Rectangle).front().box, (Rect{1, 1, 192, 88}));
  const CanvasCall outline = canvas.Only(Kind::Rectangle).front();
  EXPECT_EQ(outline.brush.style, BrushStyle::Clear);
  EXPECT_EQ(outline.pen, (PenState{Colors::Red, 3, PenStyle::Dash, PenMode::Copy}));
  // The fill covers the whole control, not the paint box.
  EXPECT_EQ(canvas.Only(Kind::FillRect).back().box, (Rect{0, 89, 193, 89}));
}

TEST(ShapeControl, EveryFigureDeletesItsRegionsAndLeavesNoClip) {
  for (int value = 0; value < ShapeTypeCount; ++value) {
    const auto shape = static_cast<TkwShapeType>(value);
    SCOPED_TRACE(ShapeTypeName(shape));
    // The sizes 1 by 1 and 0 by 0 leave a figure little or no area. Its region must still be
    // created, selected once, cleared once and deleted, just as at 100 by 60.
    for (const auto& [width, height] : {std::pair{100, 60}, std::pair{1, 1}, std::pair{0, 0}}) {
      CountingTarget target;
      ShapeControl control(target);
      control.SetBounds(10, 20, width, height);
      control.SetShape(shape);
      control.SetGradient(true);
      control.SetFillDirection(kgdCircIn);
      RecordingCanvas canvas;
      control.Paint(canvas);
      // A figure may be combined from several regions, so the intermediate ones have to be deleted
      // as well as the one selected for clipping.
      EXPECT_TRUE(canvas.LiveRegions().empty());
      const auto selected = canvas.Only(Kind::SelectClipRegion);
      const auto cleared = canvas.Only(Kind::ClearClipRegion);
      ASSERT_EQ(selected.size(), 1u);
      ASSERT_EQ(cleared.size(), 1u);
      EXPECT_LE(canvas.Only(Kind::CombineRegion).size(), 2u);
    }
  }
}

TEST(ShapeControl, TheValveFillsBothTrianglesWithOrWithoutAGradient) {
  // Filling by the alternate rule and clipping by the winding rule both keep the two triangles
  // of the crossed outline; the vertex list is what both use.
  for (bool gradient : {false, true}) {
    CountingTarget target;
    ShapeControl control(target);
    control.SetBounds(0, 0, 100, 60);
    control.SetShape(kstValve);
    control.SetGradient(gradient);
    RecordingCanvas canvas;
    control.Paint(canvas);
    const CanvasCall polygon = canvas.Only(Kind::Polygon).front();
    // With a pen of width 1 the corners run from 0 to 99 and from 0 to 59. Their order makes the
    // two diagonals cross in the middle, which leaves one triangle on the left and one on the
    // right; listing them around the edge would give a full rectangle.
    EXPECT_EQ(polygon.vertices, (std::vector<Point>{{0, 0}, {99, 59}, {99, 0}, {0, 59}}));
    EXPECT_EQ(polygon.brush.style, gradient ? BrushStyle::Clear : BrushStyle::Solid);
    // The region's vertices can be compared directly with the polygon's only because the control
    // sits at 0, 0, so moving to the parent's coordinates adds nothing.
    if (gradient) {
      EXPECT_EQ(canvas.Only(Kind::CreatePolygonRegion).front().vertices, polygon.vertices);
    }
  }
}

TEST(ShapeControl, BoundsStayInTheWidgetRangeSoNoCoordinateOverflows) {
  CountingTarget target;
  ShapeControl control(target);
  // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit in an int.
  // Positions are limited to 16777215 either way, the width to the same maximum, and the negative
  // height becomes 0.
  control.SetBounds(-2147483647 - 1, 2147483647, 2147483647, -5);
  EXPECT_EQ(control.Left(), -(1 << 24) + 1);
  EXPECT_EQ(control.Top(), (1 << 24) - 1);
  EXPECT_EQ(control.Width(), (1 << 24) - 1);
  EXPECT_EQ(control.Height(), 0);
  control.SetShape(kstCubeHalf);
  control.SetGradient(true);
  RecordingCanvas canvas;
  control.Paint(canvas);  // under the sanitizers: no signed overflow anywhere
  // The silhouette starts at (X0, Y1) = (0, -1), moved by Left and Top.
  EXPECT_EQ(canvas.Only(Kind::CreatePolygonRegion).front().vertices.front(), (Point{-(1 << 24) + 1, (1 << 24) - 2}));
}

TEST(ShapeControl, AShapeBeyondTheLastDrawsOnlyTheCaption) {
  // With no figure to draw, the gradient must be skipped too: no region, clip or band appears,
  // although the gradient is switched on.
  CountingTarget target;
  ShapeControl control(target);
  control.SetShape(static_cast<TkwShapeType>(54));
  control.SetGradient(true);
  RecordingCanvas canvas;
  control.Paint(canvas);
  EXPECT_EQ(canvas.Dump(), Lines({{"SetPen", 1}, {"SetBrush", 1}, {"CreateBitmap", 1}, {"TextExtent", 1},
                                  {"TextOutRotated", 1}, {"DrawTransparent", 1}}));
}

TEST(ShapeControl, ByUserReplacesTheCaptionWithTheCallbackAfterTheFigure) {
  CountingTarget target;
  ShapeControl control(target);
  control.SetCaption("hidden");
  control.SetByUser(true);
  {
    // With byUser set but no callback installed, the figure is still drawn and the caption stays
    // away.
    RecordingCanvas canvas;
    control.Paint(canvas);
    EXPECT_EQ(canvas.Dump(), Lines({{"SetPen", 1}, {"SetBrush", 1}, {"Rectangle", 1}}));
  }
  int calls = 0;
  control.SetOnUserDraw([&](ShapeControl& sender) {
    ++calls;
    EXPECT_EQ(&sender, &control);
    // The control offers its canvas only while it paints: it must be set here and null again once
    // Paint has returned. The assertion may stand in the lambda because the lambda returns void.
    ASSERT_NE(sender.Canvas(), nullptr);
    sender.Canvas()->Ellipse({1, 2, 3, 4});
  });
  control.SetGradient(true);
  RecordingCanvas canvas;
  control.Paint(canvas);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(canvas.Only(Kind::CreateBitmap).empty());
  // The ellipse must be the very last call, so nothing is drawn over what the callback drew.
  ASSERT_EQ(canvas.calls.back().kind, Kind::Ellipse);
  // The callback sees the state the gradient left: a clear brush and the control's pen.
  EXPECT_EQ(canvas.calls.back().brush.style, BrushStyle::Clear);
  EXPECT_EQ(control.Canvas(), nullptr);
}

}  // namespace
}  // namespace vorn
