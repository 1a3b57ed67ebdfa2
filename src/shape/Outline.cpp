// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/Outline.h"

#include <vector>

namespace vorn {

namespace {

// Draws a figure's steps and, when a gradient is on, first fills a clip region built from the
// figure's parts. DrawOutline sets the order: solid brush, region, clip, fill, clip off, handles
// deleted, clear brush, and then DrawFigure for the outline. Drawing steps are used as they stand,
// while region parts are shifted by the control's origin into parent coordinates.
Rect Offset(Rect box, Point by) { return {box.left + by.x, box.top + by.y, box.right + by.x, box.bottom + by.y}; }

RegionHandle CreatePart(Canvas& canvas, const RegionPart& part, Point origin) {
    switch (part.kind) {
        case RegionKind::Rectangle: return canvas.CreateRectRegion(Offset(part.box, origin));
        case RegionKind::RoundRect:
            return canvas.CreateRoundRectRegion(Offset(part.box, origin), part.cornerWidth, part.cornerHeight);
        case RegionKind::Ellipse: return canvas.CreateEllipseRegion(Offset(part.box, origin));
        case RegionKind::Polygon: break;
    }
    std::vector<Point> moved = part.vertices;
    for (Point& vertex : moved) {
        vertex.x += origin.x;
        vertex.y += origin.y;
    }
    return canvas.CreatePolygonRegion(moved);
}

// The surface brush becomes solid for the fill.
void BeginGradient(Canvas& canvas) {
    BrushState brush = canvas.Brush();
    brush.style = BrushStyle::Solid;
    canvas.SetBrush(brush);
}

// A clear brush, so the figure drawn next is only an outline; the pen takes back the control's
// colour, width and style, one after the other, and keeps the copy mode the fill left.
void EndGradient(Canvas& canvas, const PenState& controlPen) {
    BrushState brush = canvas.Brush();
    brush.style = BrushStyle::Clear;
    canvas.SetBrush(brush);
    PenState pen = canvas.Pen();
    pen.color = controlPen.color;
    canvas.SetPen(pen);
    pen.width = controlPen.width;
    canvas.SetPen(pen);
    pen.style = controlPen.style;
    canvas.SetPen(pen);
}

}  // namespace

void DrawFigure(Canvas& canvas, const Figure& figure) {
    for (const DrawStep& step : figure.steps) {
        switch (step.kind) {
            case Primitive::Rectangle: canvas.Rectangle(step.box); break;
            case Primitive::RoundRect: canvas.RoundRect(step.box, step.cornerWidth, step.cornerHeight); break;
            case Primitive::Ellipse: canvas.Ellipse(step.box); break;
            case Primitive::Polygon: canvas.Polygon(step.vertices); break;
            case Primitive::Pie: canvas.Pie(step.box, step.start, step.end); break;
        }
    }
}

RegionHandle BuildClipRegion(Canvas& canvas, const ClipRegion& clip, Point origin, std::vector<RegionHandle>& built) {
    RegionHandle result = CreatePart(canvas, clip.parts.front(), origin);
    built.push_back(result);
    for (std::size_t i = 1; i < clip.parts.size(); ++i) {
        const RegionHandle next = CreatePart(canvas, clip.parts[i], origin);
        built.push_back(next);
        canvas.CombineRegion(result, result, next, clip.ops[i - 1]);
    }
    return result;
}

void DrawOutline(Canvas& canvas, const Figure& figure, const OutlineContext& context) {
    if (context.gradient) {
        BeginGradient(canvas);
        std::vector<RegionHandle> built;
        const RegionHandle region = BuildClipRegion(canvas, figure.clip, context.controlOrigin, built);
        canvas.SelectClipRegion(region);
        GradientFill(canvas, context.gradientSettings);
        canvas.ClearClipRegion();
        for (RegionHandle handle : built) canvas.DeleteRegion(handle);
        EndGradient(canvas, context.controlPen);
    }
    DrawFigure(canvas, figure);
}

}  // namespace vorn
