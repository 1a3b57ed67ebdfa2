// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/Caption.h"

#include <gtest/gtest.h>

#include "shape/RecordingCanvas.h"

namespace vorn {
namespace {

using Kind = CanvasCall::Kind;

// The measured text is compared with X1 and Y1 (97 and 57), but the offset is half the gap to the
// full 100 x 60. So 40 x 20 lands at (30, 20), and 97 x 57 at (1, 1) because 3 / 2 truncates. Each
// axis decides alone: a width of 98 falls back to x = 5 while y stays centred at 20.
TEST(Caption, CentringTestsAgainstTheLastColumnAndRowButCentresInTheFullSize) {
  struct Row {
    const char* name;
    Size measured;
    Point expected;
  };
  // A 100 x 60 control with pen 5: X1 = 97, Y1 = 57.
  const PaintBox box = ComputePaintBox(100, 60, 5, kstRectangle);
  const Row rows[] = {
      {"fits", {40, 20}, {30, 20}},
      {"as wide as the last column", {97, 57}, {1, 1}},
      {"one wider than the last column", {98, 20}, {5, 20}},
      {"one taller than the last row", {40, 58}, {30, 5}},
      {"wider than the control", {150, 80}, {5, 5}},
  };
  CaptionLayout settings;
  settings.width = 100;
  settings.height = 60;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CaptionPosition(settings, row.measured, box), row.expected);
  }
  settings.centered = false;
  settings.x = 35;
  settings.y = -30;
  // Without centring, the given point comes back as it stands, even with a negative y and a text
  // larger than the control.
  EXPECT_EQ(CaptionPosition(settings, {150, 80}, box), (Point{35, -30}));
}

// Pins the conversion to a logical font: the face name is cut to 31 characters, the height becomes
// its magnitude (-30 gives 30, 12 stays 12), degrees become tenths, and bold selects weight 700
// instead of 400.
TEST(Caption, RotatedFontCutsTheNameAndNeverStrikesOut) {
  FontAttributes font;
  font.name = std::string(40, 'a');
  font.height = -30;
  font.bold = true;
  font.italic = true;
  font.underline = true;
  font.strikeOut = true;
  const LogicalFont rotated = RotatedFont(font, 90);
  EXPECT_EQ(rotated.faceName, std::string(31, 'a'));
  EXPECT_EQ(rotated.height, 30);
  EXPECT_EQ(rotated.escapement, 900);
  EXPECT_EQ(rotated.orientation, 900);
  EXPECT_EQ(rotated.weight, 700);
  EXPECT_TRUE(rotated.italic);
  EXPECT_TRUE(rotated.underline);
  EXPECT_FALSE(rotated.strikeOut);

  font.bold = false;
  font.height = 12;
  EXPECT_EQ(RotatedFont(font, -45).weight, 400);
  EXPECT_EQ(RotatedFont(font, -45).height, 12);
  // The sign of the angle survives; -45 is not turned into 315 first.
  EXPECT_EQ(RotatedFont(font, -45).escapement, -450);
  // Angles whose tenths would not fit an int turn the same way modulo a full turn.
  EXPECT_EQ(RotatedFont(font, 2147483647).escapement, (2147483647 % 360) * 10);
}

TEST(Caption, IsDrawnOnAWhiteBitmapLaidOverWithWhiteLeftOut) {
  RecordingCanvas canvas;
  canvas.systemColors[8] = {1, 2, 3};
  CaptionLayout settings;
  settings.caption = "Email";
  settings.width = 137;
  settings.height = 89;
  settings.font.height = -30;  // the recorder measures 7 pixels a character and 30 high
  DrawCaption(canvas, settings, ComputePaintBox(137, 89, 1, kstRectangle));

  ASSERT_EQ(canvas.Dump(), "CreateBitmap\nTextExtent\nTextOutRotated\nDrawTransparent\n");
  // The bitmap has the size of the control, not of the text, so the later overlay can start at (0,
  // 0).
  EXPECT_EQ(canvas.calls[0].size, (Size{137, 89}));
  EXPECT_EQ(canvas.calls[1].measuredFont, settings.font);
  const CanvasCall& text = canvas.calls[2];
  EXPECT_EQ(text.text, "Email");
  // Five characters at 7 pixels make 35, which gives (51, 29) after truncation.
  EXPECT_EQ(text.start, (Point{(137 - 35) / 2, (89 - 30) / 2}));
  EXPECT_EQ(text.color, (Rgb{1, 2, 3}));  // the window-text system colour, resolved
  EXPECT_EQ(canvas.calls[3].start, (Point{0, 0}));
  EXPECT_EQ(canvas.calls[3].color, (Rgb{255, 255, 255}));
}

}  // namespace
}  // namespace vorn
