// SPDX-License-Identifier: GPL-3.0-or-later
// TkwShape: the shape control as a Qt widget. It paints itself over its parent's background
// (the parent shows through wherever the figure leaves pixels untouched), reports clicks, and
// carries its tooltip and cursor as any widget does.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "shape/ShapeControl.h"

namespace vorn {

class TkwShape : public QWidget, private RepaintTarget {
    Q_OBJECT

public:
    using TonUserDraw = std::function<void(TkwShape& sender)>;

    explicit TkwShape(QWidget* parent = nullptr);

    // The callback draws on Canvas() after the figure, in place of the caption, when byUser is on.
    void SetOnUserDraw(TonUserDraw callback);
    vorn::Canvas* Canvas() const { return control_.Canvas(); }

    TBrush& Brush() { return control_.Brush(); }
    void SetBrush(const TBrush& brush) { control_.SetBrush(brush); }
    TPen& Pen() { return control_.Pen(); }
    void SetPen(const TPen& pen) { control_.SetPen(pen); }
    TColor GradientColor() const { return control_.GradientColor(); }
    void SetGradientColor(TColor color) { control_.SetGradientColor(color); }
    bool Gradient() const { return control_.Gradient(); }
    void SetGradient(bool on) { control_.SetGradient(on); }
    TkwShapeType Shape() const { return control_.Shape(); }
    void SetShape(TkwShapeType shape) { control_.SetShape(shape); }
    TkwFillDirection FillDirection() const { return control_.FillDirection(); }
    void SetFillDirection(TkwFillDirection direction) { control_.SetFillDirection(direction); }
    const std::string& Caption() const { return control_.Caption(); }
    void SetCaption(const std::string& caption) { control_.SetCaption(caption); }
    int CaptionX() const { return control_.CaptionX(); }
    void SetCaptionX(int x) { control_.SetCaptionX(x); }
    int CaptionY() const { return control_.CaptionY(); }
    void SetCaptionY(int y) { control_.SetCaptionY(y); }
    bool CaptionCentered() const { return control_.CaptionCentered(); }
    void SetCaptionCentered(bool centered) { control_.SetCaptionCentered(centered); }
    int CaptionAngle() const { return control_.CaptionAngle(); }
    void SetCaptionAngle(int degrees) { control_.SetCaptionAngle(degrees); }
    bool byUser() const { return control_.byUser(); }
    void SetByUser(bool byUser) { control_.SetByUser(byUser); }
    // The control's font with its colour; a change repaints later.
    const FontAttributes& Font() const { return control_.Font(); }
    void SetFont(const FontAttributes& font) { control_.SetFont(font); }

    void StyleChanged() { control_.StyleChanged(); }

    // The whole control painted on an image, as it paints itself on its parent, for tools and tests.
    void PaintOn(QPainter& painter);

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void RequestRepaint() override { update(); }
    void RepaintNow() override { repaint(); }

    ShapeControl control_;
    bool pressed_ = false;
};

}  // namespace vorn
