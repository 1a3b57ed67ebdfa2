// SPDX-License-Identifier: GPL-3.0-or-later
// The caption: drawn on a white offscreen bitmap that is laid over the figure with pure white
// left out, so text in pure white never shows.
#pragma once

#include <string_view>

#include "shape/Canvas.h"
#include "shape/PaintBox.h"

namespace vorn {

struct CaptionLayout {
    std::string_view caption;
    int angle = 0;  // degrees, counter-clockwise
    int x = 5, y = 5;
    bool centered = true;
    FontAttributes font;
    int width = 0, height = 0;  // the control's size
};

inline constexpr int MaxFaceNameLength = 31;

// Where the caption starts. Centring tests the measured size against the box's last column and
// row but centres in the full width and height; the angle plays no part.
Point CaptionPosition(const CaptionLayout& settings, Size measured, const PaintBox& box);

// The rotated font: the name cut to 31 characters, a positive (cell) height, the angle in tenths
// of a degree, bold as weight 700, never struck out.
LogicalFont RotatedFont(const FontAttributes& font, int angle);

void TextOutRotated(Bitmap& bitmap, Point at, int angle, std::string_view text, const FontAttributes& font, Rgb color);

void DrawCaption(Canvas& canvas, const CaptionLayout& settings, const PaintBox& box);

}  // namespace vorn
