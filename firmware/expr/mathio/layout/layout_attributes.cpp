// Attributes of drawn tokens: stored colours, the selection and a pending
// colour choice.
#include "firmware/expr/mathio/layout/layout_attributes.h"

#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/kernel/setup_record.h"

namespace {
// Picks the attribute byte a token is drawn with, starting from the stored byte, or the plain one
// when attributes are not in use. A token in the selection then gets its colours turned round or
// the colour being chosen. Both functions work on the token's offset in the edited buffer, so text
// held elsewhere is plain and never selected.
constexpr uint8_t kClipShiftState = 2;
constexpr uint8_t kNoColour = 255, kDefaultColour = 254;

// Offset of p in the edited buffer, or -1 when p lies elsewhere.
int offset_of(const uint8_t* p) {
  const MathEditState& e = g_math_edit;
  if (!e.buffer || p < e.buffer || p >= e.buffer + kMathBufferSize) return -1;
  return static_cast<int>(p - e.buffer);
}
}  // namespace

bool mathio_in_selection(const uint8_t* p) {
  const MathEditState& e = g_math_edit;
  const int at = offset_of(p);
  if (at < 0 || e.anchor < 0 || !e.editing || !e.show_cursor || setup_shift_state() != kClipShiftState) return false;
  const int from = e.anchor < e.cursor ? e.anchor : e.cursor, to = e.anchor < e.cursor ? e.cursor : e.anchor;
  // The higher end is left out: anchor 3 and cursor 6 select offsets 3 to 5, and equal ends select
  // nothing.
  return at >= from && at < to;
}

uint8_t mathio_token_attribute(const uint8_t* p) {
  const MathEditState& e = g_math_edit;
  const int at = offset_of(p);
  uint8_t a = at >= 0 && e.attributes && e.attributes_in_use ? e.attributes[at] : kMathPlainAttribute;
  if (!mathio_in_selection(p)) return a;
  if ((e.colour_mode == 1 || e.colour_mode == 2) && e.chosen_colour != kNoColour) {
    if (e.colour_mode == 1) {
      const uint8_t c = e.chosen_colour == kDefaultColour ? 7 : e.chosen_colour & 7;
      // Mode 1 replaces bits 4 to 6: 0x70 with colour 2 becomes 0x20.
      return static_cast<uint8_t>((a & 0x8F) | c << 4);
    }
    const uint8_t c = e.chosen_colour == kDefaultColour ? 0 : e.chosen_colour & 15;
    return static_cast<uint8_t>((a & 0xF0) | c);
  }
  // No nibble borrows from the other: 0x70 becomes 0x07.
  return static_cast<uint8_t>(0x77 - (a & 0x77));
}
