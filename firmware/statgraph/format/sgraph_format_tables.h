#pragma once
// The constant tables of the statistical graph FORMAT editors: the colour
// codes they store, the two automatic colour sequences, the chooser masks
// and the six row sets of the item-list popup.
#include <cstdint>

// Colour codes beyond the palette indexes 0-7 (the colour popups use the
// same values).
constexpr uint8_t kFmtMixed = 252;      // the elements do not share one colour
constexpr uint8_t kFmtAuto = 253;       // each element the next colour of a sequence
constexpr uint8_t kFmtClear = 254;      // no border
constexpr uint8_t kFmtCancelled = 255;  // the choice was cancelled
constexpr uint8_t kFmtWhite = 7;

// Chooser masks: an entry whose option bit is in the mask cannot be chosen.
constexpr uint16_t kMaskNoWhite = 0x80, kMaskNoClear = 0x4000, kMaskNoAuto = 0x8000;

enum class AutoColourSequence : uint8_t { kFive, kSix };
// Entry (i - 1) mod 5 or mod 6 (i counted from 1) of the sequence
// 1, 4, 2, 5, 0 or 1, 4, 2, 5, 3, 6.
uint8_t sgraph_auto_colour(AutoColourSequence sequence, uint32_t i);

// One row of the item-list popup.
struct FormatRow {
  uint32_t label;  // message
  uint16_t kind;   // 1 plain colours, 2 plain with mask, 3 with Auto and Clear, 7 paint style
  uint8_t value;   // a colour code, or 0 Normal / 1 Lighter
  uint8_t spare;
  uint16_t mask;
  uint16_t spare2;
};
static_assert(sizeof(FormatRow) == 12);

enum class FormatRowSet : uint8_t { kPieLinkedCells, kPieLinkedLists, kAreaCells, kAreaLists, kBoxLists, kBoxCells };
struct FormatRows {
  const FormatRow* rows;
  int count;
};
FormatRows sgraph_format_rows(FormatRowSet set);

// The mask of the chooser with Auto and Clear for a graph (cells: data from
// the spreadsheet, which may offer White).
inline uint16_t sgraph_auto_chooser_mask(bool cells) {
  return cells ? kMaskNoClear : static_cast<uint16_t>(kMaskNoClear | kMaskNoWhite);
}
// The plain chooser's mask.
inline uint16_t sgraph_plain_chooser_mask(bool cells) { return cells ? 0 : kMaskNoWhite; }
