// SPDX-License-Identifier: GPL-3.0-or-later
// Colours as the control stores them: 0x00BBGGRR, or a system colour (high bit set, index in the low byte).
#pragma once

#include <cstdint>

namespace vorn {

using TColor = std::int32_t;

namespace Colors {
inline constexpr TColor Black = 0x000000;
inline constexpr TColor White = 0xFFFFFF;
inline constexpr TColor Red = 0x0000FF;
inline constexpr TColor Lime = 0x00FF00;
inline constexpr TColor Blue = 0xFF0000;
inline constexpr TColor Yellow = 0x00FFFF;
// System colours are resolved to their current value by the drawing surface.
inline constexpr TColor SystemFlag = static_cast<TColor>(0x80000000u);
inline constexpr TColor WindowText = SystemFlag | 8;
inline constexpr TColor Window = SystemFlag | 5;
inline constexpr TColor ButtonFace = SystemFlag | 15;
}  // namespace Colors

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr bool IsSystemColor(TColor color) { return (color & Colors::SystemFlag) != 0; }
constexpr int SystemColorIndex(TColor color) { return color & 0xFF; }

// Only meaningful for a colour that is not a system colour.
constexpr Rgb RgbOf(TColor color) {
    return {static_cast<std::uint8_t>(color & 0xFF), static_cast<std::uint8_t>((color >> 8) & 0xFF),
            static_cast<std::uint8_t>((color >> 16) & 0xFF)};
}

constexpr TColor ColorOf(Rgb rgb) { return rgb.r | (rgb.g << 8) | (rgb.b << 16); }

}  // namespace vorn
