// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/ShapeTypes.h"

#include <array>

namespace vorn {

namespace {
// Turns shape and gradient direction values into their code names by using the enum value as an
// index into a table. Each table has to keep the order of its enum: kstCircle is 5 and finds the
// sixth entry. The array length comes from the enum count, so one name too many fails to compile,
// while a missing one leaves a null pointer at the end.
constexpr std::array<const char*, ShapeTypeCount> ShapeNames = {
    "kstRectangle",    "kstSquare",     "kstRoundRect",   "kstRoundSquare",   "kstEllipse",       "kstCircle",
    "kstValve",        "kstValveUp",    "kstHouse",       "kstTriangleRight", "kstTriangleUp",    "kstTriangleLeft",
    "kstTriangleDown", "kstArrowRight", "kstArrowUp",     "kstArrowLeft",     "kstArrowDown",     "kstDiamond",
    "kstOctagon",      "kstHexagon",    "kstHexagonFlat", "kstUBarUp",        "kstUBarLeft",      "kstUBarDown",
    "kstUBarRight",    "kstChairLeft",  "kstChairRight",  "kstBowlLeft",      "kstBowlRight",     "kstBowlDown",
    "kstBowlUp",       "kstIBar",       "kstHBar",        "kst4Point",        "kstWaggle",        "kstCloudLeft",
    "kstCloudRight",   "kstTorus",      "kstLBarUpLeft",  "kstLBarUpRight",   "kstLBarLeft",      "kstLBarRight",
    "kst2HoleHoriz",   "kst2HoleVert",  "kstCubeUpRight", "kstCubeUpLeft",    "kstCubeDownRight", "kstCubeDownLeft",
    "kstCubeHalf",     "kstRoofRight",  "kstRoofLeft",    "kstRoofFront",     "kstRoofBack",      "kstPyramid"};
constexpr std::array<const char*, FillDirectionCount> DirectionNames = {
    "kgdUp",     "kgdDown",        "kgdLeft",       "kgdRight",   "kgdRectOut",
    "kgdRectIn", "kgdHorizCenter", "kgdVertCenter", "kgdCircOut", "kgdCircIn"};
}  // namespace

// The enum is unsigned, so the upper bound is the one check needed; a cast value such as 54 gives
// "(none)". The result points to a string literal, which the caller must not free.
const char* ShapeTypeName(TkwShapeType shape) { return shape < ShapeTypeCount ? ShapeNames[shape] : "(none)"; }

const char* FillDirectionName(TkwFillDirection direction) {
    return direction < FillDirectionCount ? DirectionNames[direction] : "(none)";
}

}  // namespace vorn
