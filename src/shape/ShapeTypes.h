// SPDX-License-Identifier: GPL-3.0-or-later
// The figures and the gradient patterns of the shape control, in their stored order.
#pragma once

#include <cstdint>

namespace vorn {

// The names stay in rows.
// clang-format off
enum TkwShapeType : std::uint8_t {
    kstRectangle, kstSquare, kstRoundRect, kstRoundSquare, kstEllipse, kstCircle, kstValve, kstValveUp,
    kstHouse, kstTriangleRight, kstTriangleUp, kstTriangleLeft, kstTriangleDown, kstArrowRight, kstArrowUp,
    kstArrowLeft, kstArrowDown, kstDiamond, kstOctagon, kstHexagon, kstHexagonFlat, kstUBarUp, kstUBarLeft,
    kstUBarDown, kstUBarRight, kstChairLeft, kstChairRight, kstBowlLeft, kstBowlRight, kstBowlDown, kstBowlUp,
    kstIBar, kstHBar, kst4Point, kstWaggle, kstCloudLeft, kstCloudRight, kstTorus, kstLBarUpLeft,
    kstLBarUpRight, kstLBarLeft, kstLBarRight, kst2HoleHoriz, kst2HoleVert, kstCubeUpRight, kstCubeUpLeft,
    kstCubeDownRight, kstCubeDownLeft, kstCubeHalf, kstRoofRight, kstRoofLeft, kstRoofFront, kstRoofBack,
    kstPyramid
};
// clang-format on
inline constexpr int ShapeTypeCount = kstPyramid + 1;

// The names stay in rows.
// clang-format off
enum TkwFillDirection : std::uint8_t {
    kgdUp, kgdDown, kgdLeft, kgdRight, kgdRectOut, kgdRectIn, kgdHorizCenter, kgdVertCenter, kgdCircOut, kgdCircIn
};
// clang-format on
inline constexpr int FillDirectionCount = kgdCircIn + 1;

// Names as they are written in code, for listings and the gallery.
const char* ShapeTypeName(TkwShapeType shape);
const char* FillDirectionName(TkwFillDirection direction);

}  // namespace vorn
