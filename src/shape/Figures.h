// SPDX-License-Identifier: GPL-3.0-or-later
// The 54 figures as data: what is drawn, in order, and the region a gradient is clipped to.
// Coordinates are control coordinates built from the paint box.
#pragma once

#include <optional>
#include <vector>

#include "shape/Canvas.h"
#include "shape/PaintBox.h"
#include "shape/ShapeTypes.h"

namespace vorn {

enum class Primitive : std::uint8_t { Rectangle, RoundRect, Ellipse, Polygon, Pie };

struct DrawStep {
    Primitive kind = Primitive::Polygon;
    Rect box;                     // Rectangle, RoundRect, Ellipse, Pie
    int cornerWidth = 0;          // RoundRect
    int cornerHeight = 0;         // RoundRect
    std::vector<Point> vertices;  // Polygon
    Point start, end;             // Pie
};

enum class RegionKind : std::uint8_t { Rectangle, RoundRect, Ellipse, Polygon };

struct RegionPart {
    RegionKind kind = RegionKind::Polygon;
    Rect box;
    int cornerWidth = 0;
    int cornerHeight = 0;
    std::vector<Point> vertices;
};

// parts[0] op[0] parts[1], the result op[1] parts[2], and so on from the left.
struct ClipRegion {
    std::vector<RegionPart> parts;
    std::vector<RegionOp> ops;
};

struct Figure {
    std::vector<DrawStep> steps;
    ClipRegion clip;
};

// No figure for a value above the last one.
std::optional<Figure> FigureFor(TkwShapeType shape, const PaintBox& box);

}  // namespace vorn
