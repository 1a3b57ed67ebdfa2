// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing one figure: filled and outlined, or a gradient clipped to the figure and then the outline.
#pragma once

#include "shape/Canvas.h"
#include "shape/Figures.h"
#include "shape/GradientFill.h"

namespace vorn {

struct OutlineContext {
    bool gradient = false;
    GradientSettings gradientSettings;
    Point controlOrigin;  // the control's left and top on its parent, added to every region
    PenState controlPen;  // what the surface pen goes back to after a gradient
};

// Draws the figure's steps with the surface's current pen and brush.
void DrawFigure(Canvas& canvas, const Figure& figure);

// Builds the figure's clip region in parent coordinates; the caller deletes every handle in
// `built` (the result is one of them).
RegionHandle BuildClipRegion(Canvas& canvas, const ClipRegion& clip, Point origin, std::vector<RegionHandle>& built);

void DrawOutline(Canvas& canvas, const Figure& figure, const OutlineContext& context);

}  // namespace vorn
