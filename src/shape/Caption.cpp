#include "shape/Caption.h"

#include <cstdlib>
#include <limits>

namespace vorn {

Point CaptionPosition(const CaptionSpec& spec, Size measured, const PaintBox& box) {
  if (!spec.centered) return {spec.x, spec.y};
  return {measured.width > box.X1 ? 5 : (spec.width - measured.width) / 2,
          measured.height > box.Y1 ? 5 : (spec.height - measured.height) / 2};
}

LogicalFont RotatedFont(const FontSpec& font, int angle) {
  LogicalFont logical;
  logical.faceName = font.name.substr(0, MaxFaceNameLength);
  // The absolute value of the lowest int does not exist; the next one is as good a height.
  logical.height = font.height == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                                   : std::abs(font.height);
  // An angle whose tenths do not fit an int is taken modulo a full turn: the same direction.
  constexpr int largest = std::numeric_limits<int>::max() / 10;
  const int tenths = (angle > largest || angle < -largest ? angle % 360 : angle) * 10;
  logical.escapement = tenths;
  logical.orientation = tenths;
  logical.weight = font.bold ? 700 : 400;
  logical.italic = font.italic;
  logical.underline = font.underline;
  logical.strikeOut = false;
  return logical;
}

void TextOutRotated(Bitmap& bitmap, Point at, int angle, std::string_view text, const FontSpec& font, Rgb color) {
  bitmap.TextOutRotated(at, RotatedFont(font, angle), color, text);
}

void DrawCaption(Canvas& canvas, const CaptionSpec& spec, const PaintBox& box) {
  std::unique_ptr<Bitmap> bitmap = canvas.CreateBitmap(spec.width, spec.height);
  const Size measured = bitmap->TextExtent(spec.font, spec.caption);
  const Point at = CaptionPosition(spec, measured, box);
  TextOutRotated(*bitmap, at, spec.angle, spec.caption, spec.font, canvas.ResolveColor(spec.font.color));
  canvas.DrawTransparent(*bitmap, {0, 0}, Rgb{255, 255, 255});
}

}  // namespace vorn
