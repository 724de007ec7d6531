#pragma once
// The three flag words of every Geometry object, bit by bit. Flag word 0
// holds marks and relation data, flag word 1 display and selection, flag
// word 2 fixing and style. Colours are palette indexes 0-7.
#include <cstdint>

namespace gflag0 {
constexpr uint16_t kDefinedCopy = 1u << 0;  // set and cleared with gflag1::kDefined
constexpr uint16_t kPlaced = 1u << 1;       // a relation the planner already used
constexpr int kWeightShift = 2;             // bits 2-5: degrees of freedom a relation takes
constexpr uint16_t kWeightMask = 0xFu << kWeightShift;
constexpr uint16_t kQueued = 1u << 8;
constexpr uint16_t kMoveMark = 1u << 10;
constexpr uint16_t kInputMark = 1u << 11;
constexpr uint16_t kSpare = 1u << 12;  // never stored
constexpr int kStateShift = 13;        // bits 13-15: the state
constexpr uint16_t kStateMask = 0x7u << kStateShift;
}  // namespace gflag0

// The state field: what list iteration sees.
enum GeoObjectState : int { kGeoStateOrdinary = 0, kGeoStateRemoved = 1, kGeoStateAdded = 2 };

namespace gflag1 {
constexpr uint16_t kKindBits = 0x3u;
constexpr uint16_t kDefined = 1u << 2;
constexpr uint16_t kHighlight = 1u << 3;
constexpr uint16_t kLabelShown = 1u << 5;
constexpr uint16_t kFixedSize = 1u << 6;
constexpr uint16_t kSelected = 1u << 10;
constexpr uint16_t kSelectedThroughParts = 1u << 11;
constexpr int kLineStyleShift = 12;  // bits 12-14; 0 counts as 1
constexpr uint16_t kLineStyleMask = 0x7u << kLineStyleShift;
constexpr uint16_t kVisible = 1u << 15;
}  // namespace gflag1

namespace gflag2 {
constexpr uint16_t kPinned = 1u << 0;
constexpr uint16_t kHeld = 1u << 1;
constexpr uint16_t kMayBeHeld = 1u << 2;
constexpr uint16_t kFilled = 1u << 3;
constexpr int kLabelColourShift = 4;   // bits 4-6
constexpr int kLineColourShift = 7;    // bits 7-9
constexpr int kFillColourShift = 10;   // bits 10-12
constexpr int kFillPatternShift = 13;  // bits 13-14
constexpr uint16_t kColourMask = 0x7u;
constexpr uint16_t kHiddenAuxiliary = 1u << 15;
}  // namespace gflag2

// Change bits of an object.
namespace gchange {
constexpr uint8_t kPurged = 1u << 0;
constexpr uint8_t kMoved = 1u << 1;
}  // namespace gchange

// The constructor's words: defined (copy) and weight 2; defined, fixed size,
// line style 1, visible; may be held, fill colour 3.
constexpr uint16_t kGeoFlag0Initial = 0x0009;
constexpr uint16_t kGeoFlag1Initial = 0x9044;
constexpr uint16_t kGeoFlag2Initial = 0x0C04;
