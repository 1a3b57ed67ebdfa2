// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/RecordingCanvas.h"

#include <cstdlib>

namespace vorn {

namespace {

class RecordingBitmap : public Bitmap {
public:
    explicit RecordingBitmap(RecordingCanvas& owner) : owner_(owner) {}

    Size TextExtent(const FontAttributes& font, std::string_view text) override {
        CanvasCall call;
        call.kind = CanvasCall::Kind::TextExtent;
        call.measuredFont = font;
        call.text = std::string(text);
        owner_.calls.push_back(call);
        return owner_.measure(font, text);
    }

    void TextOutRotated(Point at, const LogicalFont& font, Rgb color, std::string_view text) override {
        CanvasCall call;
        call.kind = CanvasCall::Kind::TextOutRotated;
        call.start = at;
        call.font = font;
        call.color = color;
        call.text = std::string(text);
        owner_.calls.push_back(call);
    }

private:
    RecordingCanvas& owner_;
};

}  // namespace

const char* KindName(CanvasCall::Kind kind) {
    using K = CanvasCall::Kind;
    switch (kind) {
        case K::SetPen: return "SetPen";
        case K::SetBrush: return "SetBrush";
        case K::Rectangle: return "Rectangle";
        case K::Ellipse: return "Ellipse";
        case K::RoundRect: return "RoundRect";
        case K::Polygon: return "Polygon";
        case K::Pie: return "Pie";
        case K::FillRect: return "FillRect";
        case K::CreateRectRegion: return "CreateRectRegion";
        case K::CreateRoundRectRegion: return "CreateRoundRectRegion";
        case K::CreateEllipseRegion: return "CreateEllipseRegion";
        case K::CreatePolygonRegion: return "CreatePolygonRegion";
        case K::CombineRegion: return "CombineRegion";
        case K::SelectClipRegion: return "SelectClipRegion";
        case K::ClearClipRegion: return "ClearClipRegion";
        case K::DeleteRegion: return "DeleteRegion";
        case K::CreateBitmap: return "CreateBitmap";
        case K::TextExtent: return "TextExtent";
        case K::TextOutRotated: return "TextOutRotated";
        case K::DrawTransparent: return "DrawTransparent";
    }
    return "?";
}

RecordingCanvas::RecordingCanvas()
    : measure([](const FontAttributes& font, std::string_view text) {
          return Size{static_cast<int>(text.size()) * 7, std::abs(font.height)};
      }) {}

std::vector<CanvasCall> RecordingCanvas::Only(CanvasCall::Kind kind) const {
    std::vector<CanvasCall> matching;
    for (const CanvasCall& call : calls) {
        if (call.kind == kind) matching.push_back(call);
    }
    return matching;
}

std::string RecordingCanvas::Dump() const {
    std::string text;
    for (const CanvasCall& call : calls) {
        text += KindName(call.kind);
        text += '\n';
    }
    return text;
}

CanvasCall& RecordingCanvas::Add(CanvasCall::Kind kind) {
    CanvasCall& call = calls.emplace_back();
    call.kind = kind;
    call.pen = pen_;
    call.brush = brush_;
    return call;
}

RegionHandle RecordingCanvas::NewRegion(CanvasCall& call) {
    call.region = nextRegion_++;
    live_.insert(call.region);
    return call.region;
}

void RecordingCanvas::SetPen(const PenState& pen) {
    pen_ = pen;
    Add(CanvasCall::Kind::SetPen);
}

void RecordingCanvas::SetBrush(const BrushState& brush) {
    brush_ = brush;
    Add(CanvasCall::Kind::SetBrush);
}

void RecordingCanvas::Rectangle(Rect box) { Add(CanvasCall::Kind::Rectangle).box = box; }
void RecordingCanvas::Ellipse(Rect box) { Add(CanvasCall::Kind::Ellipse).box = box; }

void RecordingCanvas::RoundRect(Rect box, int cornerWidth, int cornerHeight) {
    CanvasCall& call = Add(CanvasCall::Kind::RoundRect);
    call.box = box;
    call.cornerWidth = cornerWidth;
    call.cornerHeight = cornerHeight;
}

void RecordingCanvas::Polygon(std::span<const Point> vertices) {
    Add(CanvasCall::Kind::Polygon).vertices.assign(vertices.begin(), vertices.end());
}

void RecordingCanvas::Pie(Rect box, Point start, Point end) {
    CanvasCall& call = Add(CanvasCall::Kind::Pie);
    call.box = box;
    call.start = start;
    call.end = end;
}

void RecordingCanvas::FillRect(Rect box) { Add(CanvasCall::Kind::FillRect).box = box; }

RegionHandle RecordingCanvas::CreateRectRegion(Rect box) {
    CanvasCall& call = Add(CanvasCall::Kind::CreateRectRegion);
    call.box = box;
    return NewRegion(call);
}

RegionHandle RecordingCanvas::CreateRoundRectRegion(Rect box, int cornerWidth, int cornerHeight) {
    CanvasCall& call = Add(CanvasCall::Kind::CreateRoundRectRegion);
    call.box = box;
    call.cornerWidth = cornerWidth;
    call.cornerHeight = cornerHeight;
    return NewRegion(call);
}

RegionHandle RecordingCanvas::CreateEllipseRegion(Rect box) {
    CanvasCall& call = Add(CanvasCall::Kind::CreateEllipseRegion);
    call.box = box;
    return NewRegion(call);
}

RegionHandle RecordingCanvas::CreatePolygonRegion(std::span<const Point> vertices) {
    CanvasCall& call = Add(CanvasCall::Kind::CreatePolygonRegion);
    call.vertices.assign(vertices.begin(), vertices.end());
    return NewRegion(call);
}

void RecordingCanvas::CombineRegion(RegionHandle destination, RegionHandle first, RegionHandle second, RegionOp op) {
    CanvasCall& call = Add(CanvasCall::Kind::CombineRegion);
    call.region = destination;
    call.first = first;
    call.second = second;
    call.op = op;
}

void RecordingCanvas::SelectClipRegion(RegionHandle region) { Add(CanvasCall::Kind::SelectClipRegion).region = region; }
void RecordingCanvas::ClearClipRegion() { Add(CanvasCall::Kind::ClearClipRegion); }

void RecordingCanvas::DeleteRegion(RegionHandle region) {
    Add(CanvasCall::Kind::DeleteRegion).region = region;
    live_.erase(region);
}

Rgb RecordingCanvas::ResolveColor(TColor color) const {
    if (!IsSystemColor(color)) return RgbOf(color);
    const auto found = systemColors.find(SystemColorIndex(color));
    return found != systemColors.end() ? found->second : Rgb{128, 128, 128};
}

std::unique_ptr<Bitmap> RecordingCanvas::CreateBitmap(int width, int height) {
    Add(CanvasCall::Kind::CreateBitmap).size = {width, height};
    return std::make_unique<RecordingBitmap>(*this);
}

void RecordingCanvas::DrawTransparent(const Bitmap&, Point at, Rgb transparent) {
    CanvasCall& call = Add(CanvasCall::Kind::DrawTransparent);
    call.start = at;
    call.color = transparent;
}

}  // namespace vorn
