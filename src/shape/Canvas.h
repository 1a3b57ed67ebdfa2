// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface the shape control paints on, with the conventions of the classic
// Windows graphics interface: boxes exclude their right column and bottom row, polygons fill
// alternately, polygon regions by the winding rule, and regions are built in the coordinates
// of the parent surface (control coordinates plus the control's left and top).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "shape/Colors.h"

namespace vorn {

struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

enum class PenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };
enum class PenMode : std::uint8_t { Black, White, Nop, Not, Copy, NotCopy, Merge, Mask, Xor };
enum class BrushStyle : std::uint8_t { Solid, Clear };

struct PenState {
    TColor color = Colors::Black;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    PenMode mode = PenMode::Copy;
    friend bool operator==(const PenState&, const PenState&) = default;
};

struct BrushState {
    TColor color = Colors::White;
    BrushStyle style = BrushStyle::Solid;
    friend bool operator==(const BrushState&, const BrushState&) = default;
};

// A font as a control carries it. A negative height is the character height, a positive one
// the cell height, both in pixels.
struct FontAttributes {
    std::string name = "MS Sans Serif";
    int height = -11;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    TColor color = Colors::WindowText;
    friend bool operator==(const FontAttributes&, const FontAttributes&) = default;
};

// The font description handed to the rotated text output.
struct LogicalFont {
    std::string faceName;
    int height = 0;       // positive: the cell height
    int escapement = 0;   // tenths of a degree, counter-clockwise
    int orientation = 0;  // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const LogicalFont&, const LogicalFont&) = default;
};

enum class RegionOp : std::uint8_t { And, Or, Xor };
using RegionHandle = int;

// An offscreen picture that starts all white.
class Bitmap {
public:
    virtual ~Bitmap() = default;
    virtual Size TextExtent(const FontAttributes& font, std::string_view text) = 0;
    // One line of text with (x, y) as its top-left reference point, turned about that point by
    // the font's escapement; the background is left as it is and the bitmap's own font is kept.
    virtual void TextOutRotated(Point at, const LogicalFont& font, Rgb color, std::string_view text) = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual PenState Pen() const = 0;
    virtual void SetPen(const PenState& pen) = 0;
    virtual BrushState Brush() const = 0;
    virtual void SetBrush(const BrushState& brush) = 0;

    // Filled with the brush and outlined with the pen.
    virtual void Rectangle(Rect box) = 0;
    virtual void Ellipse(Rect box) = 0;
    virtual void RoundRect(Rect box, int cornerWidth, int cornerHeight) = 0;
    virtual void Polygon(std::span<const Point> vertices) = 0;
    // Counter-clockwise from the ray centre -> start to the ray centre -> end, closed by the radii.
    virtual void Pie(Rect box, Point start, Point end) = 0;
    // Brush only, no outline; see FilledArea for upside-down rectangles.
    virtual void FillRect(Rect box) = 0;

    virtual RegionHandle CreateRectRegion(Rect box) = 0;
    virtual RegionHandle CreateRoundRectRegion(Rect box, int cornerWidth, int cornerHeight) = 0;
    virtual RegionHandle CreateEllipseRegion(Rect box) = 0;
    virtual RegionHandle CreatePolygonRegion(std::span<const Point> vertices) = 0;
    // destination := first <op> second
    virtual void CombineRegion(RegionHandle destination, RegionHandle first, RegionHandle second, RegionOp op) = 0;
    virtual void SelectClipRegion(RegionHandle region) = 0;
    virtual void ClearClipRegion() = 0;
    virtual void DeleteRegion(RegionHandle region) = 0;

    // A system colour becomes its current value; any other colour is returned as it is.
    virtual Rgb ResolveColor(TColor color) const = 0;
    virtual std::unique_ptr<Bitmap> CreateBitmap(int width, int height) = 0;
    // Copies every pixel of the bitmap that is not exactly the transparent colour.
    virtual void DrawTransparent(const Bitmap& bitmap, Point at, Rgb transparent) = 0;
};

// The pixels FillRect paints: columns [left, right) and rows [top, bottom). A rectangle given
// upside down (top below bottom, or left beyond right) keeps its first edge and drops its
// second, as a row or column counted from the first edge: (0, 10, w, 9) paints row 10.
Rect FilledArea(Rect box);

}  // namespace vorn
