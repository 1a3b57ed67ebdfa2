// SPDX-License-Identifier: GPL-3.0-or-later
// The pen and the brush a control owns. Every change of an attribute, one by one or by Assign,
// sends the change notice once; assigning equal attributes sends nothing.
#pragma once

#include <functional>

#include "shape/Canvas.h"

namespace vorn {

class TPen {
public:
    TColor Color() const { return state_.color; }
    int Width() const { return state_.width; }
    PenStyle Style() const { return state_.style; }
    PenMode Mode() const { return state_.mode; }
    const PenState& State() const { return state_; }

    void SetColor(TColor color);
    // A negative width is refused and leaves the pen as it was.
    void SetWidth(int width);
    void SetStyle(PenStyle style);
    void SetMode(PenMode mode);
    void Assign(const TPen& source) { Assign(source.state_); }
    void Assign(const PenState& state);

    std::function<void()> OnChange;

private:
    void Change(const PenState& state);
    PenState state_;
};

class TBrush {
public:
    TColor Color() const { return state_.color; }
    BrushStyle Style() const { return state_.style; }
    const BrushState& State() const { return state_; }

    void SetColor(TColor color);
    void SetStyle(BrushStyle style);
    void Assign(const TBrush& source) { Assign(source.state_); }
    void Assign(const BrushState& state);

    std::function<void()> OnChange;

private:
    void Change(const BrushState& state);
    BrushState state_;
};

}  // namespace vorn
