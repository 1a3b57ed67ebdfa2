// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/PenBrush.h"

namespace vorn {

void TPen::Change(const PenState& state) {
    if (state == state_) return;
    state_ = state;
    if (OnChange) OnChange();
}

void TPen::SetColor(TColor color) {
    PenState next = state_;
    next.color = color;
    Change(next);
}

void TPen::SetWidth(int width) {
    if (width < 0) return;
    PenState next = state_;
    next.width = width;
    Change(next);
}

void TPen::SetStyle(PenStyle style) {
    PenState next = state_;
    next.style = style;
    Change(next);
}

void TPen::SetMode(PenMode mode) {
    PenState next = state_;
    next.mode = mode;
    Change(next);
}

void TPen::Assign(const PenState& state) {
    PenState next = state;
    if (next.width < 0) next.width = state_.width;
    Change(next);
}

void TBrush::Change(const BrushState& state) {
    if (state == state_) return;
    state_ = state;
    if (OnChange) OnChange();
}

void TBrush::SetColor(TColor color) {
    BrushState next = state_;
    next.color = color;
    Change(next);
}

void TBrush::SetStyle(BrushStyle style) {
    BrushState next = state_;
    next.style = style;
    Change(next);
}

void TBrush::Assign(const BrushState& state) { Change(state); }

}  // namespace vorn
