// SPDX-License-Identifier: GPL-3.0-or-later
// A canvas that draws nothing and keeps every call with its arguments, for checking the exact
// coordinates and the order of the steps of a paint.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shape/Canvas.h"

namespace vorn {

struct CanvasCall {
    // The names stay in rows.
    // clang-format off
    enum class Kind {
        SetPen, SetBrush, Rectangle, Ellipse, RoundRect, Polygon, Pie, FillRect,
        CreateRectRegion, CreateRoundRectRegion, CreateEllipseRegion, CreatePolygonRegion, CombineRegion,
        SelectClipRegion, ClearClipRegion, DeleteRegion, CreateBitmap, TextExtent, TextOutRotated, DrawTransparent
    };
    // clang-format on
    Kind kind = Kind::SetPen;
    PenState pen;      // SetPen, and the pen in force for a drawing call
    BrushState brush;  // SetBrush, and the brush in force for a drawing call
    Rect box;
    int cornerWidth = 0, cornerHeight = 0;
    std::vector<Point> vertices;
    Point start, end;  // Pie; the position of TextOutRotated and DrawTransparent in start
    RegionHandle region = 0, first = 0, second = 0;
    RegionOp op = RegionOp::And;
    LogicalFont font;
    FontAttributes measuredFont;
    Rgb color;
    std::string text;
    Size size;  // CreateBitmap
};

const char* KindName(CanvasCall::Kind kind);

class RecordingCanvas : public Canvas {
public:
    RecordingCanvas();

    std::vector<CanvasCall> calls;
    // How text is measured; by default 7 pixels a character and the font's height without sign.
    std::function<Size(const FontAttributes&, std::string_view)> measure;
    // The current values of system colours (index -> colour); an unknown one resolves to grey.
    std::map<int, Rgb> systemColors;

    std::vector<CanvasCall> Only(CanvasCall::Kind kind) const;
    // The kinds of the calls in order, one a line, for readable failures.
    std::string Dump() const;
    // Regions created and not deleted yet.
    const std::set<RegionHandle>& LiveRegions() const { return live_; }

    PenState Pen() const override { return pen_; }
    void SetPen(const PenState& pen) override;
    BrushState Brush() const override { return brush_; }
    void SetBrush(const BrushState& brush) override;
    void Rectangle(Rect box) override;
    void Ellipse(Rect box) override;
    void RoundRect(Rect box, int cornerWidth, int cornerHeight) override;
    void Polygon(std::span<const Point> vertices) override;
    void Pie(Rect box, Point start, Point end) override;
    void FillRect(Rect box) override;
    RegionHandle CreateRectRegion(Rect box) override;
    RegionHandle CreateRoundRectRegion(Rect box, int cornerWidth, int cornerHeight) override;
    RegionHandle CreateEllipseRegion(Rect box) override;
    RegionHandle CreatePolygonRegion(std::span<const Point> vertices) override;
    void CombineRegion(RegionHandle destination, RegionHandle first, RegionHandle second, RegionOp op) override;
    void SelectClipRegion(RegionHandle region) override;
    void ClearClipRegion() override;
    void DeleteRegion(RegionHandle region) override;
    Rgb ResolveColor(TColor color) const override;
    std::unique_ptr<Bitmap> CreateBitmap(int width, int height) override;
    void DrawTransparent(const Bitmap& bitmap, Point at, Rgb transparent) override;

private:
    CanvasCall& Add(CanvasCall::Kind kind);
    RegionHandle NewRegion(CanvasCall& call);

    PenState pen_;
    BrushState brush_;
    RegionHandle nextRegion_ = 1;
    std::set<RegionHandle> live_;
};

}  // namespace vorn
