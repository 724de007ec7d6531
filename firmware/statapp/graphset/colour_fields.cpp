// The colour rows' byte halves as one table, and their texts.
#include "firmware/statapp/graphset/colour_fields.h"

#include "firmware/screen/messages/msg_language.h"
#include "firmware/statapp/colours/colour_names.h"
#include "firmware/statapp/graphset/graph_types.h"
#include "registry/message_ids.h"

namespace {
// Both lie above the colour codes 0 to 7, so one byte can carry either a colour or one of these
// choices, and the store functions tell them apart with a test for less than 8.
constexpr uint8_t kAuto = 253, kClear = 254;

// Graph, line and plain rows name their own half byte again as the extra one, while border and
// area rows use half 0 of the next byte for their flags. Codes 73 and 74 share one half byte, so
// they edit the same colour.
constexpr StatColourField kFields[] = {
    {73, SCS_GRAPH, 17, 0, 17, 0},   {74, SCS_LINE, 17, 0, 17, 0},   {75, SCS_AREA, 28, 1, 29, 0},
    {78, SCS_BORDER, 29, 1, 30, 0},  {80, SCS_PLAIN, 18, 0, 18, 0},  {81, SCS_PLAIN, 18, 1, 18, 1},
    {82, SCS_PLAIN, 19, 0, 19, 0},   {83, SCS_AREA, 19, 1, 20, 0},   {86, SCS_AREA, 20, 1, 21, 0},
    {89, SCS_BORDER, 21, 1, 22, 0},  {90, SCS_AREA, 22, 1, 23, 0},   {93, SCS_BORDER, 23, 1, 24, 0},
    {95, SCS_AREA, 24, 1, 25, 0},    {97, SCS_BORDER, 25, 1, 26, 0}, {99, SCS_AREA, 26, 1, 27, 0},
    {101, SCS_BORDER, 27, 1, 28, 0},
};

// Area names by colour code, "Black/N" to "White/N" (+ 8: the lighter shade), then "Auto/N", "Auto/L".
constexpr int32_t kAreaNames[8] = {MSG_COLOUR_VALUES,     MSG_COLOUR_VALUES + 1, MSG_COLOUR_VALUES + 4,
                                   MSG_COLOUR_VALUES + 5, MSG_COLOUR_VALUES + 2, MSG_COLOUR_VALUES + 3,
                                   MSG_COLOUR_VALUES + 6, MSG_COLOUR_VALUES + 7};
// Offset 16 follows the eight names and their eight lighter forms.
constexpr int32_t kAreaAuto = MSG_COLOUR_VALUES + 16;

// The mask keeps the result in 0 to 7, which kAreaNames relies on as its index.
uint8_t colour(const uint8_t* ext, const StatColourField& f) { return stat_nibble(ext, f.byte, f.half) & 7; }
uint8_t extra(const uint8_t* ext, const StatColourField& f) { return stat_nibble(ext, f.extra_byte, f.extra_half); }

int32_t text_of(const uint8_t* ext, const StatColourField& f) {
  switch (f.style) {
    case SCS_GRAPH:
      if (ext[f.byte] & kStatGraphAutoBit) return MSG_AUTO;
      break;
    case SCS_BORDER:
      if (extra(ext, f) & 1) return MSG_CLEAR;
      break;
    case SCS_AREA: {
      const uint8_t flags = extra(ext, f);
      // lighter serves as a number below, so the flag has to be bit 0. Colour 2 with the lighter
      // shade gives offset 4 + 8 = 12 from MSG_COLOUR_VALUES.
      const int lighter = flags & kStatAreaLighter;
      if (flags & kStatAreaAuto) return kAreaAuto + lighter;
      return kAreaNames[colour(ext, f)] + 8 * lighter;
    }
    default:
      break;
  }
  return stat_colour_message(colour(ext, f));
}
}  // namespace

// Codes between the rows, such as 76, give null, so callers must check before using the field.
const StatColourField* stat_colour_field(uint32_t code) {
  for (const StatColourField& f : kFields)
    if (f.code == code) return &f;
  return nullptr;
}

void stat_colour_text(const uint8_t* ext, const StatColourField& f, MsgText* out) {
  if (!msg_get(text_of(ext, f), out)) *out = {0, ""};
}

// Auto and Clear win over the stored colour, as in text_of, so the popup opens on the choice the
// row shows.
uint8_t stat_colour_start(const uint8_t* ext, const StatColourField& f) {
  if (f.style == SCS_GRAPH && (ext[f.byte] & kStatGraphAutoBit)) return kAuto;
  if (f.style == SCS_BORDER && (extra(ext, f) & 1)) return kClear;
  if (f.style == SCS_AREA && (extra(ext, f) & kStatAreaAuto)) return kAuto;
  return colour(ext, f);
}

// A choice the row's style does not offer falls through all branches and changes nothing, for
// example 253 on a plain row. Area rows are left alone too, since their shade has to be stored
// with the colour.
void stat_colour_store(uint8_t* ext, const StatColourField& f, uint8_t chosen) {
  if (f.style == SCS_GRAPH && chosen == kAuto) {
    ext[f.byte] |= kStatGraphAutoBit;
  } else if (f.style == SCS_BORDER && chosen == kClear) {
    stat_set_nibble(ext, f.extra_byte, f.extra_half, 1);
  } else if (chosen < 8 && f.style != SCS_AREA) {
    stat_set_nibble(ext, f.byte, f.half, chosen);
    if (f.style == SCS_GRAPH || f.style == SCS_LINE) ext[f.byte] &= static_cast<uint8_t>(~kStatGraphAutoBit);
    // Without this a border set to Clear would go on reading as Clear after a colour was picked.
    if (f.style == SCS_BORDER) stat_set_nibble(ext, f.extra_byte, f.extra_half, 0);
  }
}

// The flags are read once, changed and written back together, so other bits in that half byte
// survive. Auto leaves the stored colour in place, and a value that is neither Auto nor a colour
// still lets the shade be updated.
void stat_area_store(uint8_t* ext, const StatColourField& f, uint8_t colour, uint8_t shade) {
  if (f.style != SCS_AREA) return;
  uint8_t flags = extra(ext, f);
  if (colour == kAuto) {
    flags |= kStatAreaAuto;
  } else if (colour < 8) {
    stat_set_nibble(ext, f.byte, f.half, colour);
    flags &= static_cast<uint8_t>(~kStatAreaAuto);
  }
  flags = static_cast<uint8_t>(shade ? flags | kStatAreaLighter : flags & ~kStatAreaLighter);
  stat_set_nibble(ext, f.extra_byte, f.extra_half, flags);
}
