// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/ShapeControl.h"

#include <algorithm>
#include <optional>

#include "shape/Caption.h"
#include "shape/Figures.h"
#include "shape/Outline.h"

namespace vorn {

namespace {
// Widgets are never larger than this; it keeps every coordinate of the paint box inside an int.
constexpr int LargestExtent = (1 << 24) - 1;
}  // namespace

// Both callbacks capture this, so the control has to stay at one address for its whole life; the
// deleted copy constructor, which also suppresses a move, keeps that true. The repaint target is
// held by reference and has to outlive the control.
ShapeControl::ShapeControl(RepaintTarget& target) : target_(target) {
    pen_.OnChange = [this] { StyleChanged(); };
    brush_.OnChange = [this] { StyleChanged(); };
}

// Setting a value equal to the present one repaints nothing. The field is assigned before the
// target is told, because RepaintNow paints before it returns and has to find the new value.
template <typename T>
void ShapeControl::Store(T& field, const T& value, bool now) {
    if (field == value) return;
    field = value;
    if (now) {
        target_.RepaintNow();
    } else {
        target_.RequestRepaint();
    }
}

void ShapeControl::SetGradientColor(TColor color) { Store(gradientColor_, color, true); }
void ShapeControl::SetGradient(bool on) { Store(gradient_, on, true); }
void ShapeControl::SetShape(TkwShapeType shape) { Store(shape_, shape, false); }
void ShapeControl::SetFillDirection(TkwFillDirection direction) { Store(fillDirection_, direction, true); }
void ShapeControl::SetCaption(const std::string& caption) { Store(caption_, caption, false); }
void ShapeControl::SetCaptionX(int x) { Store(captionX_, x, false); }
void ShapeControl::SetCaptionY(int y) { Store(captionY_, y, false); }
void ShapeControl::SetCaptionCentered(bool centered) { Store(captionCentered_, centered, false); }
void ShapeControl::SetCaptionAngle(int degrees) { Store(captionAngle_, degrees, false); }
void ShapeControl::SetByUser(bool byUser) { Store(byUser_, byUser, false); }
void ShapeControl::SetFont(const FontAttributes& font) { Store(font_, font, false); }

// A negative size becomes 0. With position and size both at their limits, left_ + width_ is
// 33,554,430, well within an int.
void ShapeControl::SetBounds(int left, int top, int width, int height) {
    left_ = std::clamp(left, -LargestExtent, LargestExtent);
    top_ = std::clamp(top, -LargestExtent, LargestExtent);
    width_ = std::clamp(width, 0, LargestExtent);
    height_ = std::clamp(height, 0, LargestExtent);
}

void ShapeControl::Paint(vorn::Canvas& canvas) {
    // The surface is the callback's only during this paint, even when the callback throws.
    struct SurfaceInUse {
        vorn::Canvas*& slot;
        ~SurfaceInUse() { slot = nullptr; }
    } inUse{canvas_};
    canvas_ = &canvas;
    canvas.SetPen(pen_.State());
    canvas.SetBrush(brush_.State());
    // The pen width is read back from the canvas, so this has to follow SetPen.
    const PaintBox box = ComputePaintBox(width_, height_, canvas.Pen().width, shape_);

    // A shape without a figure skips the outline, yet the caption or the user callback below still
    // runs.
    if (const std::optional<Figure> figure = FigureFor(shape_, box)) {
        OutlineContext context;
        context.gradient = gradient_;
        context.gradientSettings = {brush_.Color(), gradientColor_, fillDirection_, width_, height_};
        context.controlOrigin = {left_, top_};
        context.controlPen = pen_.State();
        DrawOutline(canvas, *figure, context);
    }

    // User drawing replaces the caption: with byUser_ set and no callback stored, neither appears.
    // The callback runs after the outline and so draws over it.
    if (byUser_) {
        if (userDraw_) userDraw_(*this);
    } else {
        CaptionLayout caption;
        caption.caption = caption_;
        caption.angle = captionAngle_;
        caption.x = captionX_;
        caption.y = captionY_;
        caption.centered = captionCentered_;
        caption.font = font_;
        caption.width = width_;
        caption.height = height_;
        DrawCaption(canvas, caption, box);
    }
}

}  // namespace vorn
