// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/GradientFill.h"

#include "shape/MulDiv.h"

namespace vorn {

namespace {

struct Blend {
    Rgb start;
    int dR = 0, dG = 0, dB = 0;

    Rgb At(int k, int n) const { return StepColor(start, dR, dG, dB, k, n); }
};

void SetSolidBrush(Canvas& canvas, Rgb color) { canvas.SetBrush({ColorOf(color), BrushStyle::Solid}); }

void SetPenStyleAndMode(Canvas& canvas, PenStyle style) {
    PenState pen = canvas.Pen();
    pen.style = style;
    pen.mode = PenMode::Copy;
    canvas.SetPen(pen);
}

// 256 bands over 255 colour steps; a band whose edges meet paints nothing.
void FillBands(Canvas& canvas, const Blend& blend, int width, int height, bool rows) {
    for (int i = 0; i <= 255; ++i) {
        SetSolidBrush(canvas, blend.At(i, 255));
        if (rows) {
            canvas.FillRect({0, MulDiv(i, height, 256), width, MulDiv(i + 1, height, 256)});
        } else {
            canvas.FillRect({MulDiv(i, width, 256), 0, MulDiv(i + 1, width, 256), height});
        }
    }
}

// Boxes shrinking toward the centre by repeated addition, each filled in the next colour.
void FillShrinkingBoxes(Canvas& canvas, const Blend& blend, int width, int height, bool ellipses) {
    SetPenStyleAndMode(canvas, PenStyle::Clear);
    const double dw = width / 2.0 / 255.0;
    const double dh = height / 2.0 / 255.0;
    double left = 0, top = 0, right = width + 2.0, bottom = height + 2.0;
    for (int i = 0; i <= 255; ++i) {
        left += dw;
        right -= dw;
        top += dh;
        bottom -= dh;
        SetSolidBrush(canvas, blend.At(i, 255));
        const Rect box{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                       static_cast<int>(bottom)};
        if (ellipses) {
            canvas.Ellipse(box);
        } else {
            canvas.FillRect(box);
        }
    }
    SetPenStyleAndMode(canvas, PenStyle::Solid);
}

// One-pixel lines from both edges toward the middle line; the mirrored line is handed over upside
// down, so it is the line at extent - n (the one just outside the control for n = 0).
void FillCenterLines(Canvas& canvas, const Blend& blend, int width, int height, bool rows) {
    const int extent = rows ? height : width;
    const int half = extent / 2;
    for (int n = 0; n <= half; ++n) {
        SetSolidBrush(canvas, blend.At(n, half));
        const int from = MulDiv(n, half, half);
        const int to = MulDiv(n + 1, half, half);
        if (rows) {
            canvas.FillRect({0, from, width, to});
            canvas.FillRect({0, height - from, width, height - to});
        } else {
            canvas.FillRect({from, 0, to, height});
            canvas.FillRect({width - from, 0, width - to, height});
        }
    }
}

void FillRectBands(Canvas& canvas, const Blend& blend, int width, int height) {
    FillShrinkingBoxes(canvas, blend, width, height, false);
}

void FillEllipseBands(Canvas& canvas, const Blend& blend, int width, int height) {
    FillShrinkingBoxes(canvas, blend, width, height, true);
}

void FillCenterRows(Canvas& canvas, const Blend& blend, int width, int height) {
    FillCenterLines(canvas, blend, width, height, true);
}

void FillCenterColumns(Canvas& canvas, const Blend& blend, int width, int height) {
    FillCenterLines(canvas, blend, width, height, false);
}

}  // namespace

Rgb StepColor(Rgb start, int deltaR, int deltaG, int deltaB, int k, int n) {
    auto channel = [&](std::uint8_t from, int delta) {
        return static_cast<std::uint8_t>((from + MulDiv(k, delta, n)) & 0xFF);
    };
    return {channel(start.r, deltaR), channel(start.g, deltaG), channel(start.b, deltaB)};
}

void GradientFill(Canvas& canvas, const GradientSettings& settings) {
    const Rgb brush = canvas.ResolveColor(settings.brushColor);
    const Rgb gradient = canvas.ResolveColor(settings.gradientColor);
    // Where the brush colour is the start: kgdUp, kgdLeft, kgdRectIn, the two centre lines, kgdCircIn.
    bool brushFirst = true;
    switch (settings.direction) {
        case kgdDown:
        case kgdRight:
        case kgdRectOut:
        case kgdCircOut: brushFirst = false; break;
        default: break;
    }
    const Rgb start = brushFirst ? brush : gradient;
    const Rgb end = brushFirst ? gradient : brush;
    const Blend blend{start, end.r - start.r, end.g - start.g, end.b - start.b};

    SetPenStyleAndMode(canvas, PenStyle::Solid);
    switch (settings.direction) {
        case kgdUp:
        case kgdDown: FillBands(canvas, blend, settings.width, settings.height, true); break;
        case kgdLeft:
        case kgdRight: FillBands(canvas, blend, settings.width, settings.height, false); break;
        case kgdRectOut:
        case kgdRectIn: FillRectBands(canvas, blend, settings.width, settings.height); break;
        case kgdCircOut:
        case kgdCircIn: FillEllipseBands(canvas, blend, settings.width, settings.height); break;
        case kgdHorizCenter: FillCenterColumns(canvas, blend, settings.width, settings.height); break;
        case kgdVertCenter: FillCenterRows(canvas, blend, settings.width, settings.height); break;
    }
}

}  // namespace vorn
