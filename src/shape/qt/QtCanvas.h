// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas on a QPainter: the shape control's drawing conventions mapped onto Qt's aliased
// raster drawing.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <map>

#include "shape/Canvas.h"

namespace vorn {

// The font Qt draws for a control font: a negative height is the character (em) height, a
// positive one the cell height; text is drawn without smoothing, because the caption's
// transparent-white overlay keeps or drops whole pixels.
QFont QtFontFor(const FontAttributes& font);
QFont QtFontFor(const LogicalFont& font);

class QtCanvas : public Canvas {
public:
    // The painter draws in control coordinates; origin is the control's left and top on its
    // parent, which every region's coordinates include.
    QtCanvas(QPainter& painter, QPoint origin);
    ~QtCanvas() override;

    PenState Pen() const override { return pen_; }
    void SetPen(const PenState& pen) override { pen_ = pen; }
    BrushState Brush() const override { return brush_; }
    void SetBrush(const BrushState& brush) override { brush_ = brush; }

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
    // Sets the painter's pen, brush and mode for an outlined and filled figure; false when the
    // pen's mode leaves everything as it is.
    bool PrepareShapeDrawing();
    RegionHandle Keep(QRegion region);

    // Solid fills under a figure's clip (the gradient's bands, up to 256 of them) are gathered on
    // an offscreen layer and laid through the clip in one step, which costs a fraction of as many
    // clipped paints. Any other drawing lays the layer first, so the order of the paint is kept.
    void BeginLayer(const QRegion& clip);
    void FlushLayer();
    bool FillOnLayer(Rect area, Rgb color);
    bool EllipseOnLayer(Rect box, Rgb color);

    QPainter& painter_;
    QPoint origin_;
    // The clip the painter came with; a figure's clip is laid inside it and taken off again.
    bool hadClip_ = false;
    QRegion baseClip_;
    PenState pen_;
    BrushState brush_;
    std::map<RegionHandle, QRegion> regions_;
    QImage layer_;        // null when no layer is open
    QPoint layerOffset_;  // the layer's top-left in painter coordinates
    bool layerPainted_ = false;
    RegionHandle nextRegion_ = 1;
};

}  // namespace vorn
