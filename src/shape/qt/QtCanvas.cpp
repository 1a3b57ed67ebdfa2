// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/qt/QtCanvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainterPath>
#include <QPalette>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <numbers>

namespace vorn {

namespace {

// A font taller than any widget could show is drawn at this height.
constexpr int TallestFont = 4096;

QColor ToQColor(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

// A run of one pixel value. The C library's wide-character fill is a vectorised 32-bit fill,
// several times quicker than a plain loop here.
void FillPixels(QRgb* first, int count, QRgb value) {
    // Where wchar_t has 16 bits the fill would write half pixels, so such a platform is stopped at
    // compile time.
    static_assert(sizeof(wchar_t) == sizeof(QRgb));
    // A negative count would turn into a huge size_t in the call.
    if (count > 0)
        std::wmemset(reinterpret_cast<wchar_t*>(first), static_cast<wchar_t>(value), static_cast<std::size_t>(count));
}

// A box given with its corners swapped is the same box.
Rect Normalized(Rect box) {
    return {std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
            std::max(box.top, box.bottom)};
}

// The stroked figure of a box covers its columns left .. right-1, which an aliased Qt outline of
// a rectangle one pixel smaller does.
QRect OutlineRect(Rect box) {
    // For left 0 and right 10 the width is 9, and a one-pixel aliased outline then touches columns
    // 0 to 9.
    const Rect n = Normalized(box);
    return QRect(n.left, n.top, n.right - n.left - 1, n.bottom - n.top - 1);
}

// A region fills its rectangle exactly, so here the full width is kept: left 0 and right 10 give
// 10 columns, 0 to 9, the same ones OutlineRect's figure touches.
QRect RegionRect(Rect box) {
    const Rect n = Normalized(box);
    return QRect(n.left, n.top, n.right - n.left, n.bottom - n.top);
}

QPolygon ToQPolygon(std::span<const Point> vertices) {
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(vertices.size()));
    for (const Point& vertex : vertices) polygon << QPoint(vertex.x, vertex.y);
    return polygon;
}

Qt::PenStyle ToQtStyle(PenStyle style) {
    switch (style) {
        case PenStyle::Solid:
        case PenStyle::InsideFrame: return Qt::SolidLine;
        case PenStyle::Dash: return Qt::DashLine;
        case PenStyle::Dot: return Qt::DotLine;
        case PenStyle::DashDot: return Qt::DashDotLine;
        case PenStyle::DashDotDot: return Qt::DashDotDotLine;
        case PenStyle::Clear: return Qt::NoPen;
    }
    // Reached for a value that no case names.
    return Qt::SolidLine;
}

// Finds the pixel size whose line height comes out near the wanted cell height, by measuring the
// font at that size once and scaling in proportion. For a cell of 20 that measures 25, the result
// is 20 * 20 / 25 = 16. The result is at least 1, because Qt rejects a pixel size of 0.
int PixelSizeForCell(const QFont& base, int cellHeight) {
    QFont probe = base;
    probe.setPixelSize(cellHeight);
    const int measured = QFontMetrics(probe).height();
    if (measured <= 0) return cellHeight;
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(cellHeight) * cellHeight / measured)));
}

// A height of 0 leaves the font at its default size. The limit is tested before the sign is
// turned, so the smallest int is never negated.
void SetHeight(QFont& font, int height) {
    if (height < 0) {
        font.setPixelSize(height < -TallestFont ? TallestFont : -height);
    } else if (height > 0) {
        font.setPixelSize(PixelSizeForCell(font, std::min(height, TallestFont)));
    }
}

// Angles on an ellipse in Qt's sense, degrees counter-clockwise from three o'clock, for the ray
// from the centre through a point.
double EllipseAngle(const QRectF& box, Point through) {
    // Dividing by the half axes turns the ellipse into a unit circle, and dy is flipped because y
    // grows downwards. In a box 20 wide and 10 high, its top right corner gives dx = dy = 1 and so
    // 45 degrees. The tiny lower bound avoids a division by zero for a flat box.
    const double halfWidth = std::max(box.width() / 2.0, 1e-9);
    const double halfHeight = std::max(box.height() / 2.0, 1e-9);
    const double dx = (through.x - box.center().x()) / halfWidth;
    const double dy = (box.center().y() - through.y) / halfHeight;
    if (dx == 0 && dy == 0) return 0;
    return std::atan2(dy, dx) * 180.0 / std::numbers::pi;
}

// An offscreen image for rotated text. It starts out white, so that DrawTransparent with a white
// key drops whatever the text did not cover. A width or height of 0 or less leaves the image null;
// text can still be measured then, since TextExtent does not touch the image.
class QtBitmap : public Bitmap {
public:
    QtBitmap(int width, int height) {
        if (width > 0 && height > 0) {
            image_ = QImage(width, height, QImage::Format_RGB32);
            image_.fill(Qt::white);
        }
    }

    Size TextExtent(const FontAttributes& font, std::string_view text) override {
        const QFontMetrics metrics(QtFontFor(font));
        return {metrics.horizontalAdvance(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))),
                metrics.height()};
    }

    void TextOutRotated(Point at, const LogicalFont& font, Rgb color, std::string_view text) override {
        if (image_.isNull() || text.empty()) return;
        const QFont qfont = QtFontFor(font);
        QPainter painter(&image_);
        painter.setFont(qfont);
        painter.setPen(ToQColor(color));
        // The order matters: moving first makes the given point the pivot of the rotation. The
        // escapement counts tenths of a degree counter-clockwise while Qt turns clockwise, hence
        // the sign; 900 becomes -90 and the text runs upwards.
        painter.translate(at.x, at.y);
        painter.rotate(-font.escapement / 10.0);
        // Qt places text by its baseline, so going down by the ascent puts the top of the text at
        // the pivot.
        painter.drawText(QPointF(0, QFontMetrics(qfont).ascent()),
                         QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    }

    const QImage& Image() const { return image_; }

private:
    QImage image_;
};

}  // namespace

QFont QtFontFor(const FontAttributes& font) {
    QFont qfont(QString::fromLatin1(font.name.data(), static_cast<qsizetype>(font.name.size())));
    SetHeight(qfont, font.height);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeOut);
    qfont.setStyleStrategy(QFont::NoAntialias);
    return qfont;
}

QFont QtFontFor(const LogicalFont& font) {
    QFont qfont(QString::fromLatin1(font.faceName.data(), static_cast<qsizetype>(font.faceName.size())));
    SetHeight(qfont, font.height);
    // There are just two weights here: 700 and above is bold, and 600 still draws as normal.
    qfont.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeOut);
    qfont.setStyleStrategy(QFont::NoAntialias);
    return qfont;
}

// Saves the painter's state for the destructor to restore, so the painter has to stay active for
// longer than the canvas.
QtCanvas::QtCanvas(QPainter& painter, QPoint origin) : painter_(painter), origin_(origin) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    hadClip_ = painter_.hasClipping();
    if (hadClip_) baseClip_ = painter_.clipRegion();
}

QtCanvas::~QtCanvas() {
    // Has to come before restore(), which would take away the clip that the gathered fills still
    // need.
    FlushLayer();
    painter_.restore();
}

// Tries to open a layer over the visible part of the clip. Each early return leaves layer_ null,
// which makes FillOnLayer and EllipseOnLayer return false and their callers paint directly. An
// earlier layer has to be flushed first, as SelectClipRegion does.
void QtCanvas::BeginLayer(const QRegion& clip) {
    // Only a plain translation keeps layer pixels and device pixels one to one.
    const QTransform transform = painter_.transform();
    if (transform.type() > QTransform::TxTranslate || painter_.device() == nullptr) return;
    // The surface in painter coordinates: with a translation of (30, 40), a surface of 200 by 100
    // starts at (-30, -40).
    const QRect device =
        transform.inverted().mapRect(QRect(0, 0, painter_.device()->width(), painter_.device()->height()));
    const QRect extent = clip.boundingRect().intersected(device);
    // The layer is never larger than the surface itself; a huge one is not worth allocating.
    constexpr qint64 LargestLayer = 4096 * 4096;
    // One factor is widened before the multiplication, so the area of a large clip cannot overflow
    // an int.
    if (extent.isEmpty() || static_cast<qint64>(extent.width()) * extent.height() > LargestLayer) return;
    layer_ = QImage(extent.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer_.isNull()) return;
    // Pixels that no fill reaches stay transparent and leave the surface unchanged when the layer
    // is drawn.
    layer_.fill(Qt::transparent);
    layerOffset_ = extent.topLeft();
    layerPainted_ = false;
}

// Lays the layer through the painter's current clip, so it has to run before that clip changes.
// Afterwards no layer is open, and later fills go straight to the painter until SelectClipRegion
// opens another.
void QtCanvas::FlushLayer() {
    if (layer_.isNull()) return;
    if (layerPainted_) {
        // An earlier figure may have left a raster operation set on the painter.
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter_.drawImage(layerOffset_, layer_);
    }
    layer_ = QImage();
    layerPainted_ = false;
}

// The result tells whether the fill is dealt with: false means that no layer is open and the
// caller has to paint. A fill wholly outside the layer counts as dealt with, since nothing of it
// would show.
bool QtCanvas::FillOnLayer(Rect area, Rgb color) {
    if (layer_.isNull()) return false;
    const QRect target = QRect(area.left, area.top, area.right - area.left, area.bottom - area.top)
                             .translated(-layerOffset_)
                             .intersected(layer_.rect());
    if (target.isEmpty()) return true;
    const QRgb pixel = qRgb(color.r, color.g, color.b);
    // QRect's bottom() is the last row inside the rectangle, so the loop includes it.
    for (int y = target.top(); y <= target.bottom(); ++y) {
        FillPixels(reinterpret_cast<QRgb*>(layer_.scanLine(y)) + target.left(), target.width(), pixel);
    }
    layerPainted_ = true;
    return true;
}

// The filled ellipse without an outline covers the pixels whose centres lie inside the ellipse
// inscribed in (left, top) .. (right - 1, bottom - 1), as Qt's ellipse without a pen does. Rows
// mirror about the centre, so each span is computed once for two rows.
bool QtCanvas::EllipseOnLayer(Rect box, Rgb color) {
    if (layer_.isNull()) return false;
    const Rect n = Normalized(box);
    // For a box from 0 to 10 both half axes and both centre coordinates are 4.5, and the last row
    // is 8.
    const double halfWidth = (n.right - 1.0 - n.left) / 2.0, halfHeight = (n.bottom - 1.0 - n.top) / 2.0;
    // A box one pixel wide or high, or an empty one, holds no area; it counts as drawn, so the
    // caller does not try again.
    if (halfWidth <= 0 || halfHeight <= 0) return true;
    const double centreX = n.left + halfWidth, centreY = n.top + halfHeight;
    const QRgb pixel = qRgb(color.r, color.g, color.b);
    const int layerLeft = layerOffset_.x(), layerTop = layerOffset_.y();
    const int layerRight = layerLeft + layer_.width() - 1, layerBottom = layerTop + layer_.height() - 1;
    const int lastRow = n.bottom - 2;
    uchar* const bits = layer_.bits();
    const qsizetype stride = layer_.bytesPerLine();
    // Rows are checked here because a row and its mirror can lie on different sides of the layer's
    // edge. Columns are already limited by the caller.
    auto fillRow = [&](int y, int from, int to) {
        if (y < layerTop || y > layerBottom) return;
        FillPixels(reinterpret_cast<QRgb*>(bits + (y - layerTop) * stride) + (from - layerLeft), to - from + 1, pixel);
    };
    // Runs down to the middle row. In the 0 to 10 box, row 0 has dy = -0.889 and a reach of about
    // 2.06, which fills columns 2 to 6 and is repeated on row 8. Row 4 reaches the full 4.5 and
    // fills columns 0 to 8.
    for (int y = n.top; y <= n.top + (lastRow - n.top) / 2; ++y) {
        const double dy = (y + 0.5 - centreY) / halfHeight;
        const double inside = 1.0 - dy * dy;
        if (inside < 0) continue;
        const double reach = halfWidth * std::sqrt(inside);
        const int from = std::max(static_cast<int>(std::ceil(centreX - reach - 0.5)), layerLeft);
        const int to = std::min(static_cast<int>(std::floor(centreX + reach - 0.5)), layerRight);
        if (to < from) continue;
        const int mirror = n.top + lastRow - y;
        fillRow(y, from, to);
        // With an odd number of rows the middle one is its own mirror and is filled once.
        if (mirror != y) fillRow(mirror, from, to);
        layerPainted_ = true;
    }
    return true;
}

// Carries the stored pen and brush over to the painter just before a figure is drawn, so SetPen
// and SetBrush cost nothing by themselves. The pen's mode acts on the fill as well as the outline,
// because Qt's composition mode covers the whole figure.
bool QtCanvas::PrepareShapeDrawing() {
    FlushLayer();
    QColor penColor = ToQColor(ResolveColor(pen_.color));
    QColor brushColor = ToQColor(ResolveColor(brush_.color));
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (pen_.mode) {
        case PenMode::Copy: break;
        // Black and White replace both colours and draw normally, without a raster operation.
        case PenMode::Black: penColor = brushColor = Qt::black; break;
        case PenMode::White: penColor = brushColor = Qt::white; break;
        // The layer has already been flushed at this point, so earlier fills still show although
        // this figure does not.
        case PenMode::Nop: return false;
        case PenMode::Not: mode = QPainter::RasterOp_NotDestination; break;
        case PenMode::NotCopy: mode = QPainter::RasterOp_NotSource; break;
        case PenMode::Merge: mode = QPainter::RasterOp_SourceOrDestination; break;
        case PenMode::Mask: mode = QPainter::RasterOp_SourceAndDestination; break;
        case PenMode::Xor: mode = QPainter::RasterOp_SourceXorDestination; break;
    }
    QPen pen(penColor);
    pen.setWidth(pen_.width);
    pen.setStyle(ToQtStyle(pen_.style));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(pen);
    painter_.setBrush(brush_.style == BrushStyle::Solid ? QBrush(brushColor) : QBrush(Qt::NoBrush));
    painter_.setCompositionMode(mode);
    return true;
}

void QtCanvas::Rectangle(Rect box) {
    if (PrepareShapeDrawing()) painter_.drawRect(OutlineRect(box));
}

void QtCanvas::Ellipse(Rect box) {
    // The layer takes plain opaque fills, so an ellipse with an outline or another pen mode goes
    // to the painter. EllipseOnLayer is tested last because it draws; it returns false when no
    // layer is open.
    if (pen_.style == PenStyle::Clear && pen_.mode == PenMode::Copy && brush_.style == BrushStyle::Solid &&
        EllipseOnLayer(box, ResolveColor(brush_.color))) {
        return;
    }
    if (PrepareShapeDrawing()) painter_.drawEllipse(OutlineRect(box));
}

void QtCanvas::RoundRect(Rect box, int cornerWidth, int cornerHeight) {
    if (PrepareShapeDrawing()) {
        // The corner sizes are full diameters and Qt wants radii, so 10 becomes 5. A negative size
        // counts like its positive value.
        painter_.drawRoundedRect(OutlineRect(box), std::abs(cornerWidth) / 2.0, std::abs(cornerHeight) / 2.0);
    }
}

void QtCanvas::Polygon(std::span<const Point> vertices) {
    if (vertices.empty()) return;
    if (PrepareShapeDrawing()) painter_.drawPolygon(ToQPolygon(vertices), Qt::OddEvenFill);
}

// Draws the slice counter-clockwise from the ray through start to the ray through end.
void QtCanvas::Pie(Rect box, Point start, Point end) {
    if (!PrepareShapeDrawing()) return;
    const QRect outline = OutlineRect(box);
    const QRectF ellipse = QRectF(outline);
    const double from = EllipseAngle(ellipse, start);
    // The span is raised until it is positive: from 90 to 0 degrees gives -90 and then 270. Equal
    // angles give 0 and then 360, the whole ellipse.
    double span = EllipseAngle(ellipse, end) - from;
    while (span <= 0) span += 360.0;
    // Qt counts pie angles in sixteenths of a degree, so 270 degrees is passed as 4320.
    painter_.drawPie(outline, static_cast<int>(std::lround(from * 16)), static_cast<int>(std::lround(span * 16)));
}

void QtCanvas::FillRect(Rect box) {
    const Rect area = FilledArea(box);
    if (area.right <= area.left || area.bottom <= area.top || brush_.style != BrushStyle::Solid) return;
    if (FillOnLayer(area, ResolveColor(brush_.color))) return;
    // The pen's mode does not apply to this fill, so a raster operation left by an earlier figure
    // is reset.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.fillRect(QRect(area.left, area.top, area.right - area.left, area.bottom - area.top),
                      ToQColor(ResolveColor(brush_.color)));
}

// The canvas owns the region until DeleteRegion or its own end. Handles start at 1 and count up,
// so the next region does not take over a deleted number.
RegionHandle QtCanvas::Keep(QRegion region) {
    const RegionHandle handle = nextRegion_++;
    regions_[handle] = std::move(region);
    return handle;
}

RegionHandle QtCanvas::CreateRectRegion(Rect box) { return Keep(QRegion(RegionRect(box))); }

RegionHandle QtCanvas::CreateRoundRectRegion(Rect box, int cornerWidth, int cornerHeight) {
    QPainterPath path;
    path.addRoundedRect(QRectF(RegionRect(box)), std::abs(cornerWidth) / 2.0, std::abs(cornerHeight) / 2.0);
    // The rounded path is flattened into a polygon with whole-number corners, from which QRegion
    // can be built.
    return Keep(QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill));
}

RegionHandle QtCanvas::CreateEllipseRegion(Rect box) { return Keep(QRegion(RegionRect(box), QRegion::Ellipse)); }

RegionHandle QtCanvas::CreatePolygonRegion(std::span<const Point> vertices) {
    return Keep(QRegion(ToQPolygon(vertices), Qt::WindingFill));
}

void QtCanvas::CombineRegion(RegionHandle destination, RegionHandle first, RegionHandle second, RegionOp op) {
    // Both operands are copied before the result is stored, so the destination may be one of them.
    // An unknown handle reads as an empty region, because the lookup inserts one.
    const QRegion a = regions_[first];
    const QRegion b = regions_[second];
    switch (op) {
        case RegionOp::And: regions_[destination] = a.intersected(b); break;
        case RegionOp::Or: regions_[destination] = a.united(b); break;
        case RegionOp::Xor: regions_[destination] = a.xored(b); break;
    }
}

void QtCanvas::SelectClipRegion(RegionHandle region) {
    // The gathered fills belong to the old clip and have to be laid before it is replaced.
    FlushLayer();
    // Regions are in the parent's coordinates and the painter in the control's: for a control at
    // (30, 40), a region starting there moves to (0, 0).
    const QRegion clip = regions_[region].translated(-origin_);
    // setClipRegion replaces the painter's clip, so the one it came with is intersected in by
    // hand; otherwise a figure could draw outside it.
    const QRegion effective = hadClip_ ? clip.intersected(baseClip_) : clip;
    painter_.setClipRegion(effective);
    BeginLayer(effective);
}

void QtCanvas::ClearClipRegion() {
    FlushLayer();
    if (hadClip_) {
        painter_.setClipRegion(baseClip_);
    } else {
        painter_.setClipping(false);
    }
}

void QtCanvas::DeleteRegion(RegionHandle region) { regions_.erase(region); }

// Plain colours are converted directly. System colours are looked up in the application's palette
// on each call, so a changed palette shows at the next paint. An index without a case gives the
// Window colour.
Rgb QtCanvas::ResolveColor(TColor color) const {
    if (!IsSystemColor(color)) return RgbOf(color);
    const QPalette palette = QGuiApplication::palette();
    QPalette::ColorRole role = QPalette::Window;
    switch (SystemColorIndex(color)) {
        case 5: role = QPalette::Base; break;  // window background
        case 8: role = QPalette::Text; break;  // window text
        case 13: role = QPalette::Highlight; break;
        case 14: role = QPalette::HighlightedText; break;
        case 15: role = QPalette::Button; break;  // button face
        case 16: role = QPalette::Dark; break;    // button shadow
        case 18: role = QPalette::ButtonText; break;
        case 20: role = QPalette::Light; break;  // button highlight
        case 23: role = QPalette::ToolTipText; break;
        case 24: role = QPalette::ToolTipBase; break;
        case 7: role = QPalette::WindowText; break;  // menu text
        default: break;
    }
    const QColor resolved = palette.color(role);
    return {static_cast<std::uint8_t>(resolved.red()), static_cast<std::uint8_t>(resolved.green()),
            static_cast<std::uint8_t>(resolved.blue())};
}

std::unique_ptr<Bitmap> QtCanvas::CreateBitmap(int width, int height) {
    return std::make_unique<QtBitmap>(width, height);
}

// The bitmap has to come from this class's CreateBitmap, since the cast to QtBitmap is unchecked.
// The layer is flushed first so that the overlay lands on top of earlier fills.
void QtCanvas::DrawTransparent(const Bitmap& bitmap, Point at, Rgb transparent) {
    FlushLayer();
    const QImage& source = static_cast<const QtBitmap&>(bitmap).Image();
    if (source.isNull()) return;
    // The bitmap's own format has no alpha channel, so the pixels are cleared in a converted copy
    // and the bitmap stays unchanged.
    QImage overlay = source.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = qRgb(transparent.r, transparent.g, transparent.b);
    bool anything = false;
    for (int y = 0; y < overlay.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(overlay.scanLine(y));
        for (int x = 0; x < overlay.width(); ++x) {
            // Alpha is masked out, so the match rests on the three colour bytes and has to be
            // exact.
            if ((line[x] & 0x00FFFFFF) == (key & 0x00FFFFFF)) {
                line[x] = 0;
            } else {
                anything = true;
            }
        }
    }
    if (!anything) return;
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.drawImage(QPoint(at.x, at.y), overlay);
}

}  // namespace vorn
