// SPDX-License-Identifier: GPL-3.0-or-later
// The shape control's state, its properties with their repaint rules, and its paint pipeline.
// The host (a widget) supplies the repaints and the surface; this class holds no platform type.
#pragma once

#include <functional>
#include <string>

#include "shape/Canvas.h"
#include "shape/PaintBox.h"
#include "shape/PenBrush.h"
#include "shape/ShapeTypes.h"

namespace vorn {

class RepaintTarget {
public:
    virtual ~RepaintTarget() = default;
    // Painted later, with the next paint cycle; requests coalesce.
    virtual void RequestRepaint() = 0;
    // Painted before the call returns.
    virtual void RepaintNow() = 0;
};

class ShapeControl {
public:
    using TonUserDraw = std::function<void(ShapeControl& sender)>;

    explicit ShapeControl(RepaintTarget& target);
    ShapeControl(const ShapeControl&) = delete;
    ShapeControl& operator=(const ShapeControl&) = delete;

    const TonUserDraw& onUserDraw() const { return userDraw_; }
    void SetOnUserDraw(TonUserDraw callback) { userDraw_ = std::move(callback); }

    // The owned pen and brush: changing them, directly or by the setters, requests a repaint.
    TBrush& Brush() { return brush_; }
    const TBrush& Brush() const { return brush_; }
    void SetBrush(const TBrush& brush) { brush_.Assign(brush); }
    TPen& Pen() { return pen_; }
    const TPen& Pen() const { return pen_; }
    void SetPen(const TPen& pen) { pen_.Assign(pen); }

    TColor GradientColor() const { return gradientColor_; }
    void SetGradientColor(TColor color);
    bool Gradient() const { return gradient_; }
    void SetGradient(bool on);
    TkwShapeType Shape() const { return shape_; }
    void SetShape(TkwShapeType shape);
    TkwFillDirection FillDirection() const { return fillDirection_; }
    void SetFillDirection(TkwFillDirection direction);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    int CaptionX() const { return captionX_; }
    void SetCaptionX(int x);
    int CaptionY() const { return captionY_; }
    void SetCaptionY(int y);
    bool CaptionCentered() const { return captionCentered_; }
    void SetCaptionCentered(bool centered);
    int CaptionAngle() const { return captionAngle_; }
    void SetCaptionAngle(int degrees);
    bool byUser() const { return byUser_; }
    void SetByUser(bool byUser);

    const FontAttributes& Font() const { return font_; }
    void SetFont(const FontAttributes& font);

    // Position on the parent and size, kept by the host; changing them requests nothing.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetBounds(int left, int top, int width, int height);

    // The change notice of the owned pen and brush.
    void StyleChanged() { target_.RequestRepaint(); }

    void Paint(Canvas& canvas);
    // The surface of the paint in progress, for the user-draw callback; null outside a paint.
    vorn::Canvas* Canvas() const { return canvas_; }

private:
    template <typename T>
    void Store(T& field, const T& value, bool now);

    RepaintTarget& target_;
    TPen pen_;
    TBrush brush_;
    TkwShapeType shape_ = kstRectangle;
    TkwFillDirection fillDirection_ = kgdUp;
    TColor gradientColor_ = Colors::Black;
    bool gradient_ = false;
    std::string caption_;
    int captionAngle_ = 0;
    int captionY_ = 5;
    int captionX_ = 5;
    bool captionCentered_ = true;
    TonUserDraw userDraw_;
    bool byUser_ = false;
    FontAttributes font_;
    int left_ = 0, top_ = 0, width_ = 65, height_ = 65;
    vorn::Canvas* canvas_ = nullptr;
};

}  // namespace vorn
