// The label font of the main menu's application names: 16 rows,
// proportional; only 0xE5 and 0xE6 act as lead bytes.
#include "firmware/screen/fonts/font_data.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/fonts/font_locate.h"
#include "firmware/screen/fonts/font_prop.h"

namespace {
constexpr int kRows = 16;

// The second bytes of entries 1-26 of each lead byte.
constexpr uint8_t kLabelE5[26] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0E, 0x0F,
                                  0x10, 0x12, 0x14, 0x15, 0x16, 0x17, 0x19, 0x1A, 0x1B, 0x1C, 0x20, 0x25, 0xA7};
// Not the same list as kLabelE5: this one has 0x1F and no 0xA7, so 0x20 is entry 25 here and 24
// there. A byte's position sets its entry number, so the order must match the records in the font
// data.
constexpr uint8_t kLabelE6[26] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0E, 0x0F,
                                  0x10, 0x12, 0x14, 0x15, 0x16, 0x17, 0x19, 0x1A, 0x1B, 0x1C, 0x1F, 0x20, 0x25};

struct LabelPages {
  FontPropPage p00, pe5, pe6;
};

// Loaded on the first call and then kept. The 27 entries are the 26 listed ones plus entry 0 for
// unlisted bytes.
const LabelPages& pages() {
  static const LabelPages p = {
      font_prop_page(FontFile::label, "00", 128, kRows),
      font_prop_page(FontFile::label, "E5", 27, kRows),
      font_prop_page(FontFile::label, "E6", 27, kRows),
  };
  return p;
}

// Returns the position plus one, which leaves 0 free to mean unlisted: 0x07 sits at position 5 and
// gives entry 6.
unsigned entry(const uint8_t (&list)[26], unsigned low) {
  for (unsigned i = 0; i < 26; ++i)
    if (list[i] == low) return i + 1;
  return 0;
}

FontHit hit_e5(unsigned code) { return font_prop_hit(pages().pe5, entry(kLabelE5, code & 0xFF), "E5", FontId::label); }
FontHit hit_e6(unsigned code) { return font_prop_hit(pages().pe6, entry(kLabelE6, code & 0xFF), "E6", FontId::label); }

const uint8_t* out(const FontHit& h, int* width) {
  if (width) *width = h.width;
  return h.glyph;
}
}  // namespace

FontHit font_label_hit(unsigned code) {
  // Codes 128 to 255 share entry 0, since the page is loaded with 128 entries.
  if (code < 256) return font_prop_hit(pages().p00, code < 128 ? code : 0, "00", FontId::label);
  if (code >> 8 == 0xE5) return hit_e5(code);
  if (code >> 8 == 0xE6) return hit_e6(code);
  return font_no_hit(FontId::label);
}

const uint8_t* font_glyph_label(unsigned code, int* width) { return out(font_label_hit(code), width); }
// Uses only the low byte; the lead byte is not checked here.
const uint8_t* font_glyph_label_e5(unsigned code, int* width) { return out(hit_e5(code), width); }
const uint8_t* font_glyph_label_e6(unsigned code, int* width) { return out(hit_e6(code), width); }
