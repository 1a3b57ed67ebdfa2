// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/Figures.h"

#include <utility>

namespace vorn {

namespace {

using Points = std::vector<Point>;

// Turns a shape type and the measures of its paint box into a Figure: the steps that draw it and
// the region that clips it. FigureFor picks the coordinates in one switch, and the helpers build
// steps and region parts from the same numbers, so that the clip follows what is drawn. The parts
// of a clip are joined by its ops, one fewer than the parts. Nothing is drawn here and no state is
// kept between calls.
DrawStep BoxStep(Primitive kind, Rect box) {
    DrawStep step;
    step.kind = kind;
    step.box = box;
    return step;
}

// Corner sizes and vertices keep their defaults, so the rounded shapes set their corners
// afterwards.
RegionPart BoxPart(RegionKind kind, Rect box) {
    RegionPart part;
    part.kind = kind;
    part.box = box;
    return part;
}

// A polygon drawn and clipped by the same vertex list.
Figure PolygonFigure(Points vertices) {
    Figure figure;
    DrawStep step;
    step.kind = Primitive::Polygon;
    // Copied here and moved only into the region part below; moving first would leave the step
    // without vertices.
    step.vertices = vertices;
    figure.steps.push_back(std::move(step));
    RegionPart part;
    part.kind = RegionKind::Polygon;
    part.vertices = std::move(vertices);
    figure.clip.parts.push_back(std::move(part));
    return figure;
}

// A path of faces drawn as one polygon, clipped by its silhouette.
Figure SolidFigure(Points path, Points silhouette) {
    // PolygonFigure has also made the path the clip; the next line replaces that list in its only
    // part. The path returns to corners where faces meet so that the pen draws the inner edges,
    // while the silhouette has the outer corners alone.
    Figure figure = PolygonFigure(std::move(path));
    figure.clip.parts.front().vertices = std::move(silhouette);
    return figure;
}

// Ellipses drawn one over the other, their regions combined by op from the left.
Figure EllipseGroup(std::vector<Rect> boxes, RegionOp op) {
    Figure figure;
    for (const Rect& box : boxes) {
        figure.steps.push_back(BoxStep(Primitive::Ellipse, box));
        figure.clip.parts.push_back(BoxPart(RegionKind::Ellipse, box));
    }
    // boxes must not be empty, as its unsigned size less one would wrap round. Three boxes give
    // two ops: (first op second) op third.
    figure.clip.ops.assign(boxes.size() - 1, op);
    return figure;
}

// Half of the ellipse of the box: the pie from start to end, clipped by the ellipse and the half.
Figure Bowl(Rect box, Point start, Point end, Rect half) {
    // The pie runs counter-clockwise from start to end, so their order decides which half is
    // drawn, and half must be the rectangle on that same side. The region is what the whole
    // ellipse and that rectangle have in common.
    Figure figure;
    DrawStep step = BoxStep(Primitive::Pie, box);
    step.start = start;
    step.end = end;
    figure.steps.push_back(step);
    figure.clip.parts.push_back(BoxPart(RegionKind::Ellipse, box));
    figure.clip.parts.push_back(BoxPart(RegionKind::Rectangle, half));
    figure.clip.ops.push_back(RegionOp::And);
    return figure;
}

}  // namespace

// The result depends on the arguments alone. The locals repeat the field names of the paint box to
// keep the vertex tables short; offsets are added to X0 and Y0 and taken from X1 and Y1. A new
// shape type needs a case here, or it gets no figure.
std::optional<Figure> FigureFor(TkwShapeType shape, const PaintBox& b) {
    const int X0 = b.X0, Y0 = b.Y0, X1 = b.X1, Y1 = b.Y1, W = b.W, H = b.H;
    const int W2 = b.W2, W3 = b.W3, W4 = b.W4, W8 = b.W8, W16 = b.W16;
    const int H2 = b.H2, H3 = b.H3, H4 = b.H4, H8 = b.H8, H16 = b.H16;
    // Boxes leave out their right column and bottom row, so this one ends at X0 + W and Y0 + H,
    // while the polygons name X1 and Y1 as vertices.
    const Rect box{X0, Y0, X0 + W, Y0 + H};

    switch (shape) {
        // The vertices stay in rows.
        // clang-format off
        case kstRectangle:
        // Both types share one path; what makes a square square must already be in b.
        case kstSquare: {
            Figure figure;
            figure.steps.push_back(BoxStep(Primitive::Rectangle, box));
            figure.clip.parts.push_back(BoxPart(RegionKind::Rectangle, box));
            return figure;
        }
        case kstRoundRect:
        case kstRoundSquare: {
            // Corners from the shorter side before the square box; for the square it is the side.
            const int corner = b.S / 4;
            Figure figure;
            DrawStep step = BoxStep(Primitive::RoundRect, box);
            // Step and region need the same corner, or the clip would cut the drawn curve. The
            // division drops the remainder: S = 42 gives 10, and S below 4 gives 0.
            step.cornerWidth = step.cornerHeight = corner;
            figure.steps.push_back(step);
            RegionPart part = BoxPart(RegionKind::RoundRect, box);
            part.cornerWidth = part.cornerHeight = corner;
            figure.clip.parts.push_back(part);
            return figure;
        }
        case kstEllipse:
        case kstCircle: {
            Figure figure;
            figure.steps.push_back(BoxStep(Primitive::Ellipse, box));
            figure.clip.parts.push_back(BoxPart(RegionKind::Ellipse, box));
            return figure;
        }
        // The vertex order makes the outline cross itself: two diagonals joined by the left and
        // right sides give two triangles that meet in the middle. In kstValveUp the top and bottom
        // sides join them. Going round the corners in order would give a plain rectangle.
        case kstValve: return PolygonFigure({{X0, Y0}, {X1, Y1}, {X1, Y0}, {X0, Y1}});
        case kstValveUp: return PolygonFigure({{X0, Y0}, {X1, Y0}, {X0, Y1}, {X1, Y1}});
        // The roof takes the upper half, from the middle of the top edge down to Y0 + H2; the
        // walls take the rest.
        case kstHouse: return PolygonFigure({{X0 + W2, Y0}, {X1, Y0 + H2}, {X1, Y1}, {X0, Y1}, {X0, Y0 + H2}});
        // Each triangle has its tip in the middle of the side it is named after and the whole
        // opposite side as its base.
        case kstTriangleRight: return PolygonFigure({{X0, Y0}, {X1, Y0 + H2}, {X0, Y1}});
        case kstTriangleUp: return PolygonFigure({{X0 + W2, Y0}, {X1, Y1}, {X0, Y1}});
        case kstTriangleLeft: return PolygonFigure({{X1, Y0}, {X1, Y1}, {X0, Y0 + H2}});
        case kstTriangleDown: return PolygonFigure({{X0, Y0}, {X1, Y0}, {X0 + W2, Y1}});
        // The head is W4 long and as high as the box, the shaft H16 to each side of the middle.
        // With X0 = Y0 = 0, X1 = Y1 = 63, W4 = 16, H2 = 32 and H16 = 4, the shaft lies between y =
        // 28 and y = 36, the head starts at x = 47 and the tip is at (63, 32).
        case kstArrowRight:
            return PolygonFigure({{X0, Y0 + H2 - H16}, {X1 - W4, Y0 + H2 - H16}, {X1 - W4, Y0}, {X1, Y0 + H2},
                                  {X1 - W4, Y1}, {X1 - W4, Y0 + H2 + H16}, {X0, Y0 + H2 + H16}});
        // For the upright arrows the measures change places: the head is H4 high and the shaft W16
        // to each side of the middle.
        case kstArrowUp:
            return PolygonFigure({{X0 + W2 - W16, Y1}, {X0 + W2 - W16, Y0 + H4}, {X0, Y0 + H4}, {X0 + W2, Y0},
                                  {X1, Y0 + H4}, {X0 + W2 + W16, Y0 + H4}, {X0 + W2 + W16, Y1}});
        case kstArrowLeft:
            return PolygonFigure({{X1, Y0 + H2 - H16}, {X0 + W4, Y0 + H2 - H16}, {X0 + W4, Y0}, {X0, Y0 + H2},
                                  {X0 + W4, Y1}, {X0 + W4, Y0 + H2 + H16}, {X1, Y0 + H2 + H16}});
        case kstArrowDown:
            return PolygonFigure({{X0 + W2 - W16, Y0}, {X0 + W2 - W16, Y1 - H4}, {X0, Y1 - H4}, {X0 + W2, Y1},
                                  {X1, Y1 - H4}, {X0 + W2 + W16, Y1 - H4}, {X0 + W2 + W16, Y0}});
        case kstDiamond: return PolygonFigure({{X0 + W2, Y0}, {X1, Y0 + H2}, {X0 + W2, Y1}, {X0, Y0 + H2}});
        // Each corner is cut by W3 and H3: from X0 = 0 to X1 = 30 with W3 = 10, the top edge runs
        // from 10 to 20.
        case kstOctagon:
            return PolygonFigure({{X0 + W3, Y0}, {X1 - W3, Y0}, {X1, Y0 + H3}, {X1, Y1 - H3}, {X1 - W3, Y1},
                                  {X0 + W3, Y1}, {X0, Y1 - H3}, {X0, Y0 + H3}});
        // Points at the top and bottom with upright sides; kstHexagonFlat has its points at the
        // left and right.
        case kstHexagon:
            return PolygonFigure(
                {{X0 + W2, Y0}, {X1, Y0 + H4}, {X1, Y1 - H4}, {X0 + W2, Y1}, {X0, Y1 - H4}, {X0, Y0 + H4}});
        case kstHexagonFlat:
            return PolygonFigure(
                {{X0 + W4, Y0}, {X1 - W4, Y0}, {X1, Y0 + H2}, {X1 - W4, Y1}, {X0 + W4, Y1}, {X0, Y0 + H2}});
        // The direction in the four U names is the open side. Upright bars are W4 thick and level
        // ones H4.
        case kstUBarUp:
            return PolygonFigure({{X0, Y0}, {X0, Y1}, {X1, Y1}, {X1, Y0}, {X1 - W4, Y0}, {X1 - W4, Y1 - H4},
                                  {X0 + W4, Y1 - H4}, {X0 + W4, Y0}});
        case kstUBarLeft:
            return PolygonFigure({{X0, Y0}, {X1, Y0}, {X1, Y1}, {X0, Y1}, {X0, Y1 - H4}, {X1 - W4, Y1 - H4},
                                  {X1 - W4, Y0 + H4}, {X0, Y0 + H4}});
        case kstUBarDown:
            return PolygonFigure({{X0, Y0}, {X0, Y1}, {X0 + W4, Y1}, {X0 + W4, Y0 + H4}, {X1 - W4, Y0 + H4},
                                  {X1 - W4, Y1}, {X1, Y1}, {X1, Y0}});
        case kstUBarRight:
            return PolygonFigure({{X0, Y0}, {X0, Y1}, {X1, Y1}, {X1, Y1 - H4}, {X0 + W4, Y1 - H4},
                                  {X0 + W4, Y0 + H4}, {X1, Y0 + H4}, {X1, Y0}});
        // The back is the full-height bar at the right, the seat lies between Y0 + H2 and Y1 - H4,
        // and both legs are W4 wide. kstChairRight is the mirror image.
        case kstChairLeft:
            return PolygonFigure({{X1, Y0}, {X1 - W4, Y0}, {X1 - W4, Y0 + H2}, {X0, Y0 + H2}, {X0, Y1}, {X0 + W4, Y1},
                                  {X0 + W4, Y1 - H4}, {X1 - W4, Y1 - H4}, {X1 - W4, Y1}, {X1, Y1}});
        case kstChairRight:
            return PolygonFigure({{X0, Y0}, {X0 + W4, Y0}, {X0 + W4, Y0 + H2}, {X1, Y0 + H2}, {X1, Y1}, {X1 - W4, Y1},
                                  {X1 - W4, Y1 - H4}, {X0 + W4, Y1 - H4}, {X0 + W4, Y1}, {X0, Y1}});
        // From the top, counter-clockwise leads through the left side to the bottom. With start
        // and end exchanged the pie would be the right half, which this clip cuts away.
        case kstBowlLeft:
            return Bowl(box, {X0 + W2, Y0}, {X0 + W2, Y0 + H}, {X0, Y0, X0 + W2, Y0 + H});
        case kstBowlRight:
            return Bowl(box, {X0 + W2, Y0 + H}, {X0 + W2, Y0}, {X0 + W2, Y0, X0 + W, Y0 + H});
        // From the left, counter-clockwise leads through the bottom, which gives the lower half;
        // kstBowlUp starts at the right and passes the top.
        case kstBowlDown:
            return Bowl(box, {X0, Y0 + H2}, {X0 + W, Y0 + H2}, {X0, Y0 + H2, X0 + W, Y0 + H});
        case kstBowlUp:
            return Bowl(box, {X0 + W, Y0 + H2}, {X0, Y0 + H2}, {X0, Y0, X0 + W, Y0 + H2});
        // The bars at the top and bottom are H4 high; the upright between them keeps W4 clear on
        // both sides.
        case kstIBar:
            return PolygonFigure({{X0, Y0}, {X1, Y0}, {X1, Y0 + H4}, {X1 - W4, Y0 + H4}, {X1 - W4, Y1 - H4},
                                  {X1, Y1 - H4}, {X1, Y1}, {X0, Y1}, {X0, Y1 - H4}, {X0 + W4, Y1 - H4},
                                  {X0 + W4, Y0 + H4}, {X0, Y0 + H4}});
        // The crossbar fills all between Y0 + H4 and Y1 - H4: from 0 to 40 with H4 = 10 it reaches
        // from 10 to 30.
        case kstHBar:
            return PolygonFigure({{X0, Y0}, {X0 + W4, Y0}, {X0 + W4, Y0 + H4}, {X1 - W4, Y0 + H4}, {X1 - W4, Y0},
                                  {X1, Y0}, {X1, Y1}, {X1 - W4, Y1}, {X1 - W4, Y1 - H4}, {X0 + W4, Y1 - H4},
                                  {X0 + W4, Y1}, {X0, Y1}});
        // The tips are the corners of the box; between them the outline turns in by H4 at the top
        // and bottom and by W4 at the sides.
        case kst4Point:
            return PolygonFigure({{X0, Y0}, {X0 + W2, Y0 + H4}, {X1, Y0}, {X1 - W4, Y0 + H2}, {X1, Y1},
                                  {X0 + W2, Y1 - H4}, {X0, Y1}, {X0 + W4, Y0 + H2}});
        // Sixteen vertices clockwise from the top left, by turns on the border and W8 or H8 inside
        // it. The even alternation makes the zigzag, so vertices are best added or removed in
        // pairs.
        case kstWaggle:
            return PolygonFigure({{X0, Y0}, {X0 + W4, Y0 + H8}, {X0 + W2, Y0}, {X1 - W4, Y0 + H8}, {X1, Y0},
                                  {X1 - W8, Y0 + H4}, {X1, Y0 + H2}, {X1 - W8, Y1 - H4}, {X1, Y1},
                                  {X1 - W4, Y1 - H8}, {X0 + W2, Y1}, {X0 + W4, Y1 - H8}, {X0, Y1},
                                  {X0 + W8, Y1 - H4}, {X0, Y0 + H2}, {X0 + W8, Y0 + H4}});
        // The second ellipse is painted over the first and hides the outline where they overlap;
        // Or keeps the area of both.
        case kstCloudLeft:
            return EllipseGroup({{X0, Y0, X1 - W4, Y1 - H4}, {X0 + W4, Y0 + H4, X1, Y1}}, RegionOp::Or);
        case kstCloudRight:
            return EllipseGroup({{X0 + W4, Y0, X1, Y1 - H4}, {X0, Y0 + H4, X1 - W4, Y1}}, RegionOp::Or);
        // The inner ellipse is painted too, but Xor leaves out what lies in both, and that makes
        // the hole. Or would fill it.
        case kstTorus:
            return EllipseGroup({{X0, Y0, X1, Y1}, {X0 + W4, Y0 + H4, X1 - W4, Y1 - H4}}, RegionOp::Xor);
        // The upright arm on the right of these two is H4 wide, the one on the left W4.
        case kstLBarUpLeft:
            return PolygonFigure({{X0, Y0}, {X1, Y0}, {X1, Y0 + H4}, {X0 + W4, Y0 + H4}, {X0 + W4, Y1}, {X0, Y1}});
        case kstLBarUpRight:
            return PolygonFigure({{X0, Y0}, {X1, Y0}, {X1, Y1}, {X1 - H4, Y1}, {X1 - H4, Y0 + H4}, {X0, Y0 + H4}});
        // The corner of the L is at the lower left here and at the lower right in kstLBarRight.
        case kstLBarLeft:
            return PolygonFigure({{X0, Y0}, {X0, Y1}, {X1, Y1}, {X1, Y1 - H4}, {X0 + W4, Y1 - H4}, {X0 + W4, Y0}});
        case kstLBarRight:
            return PolygonFigure({{X1, Y0}, {X1, Y1}, {X0, Y1}, {X0, Y1 - H4}, {X1 - H4, Y1 - H4}, {X1 - H4, Y0}});
        // From X0 = 0 to X1 = 80 with W8 = 10 and W2 = 40, the holes span 10 to 30 and 50 to 70.
        // They must stay apart: with Xor, a spot in the outer ellipse and in both holes would
        // count as filled again.
        case kst2HoleHoriz:
            return EllipseGroup({{X0, Y0, X1, Y1},
                                 {X0 + W8, Y0 + H4, X0 + W2 - W8, Y1 - H4},
                                 {X0 + W2 + W8, Y0 + H4, X1 - W8, Y1 - H4}},
                                RegionOp::Xor);
        case kst2HoleVert:
            return EllipseGroup({{X0, Y0, X1, Y1},
                                 {X0 + W4, Y0 + H8, X1 - W4, Y0 + H2 - H8},
                                 {X0 + W4, Y0 + H2 + H8, X1 - W4, Y1 - H8}},
                                RegionOp::Xor);
        // The path goes round the front, the right and the top face, and comes back to (X1 - W3,
        // Y0 + H3), where the three meet. With X0 = Y0 = 0, X1 = Y1 = 30 and W3 = H3 = 10 that
        // corner is (20, 10), the front spans (0, 10) to (20, 30), and the back corners at the top
        // are (10, 0) and (30, 0).
        case kstCubeUpRight:
            return SolidFigure({{X1 - W3, Y0 + H3}, {X0, Y0 + H3}, {X0, Y1}, {X1 - W3, Y1}, {X1 - W3, Y0 + H3},
                                {X1, Y0}, {X1, Y1 - H3}, {X1 - W3, Y1}, {X1 - W3, Y0 + H3}, {X0, Y0 + H3},
                                {X0 + W3, Y0}, {X1, Y0}},
                               {{X0, Y1}, {X1 - W3, Y1}, {X1, Y1 - H3}, {X1, Y0}, {X0 + W3, Y0}, {X0, Y0 + H3}});
        // The mirror image of kstCubeUpRight: the side face is at the left and the faces meet at
        // (X0 + W3, Y0 + H3).
        case kstCubeUpLeft:
            return SolidFigure({{X0 + W3, Y0 + H3}, {X1, Y0 + H3}, {X1, Y1}, {X0 + W3, Y1}, {X0 + W3, Y0 + H3},
                                {X0, Y0}, {X0, Y1 - H3}, {X0 + W3, Y1}, {X0 + W3, Y0 + H3}, {X1, Y0 + H3},
                                {X1 - W3, Y0}, {X0, Y0}},
                               {{X0, Y0}, {X0, Y1 - H3}, {X0 + W3, Y1}, {X1, Y1}, {X1, Y0 + H3}, {X1 - W3, Y0}});
        case kstCubeDownRight:
            // Its silhouette is the one of kstCubeUpLeft.
            return SolidFigure({{X1 - W3, Y1 - H3}, {X0, Y1 - H3}, {X0, Y0}, {X1 - W3, Y0}, {X1 - W3, Y1 - H3},
                                {X1 - W3, Y0}, {X1, Y0 + H3}, {X1, Y1}, {X1 - W3, Y1 - H3}, {X0, Y1 - H3},
                                {X0 + W3, Y1}, {X1, Y1}},
                               {{X0, Y0}, {X0, Y1 - H3}, {X0 + W3, Y1}, {X1, Y1}, {X1, Y0 + H3}, {X1 - W3, Y0}});
        // The faces meet at (X0 + W3, Y1 - H3), with the side face at the left and the third face
        // at the bottom. The silhouette has the corners of the one of kstCubeUpRight, begun at
        // another vertex.
        case kstCubeDownLeft:
            return SolidFigure({{X0 + W3, Y1 - H3}, {X1, Y1 - H3}, {X1, Y0}, {X0 + W3, Y0}, {X0 + W3, Y1 - H3},
                                {X0 + W3, Y0}, {X0, Y0 + H3}, {X0, Y1}, {X0 + W3, Y1 - H3}, {X1, Y1 - H3},
                                {X1 - W3, Y1}, {X0, Y1}},
                               {{X0, Y0 + H3}, {X0, Y1}, {X1 - W3, Y1}, {X1, Y1 - H3}, {X1, Y0}, {X0 + W3, Y0}});
        // A kstCubeUpRight with a front only H3 high. With Y1 = 30 and H3 = 10 the front runs from
        // 20 to 30 and the top face from 10 to 20; what is above stays empty.
        case kstCubeHalf:
            return SolidFigure({{X1 - W3, Y1 - H3}, {X0, Y1 - H3}, {X0, Y1}, {X1 - W3, Y1}, {X1 - W3, Y1 - H3},
                                {X1, Y1 - 2 * H3}, {X1, Y1 - H3}, {X1 - W3, Y1}, {X1 - W3, Y1 - H3}, {X0, Y1 - H3},
                                {X0 + W3, Y1 - 2 * H3}, {X1, Y1 - 2 * H3}},
                               {{X0, Y1}, {X1 - W3, Y1}, {X1, Y1 - H3}, {X1, Y1 - 2 * H3}, {X0 + W3, Y1 - 2 * H3},
                                {X0, Y1 - H3}});
        // A triangle that rises to the right, then the upright side face behind it. The polygon
        // closes along the edge the two share.
        case kstRoofRight:
            return SolidFigure({{X1 - W3, Y1}, {X1 - W3, Y0 + H3}, {X0, Y1}, {X1 - W3, Y1}, {X1, Y1 - H3}, {X1, Y0},
                                {X1 - W3, Y0 + H3}},
                               {{X0, Y1}, {X1 - W3, Y1}, {X1, Y1 - H3}, {X1, Y0}, {X1 - W3, Y0 + H3}});
        // Here the triangle is highest at the left, and the second face is the slope going down to
        // the right.
        case kstRoofLeft:
            return SolidFigure({{X0, Y0 + H3}, {X0, Y1}, {X1 - W3, Y1}, {X0, Y0 + H3}, {X0 + W3, Y0}, {X1, Y1 - H3},
                                {X1 - W3, Y1}},
                               {{X0, Y0 + H3}, {X0, Y1}, {X1 - W3, Y1}, {X1, Y1 - H3}, {X0 + W3, Y0}});
        // The slope faces the viewer as a parallelogram; the triangle at the right closes the end.
        case kstRoofFront:
            return SolidFigure({{X1 - W3, Y1}, {X1, Y0}, {X0 + W3, Y0}, {X0, Y1}, {X1 - W3, Y1}, {X1, Y1 - H3},
                                {X1, Y0}},
                               {{X0, Y1}, {X1 - W3, Y1}, {X1, Y1 - H3}, {X1, Y0}, {X0 + W3, Y0}});
        // The upright back wall is a full rectangle up to X1 - W3, and the triangle beside it
        // shows the slope from the side.
        case kstRoofBack:
            return SolidFigure({{X1 - W3, Y1}, {X1 - W3, Y0}, {X0, Y0}, {X0, Y1}, {X1 - W3, Y1}, {X1, Y1 - H3},
                                {X1 - W3, Y0}},
                               {{X0, Y1}, {X1 - W3, Y1}, {X1, Y1 - H3}, {X1 - W3, Y0}, {X0, Y0}});
        // Two triangles share the edge from the apex to (X1 - W3, Y1); closing the polygon at the
        // apex draws that edge a second time.
        case kstPyramid:
            return SolidFigure({{X1 - W3, Y1}, {X0 + W2, Y0}, {X0, Y1}, {X1 - W3, Y1}, {X1, Y1 - H3}, {X0 + W2, Y0}},
                               {{X0, Y1}, {X1 - W3, Y1}, {X1, Y1 - H3}, {X0 + W2, Y0}});
            // clang-format on
    }
    // Reached only by a shape type without a case, since each case returns; the caller must test
    // for the empty result.
    return std::nullopt;
}

}  // namespace vorn
