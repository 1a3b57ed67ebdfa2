// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/Canvas.h"

namespace vorn {

namespace {
// [first, second) when in order; otherwise (second, first], the row or column at first.
void Span(int first, int second, int& low, int& high) {
    if (first <= second) {
        low = first;
        high = second;
    } else {
        low = second + 1;
        high = first + 1;
    }
}
}  // namespace

Rect FilledArea(Rect box) {
    Rect area;
    Span(box.left, box.right, area.left, area.right);
    Span(box.top, box.bottom, area.top, area.bottom);
    return area;
}

}  // namespace vorn
