// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/Figures.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorn {
namespace {

using Points = std::vector<Point>;

// Builds the paint box for the same shape it asks the figure of, since square shapes get a
// different box. A missing figure is recorded as a failure and replaced by an empty one, so
// callers check the number of steps or parts before indexing where that matters.
Figure FigureIn(TkwShapeType shape, int width, int height, int pen = 1) {
  const auto figure = FigureFor(shape, ComputePaintBox(width, height, pen, shape));
  EXPECT_TRUE(figure.has_value());
  return figure.value_or(Figure{});
}

// In a 100 x 60 control, pen 1: X1 = 99, Y1 = 59, W2 = 50, W3 = 33, W4 = 25, W16 = 6,
// H2 = 30, H3 = 20, H4 = 15, H16 = 3.
TEST(Figures, PolygonVerticesAreDrawnAndClippedAlike) {
  // One vertex list serves both checks below: the outline that is drawn and the region that clips.
  struct Row {
    TkwShapeType shape;
    int width, height;
    Points vertices;
  };
  // The first row traced: the shaft of the right arrow lies between H2 - H16 = 27 and H2 + H16 =
  // 33, and its head begins at X1 - W4 = 74 and ends in the point (99, 30). Far edges are taken
  // from X1 and Y1, not from the width and height, so vertices stay on the last column and row.
  const std::vector<Row> rows = {
      {kstArrowRight, 100, 60, {{0, 27}, {74, 27}, {74, 0}, {99, 30}, {74, 59}, {74, 33}, {0, 33}}},
      {kstArrowUp, 100, 60, {{44, 59}, {44, 15}, {0, 15}, {50, 0}, {99, 15}, {56, 15}, {56, 59}}},
      {kstTriangleUp, 65, 65, {{32, 0}, {64, 64}, {0, 64}}},
      {kstTriangleLeft, 100, 60, {{99, 0}, {99, 59}, {0, 30}}},
      {kstHexagonFlat, 100, 60, {{25, 0}, {74, 0}, {99, 30}, {74, 59}, {25, 59}, {0, 30}}},
      {kstValve, 100, 60, {{0, 0}, {99, 59}, {99, 0}, {0, 59}}},
      {kst4Point, 100, 60, {{0, 0}, {50, 15}, {99, 0}, {74, 30}, {99, 59}, {50, 44}, {0, 59}, {25, 30}}},
      // Twice as wide as high: the H bar's uprights are both W4 = 50 wide ...
      {kstHBar, 200, 100,
       {{0, 0}, {50, 0}, {50, 25}, {149, 25}, {149, 0}, {199, 0}, {199, 99}, {149, 99}, {149, 74}, {50, 74},
        {50, 99}, {0, 99}}},
      // ... while the right-hand upright of these two L bars is H4 = 25 wide ...
      {kstLBarUpRight, 200, 100, {{0, 0}, {199, 0}, {199, 99}, {174, 99}, {174, 25}, {0, 25}}},
      {kstLBarRight, 200, 100, {{199, 0}, {199, 99}, {0, 99}, {0, 74}, {174, 74}, {174, 0}}},
      // ... and the left-hand one of these W4 = 50.
      {kstLBarUpLeft, 200, 100, {{0, 0}, {199, 0}, {199, 25}, {50, 25}, {50, 99}, {0, 99}}},
      {kstLBarLeft, 200, 100, {{0, 0}, {0, 99}, {199, 99}, {199, 74}, {50, 74}, {50, 0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(ShapeTypeName(row.shape));
    const Figure figure = FigureIn(row.shape, row.width, row.height);
    // Fatal, because the first step is indexed next.
    ASSERT_EQ(figure.steps.size(), 1u);
    EXPECT_EQ(figure.steps[0].kind, Primitive::Polygon);
    EXPECT_EQ(figure.steps[0].vertices, row.vertices);
    // The clip is a single polygon equal to the drawn one; if the two differed, a gradient would
    // spill over the outline or stop short of it.
    ASSERT_EQ(figure.clip.parts.size(), 1u);
    EXPECT_EQ(figure.clip.parts[0].kind, RegionKind::Polygon);
    EXPECT_EQ(figure.clip.parts[0].vertices, row.vertices);
  }
}

TEST(Figures, SolidsDrawEveryFaceButClipToTheSilhouette) {
  const Figure cube = FigureIn(kstCubeHalf, 100, 60);
  ASSERT_EQ(cube.steps.size(), 1u);
  // One path draws the three visible faces by running over shared edges again, so the inner corner
  // (66, 39) occurs three times. It is (X1 - W3, Y1 - H3), and the depth of the cube is the step
  // (33, -20) from there to (99, 19).
  EXPECT_EQ(cube.steps[0].vertices, (Points{{66, 39}, {0, 39}, {0, 59}, {66, 59}, {66, 39}, {99, 19}, {99, 39},
                                            {66, 59}, {66, 39}, {0, 39}, {33, 19}, {99, 19}}));
  // The clip lists just the six outer corners. The inner corner and the retraced edges are left
  // out, since they add nothing to the area.
  EXPECT_EQ(cube.clip.parts[0].vertices, (Points{{0, 59}, {66, 59}, {99, 39}, {99, 19}, {33, 19}, {0, 39}}));

  // The cube seen from below on the right shares its silhouette with the one from above on the left.
  EXPECT_EQ(FigureIn(kstCubeDownRight, 100, 60).clip.parts[0].vertices,
            FigureIn(kstCubeUpLeft, 100, 60).clip.parts[0].vertices);
  // The inner edges of the pyramid are missing here as well: four outer corners remain, with the
  // apex at (W2, 0).
  EXPECT_EQ(FigureIn(kstPyramid, 100, 60).clip.parts[0].vertices,
            (Points{{0, 59}, {66, 59}, {99, 39}, {50, 0}}));
}

// Boxes of rectangles and ellipses exclude their right and bottom edges, so they reach X0 + W and
// Y0 + H, one past the X1 and Y1 that polygon vertices use.
TEST(Figures, BoxedFiguresUseTheWholeBoxAndRoundCornersFromTheShorterSide) {
  const Figure round = FigureIn(kstRoundRect, 200, 40);
  EXPECT_EQ(round.steps[0].kind, Primitive::RoundRect);
  EXPECT_EQ(round.steps[0].box, (Rect{0, 0, 200, 40}));
  // A quarter of the shorter side, 40 / 4, in both directions; a quarter of the width would give
  // 50.
  EXPECT_EQ(round.steps[0].cornerWidth, 10);
  EXPECT_EQ(round.steps[0].cornerHeight, 10);
  EXPECT_EQ(round.clip.parts[0].kind, RegionKind::RoundRect);
  EXPECT_EQ(round.clip.parts[0].cornerWidth, 10);

  const Figure circle = FigureIn(kstCircle, 100, 60);
  EXPECT_EQ(circle.steps[0].kind, Primitive::Ellipse);
  // The box is a square of 60 centred in the width: (100 - 60) / 2 = 20, and 20 + 60 = 80.
  EXPECT_EQ(circle.steps[0].box, (Rect{20, 0, 80, 60}));
  EXPECT_EQ(circle.clip.parts[0].box, (Rect{20, 0, 80, 60}));

  const Figure wide = FigureIn(kstRectangle, 100, 60, 5);
  // Pen 5 moves the box in by 2 and leaves 96 x 56, hence 2 + 96 = 98 and 2 + 56 = 58.
  EXPECT_EQ(wide.steps[0].box, (Rect{2, 2, 98, 58}));
}

TEST(Figures, BowlsArePiesClippedToTheirHalf) {
  struct Row {
    TkwShapeType shape;
    // The arc runs counter-clockwise from start to end, so the order of the two points picks the
    // half. From the top (50, 0) to the bottom (50, 60) it passes the left side; swapped, it
    // passes the right.
    Point start, end;
    Rect half;
  };
  const Row rows[] = {
      {kstBowlLeft, {50, 0}, {50, 60}, {0, 0, 50, 60}},
      {kstBowlRight, {50, 60}, {50, 0}, {50, 0, 100, 60}},
      {kstBowlDown, {0, 30}, {100, 30}, {0, 30, 100, 60}},
      {kstBowlUp, {100, 30}, {0, 30}, {0, 0, 100, 30}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(ShapeTypeName(row.shape));
    const Figure bowl = FigureIn(row.shape, 100, 60);
    ASSERT_EQ(bowl.steps.size(), 1u);
    EXPECT_EQ(bowl.steps[0].kind, Primitive::Pie);
    // The pie is cut from the ellipse of the whole box, not from an ellipse fitted into the half.
    EXPECT_EQ(bowl.steps[0].box, (Rect{0, 0, 100, 60}));
    EXPECT_EQ(bowl.steps[0].start, row.start);
    EXPECT_EQ(bowl.steps[0].end, row.end);
    ASSERT_EQ(bowl.clip.parts.size(), 2u);
    EXPECT_EQ(bowl.clip.parts[0].kind, RegionKind::Ellipse);
    EXPECT_EQ(bowl.clip.parts[1].kind, RegionKind::Rectangle);
    EXPECT_EQ(bowl.clip.parts[1].box, row.half);
    // The clip is what the ellipse and the half rectangle have in common. The operators stand
    // between the parts, so two parts have one.
    EXPECT_EQ(bowl.clip.ops, std::vector<RegionOp>{RegionOp::And});
  }
}

TEST(Figures, EllipseGroupsEndOnePixelShortAndCombineTheirRegions) {
  struct Row {
    TkwShapeType shape;
    std::vector<Rect> ellipses;
    RegionOp op;
  };
  // The ellipses end at X1 = 99 and Y1 = 59, although these edges are exclusive. In the torus the
  // hole is inset by W4 and H4: 25 to 74 and 15 to 44. With two holes side by side, the first
  // spans W8 = 12 to W2 - W8 = 38 and the second W2 + W8 = 62 to X1 - W8 = 87.
  const Row rows[] = {
      {kstCloudLeft, {{0, 0, 74, 44}, {25, 15, 99, 59}}, RegionOp::Or},
      {kstCloudRight, {{25, 0, 99, 44}, {0, 15, 74, 59}}, RegionOp::Or},
      {kstTorus, {{0, 0, 99, 59}, {25, 15, 74, 44}}, RegionOp::Xor},
      {kst2HoleHoriz, {{0, 0, 99, 59}, {12, 15, 38, 44}, {62, 15, 87, 44}}, RegionOp::Xor},
      {kst2HoleVert, {{0, 0, 99, 59}, {25, 7, 74, 23}, {25, 37, 74, 52}}, RegionOp::Xor},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(ShapeTypeName(row.shape));
    const Figure group = FigureIn(row.shape, 100, 60);
    // Fatal, since the loop indexes the steps by the expected ellipses.
    ASSERT_EQ(group.steps.size(), row.ellipses.size());
    for (std::size_t i = 0; i < row.ellipses.size(); ++i) {
      EXPECT_EQ(group.steps[i].kind, Primitive::Ellipse);
      EXPECT_EQ(group.steps[i].box, row.ellipses[i]);
      EXPECT_EQ(group.clip.parts[i].kind, RegionKind::Ellipse);
      EXPECT_EQ(group.clip.parts[i].box, row.ellipses[i]);
    }
    // One operator fewer than parts. Or joins the overlapping cloud halves into one area; Xor
    // takes the holes out, because each lies wholly inside the outer ellipse and the holes do not
    // overlap.
    EXPECT_EQ(group.clip.ops, std::vector<RegionOp>(row.ellipses.size() - 1, row.op));
  }
}

TEST(Figures, EveryValueUpToTheLastHasAFigureAndNoneBeyond) {
  for (int value = 0; value < ShapeTypeCount; ++value) {
    const auto shape = static_cast<TkwShapeType>(value);
    SCOPED_TRACE(ShapeTypeName(shape));
    const auto figure = FigureFor(shape, ComputePaintBox(65, 65, 1, shape));
    ASSERT_TRUE(figure.has_value());
    EXPECT_FALSE(figure->steps.empty());
    // This relation also rules out a clip without parts, as zero parts could never equal a number
    // of operators plus one.
    EXPECT_EQ(figure->clip.ops.size() + 1, figure->clip.parts.size());
  }
  // The box is computed for a plain rectangle, so the unknown value reaches FigureFor alone. The
  // answer is an empty optional, not a figure without steps.
  EXPECT_FALSE(FigureFor(static_cast<TkwShapeType>(54), ComputePaintBox(65, 65, 1, kstRectangle)).has_value());
  EXPECT_FALSE(FigureFor(static_cast<TkwShapeType>(255), ComputePaintBox(65, 65, 1, kstRectangle)).has_value());
}

}  // namespace
}  // namespace vorn
