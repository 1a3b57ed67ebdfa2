// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/Caption.h"

#include <cstdlib>
#include <limits>

namespace vorn {

Point CaptionPosition(const CaptionLayout& settings, Size measured, const PaintBox& box) {
    if (!settings.centered) return {settings.x, settings.y};
    return {measured.width > box.X1 ? 5 : (settings.width - measured.width) / 2,
            measured.height > box.Y1 ? 5 : (settings.height - measured.height) / 2};
}

LogicalFont RotatedFont(const FontAttributes& font, int angle) {
    LogicalFont logical;
    logical.faceName = font.name.substr(0, MaxFaceNameLength);
    // The absolute value of the lowest int does not exist; the next one is as good a height.
    logical.height =
        font.height == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(font.height);
    // An angle whose tenths do not fit an int is taken modulo a full turn: the same direction.
    constexpr int largest = std::numeric_limits<int>::max() / 10;
    const int tenths = (angle > largest || angle < -largest ? angle % 360 : angle) * 10;
    logical.escapement = tenths;
    logical.orientation = tenths;
    logical.weight = font.bold ? 700 : 400;
    logical.italic = font.italic;
    logical.underline = font.underline;
    logical.strikeOut = false;
    return logical;
}

void TextOutRotated(Bitmap& bitmap, Point at, int angle, std::string_view text, const FontAttributes& font, Rgb color) {
    bitmap.TextOutRotated(at, RotatedFont(font, angle), color, text);
}

void DrawCaption(Canvas& canvas, const CaptionLayout& settings, const PaintBox& box) {
    std::unique_ptr<Bitmap> bitmap = canvas.CreateBitmap(settings.width, settings.height);
    const Size measured = bitmap->TextExtent(settings.font, settings.caption);
    const Point at = CaptionPosition(settings, measured, box);
    TextOutRotated(*bitmap, at, settings.angle, settings.caption, settings.font,
                   canvas.ResolveColor(settings.font.color));
    canvas.DrawTransparent(*bitmap, {0, 0}, Rgb{255, 255, 255});
}

}  // namespace vorn
