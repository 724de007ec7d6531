// The two small fonts: proportional, 10 rows; the 0xE7 digits and letters
// are drawn with the glyphs of their plain ASCII codes.
#include "firmware/screen/fonts/font_data.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/fonts/font_locate.h"
#include "firmware/screen/fonts/font_prop.h"

namespace {
// Turns a character code into a glyph pointer and width for either small font. The code is folded
// first, then its high byte picks a page and an index function maps the low byte to an entry of
// that page, which font_prop_hit reads. A high byte without a page ends in font_no_hit. The
// page-specific getters skip the folding and the page choice and look at the low byte alone. Both
// page sets are loaded on first use and shared by all lookups.
constexpr int kRows = 10;

struct SmallPages {
  FontPropPage p00, p7f, pe5, pe6;
};

// The pages load on the first call and stay for the life of the program. The entry counts must
// cover the largest result of the index functions: 15 for index_e5, which returns up to 14.
const SmallPages& small_pages() {
  static const SmallPages p = {
      font_prop_page(FontFile::small, "00", 256, kRows),
      font_prop_page(FontFile::small, "7F", 4, kRows),
      font_prop_page(FontFile::small, "E5", 15, kRows),
      font_prop_page(FontFile::small, "E6", 4, kRows),
  };
  return p;
}

// The last page stays empty with a null index, so no lookup may read pe6 of this font.
const SmallPages& small2_pages() {
  static const SmallPages p = {
      font_prop_page(FontFile::small2, "00", 256, kRows),
      font_prop_page(FontFile::small2, "7F", 4, kRows),
      font_prop_page(FontFile::small2, "E5", 4, kRows),
      FontPropPage{},
  };
  return p;
}

// 0x7F: 0 default, 1 0x7F50, 2 0x7F53, 3 0x7F54.
unsigned index_7f(unsigned low) { return low == 0x50 ? 1 : low == 0x53 ? 2 : low == 0x54 ? 3 : 0; }

// 0xE5 of the small font: 1 0xE5A9, 2 0xE5AA, 3 0xE5D0, 4-13 0xE5C0-0xE5C9,
// 14 0xE5E4, 0 otherwise. The second small font has only the first three.
unsigned index_e5(unsigned low, bool second) {
  if (low == 0xA9) return 1;
  if (low == 0xAA) return 2;
  if (low == 0xD0) return 3;
  // Indices 4 to 14 would lie outside the second font's page of four entries.
  if (second) return 0;
  // 0xE5C3 gives 4 + 3 = 7.
  if (low >= 0xC0 && low <= 0xC9) return 4 + (low - 0xC0);
  if (low == 0xE4) return 14;
  return 0;
}

// 0xE6: four entries for 0xE6FB-0xE6FE; every other code takes entry 0.
unsigned index_e6(unsigned low) { return low >= 0xFB && low <= 0xFE ? low - 0xFB : 0; }

// 0xE741 becomes 0x41 and is then found on page 00. 0xE720 comes back unchanged and, as 0xE7 has
// no page, finds no glyph.
unsigned fold_e7(unsigned code) {
  if (code >> 8 != 0xE7) return code;
  unsigned low = code & 0xFF;
  bool digit = low >= 0x30 && low <= 0x39;
  bool upper = low >= 0x41 && low <= 0x5A;
  bool lower = low >= 0x61 && low <= 0x7A;
  return digit || upper || lower ? low : code;
}

const uint8_t* out(const FontHit& h, int* width) {
  if (width) *width = h.width;
  return h.glyph;
}
}  // namespace

FontHit font_small_hit(unsigned code, bool second) {
  const SmallPages& p = second ? small2_pages() : small_pages();
  FontId id = second ? FontId::small2 : FontId::small;
  code = fold_e7(code);
  if (code < 256) return font_prop_hit(p.p00, code, "00", id);
  switch (code >> 8) {
    case 0x7F: return font_prop_hit(p.p7f, index_7f(code & 0xFF), "7F", id);
    case 0xE5: return font_prop_hit(p.pe5, index_e5(code & 0xFF, second), "E5", id);
    case 0xE6:
      // Leaves before the empty page is indexed; the code then counts as having no glyph.
      if (second) break;
      return font_prop_hit(p.pe6, index_e6(code & 0xFF), "E6", id);
    default: break;
  }
  return font_no_hit(id);
}

const uint8_t* font_glyph_small(unsigned code, int* width) { return out(font_small_hit(code, false), width); }
const uint8_t* font_glyph_small2(unsigned code, int* width) { return out(font_small_hit(code, true), width); }

// The high byte is ignored, so 0x50 and 0x7F50 both give entry 1, and an unlisted low byte gives
// entry 0 instead of no glyph.
const uint8_t* font_glyph_small_7f(unsigned code, int* width) {
  return out(font_prop_hit(small_pages().p7f, index_7f(code & 0xFF), "7F", FontId::small), width);
}
const uint8_t* font_glyph_small_e5(unsigned code, int* width) {
  return out(font_prop_hit(small_pages().pe5, index_e5(code & 0xFF, false), "E5", FontId::small), width);
}
const uint8_t* font_glyph_small_e6(unsigned code, int* width) {
  return out(font_prop_hit(small_pages().pe6, index_e6(code & 0xFF), "E6", FontId::small), width);
}
const uint8_t* font_glyph_small2_7f(unsigned code, int* width) {
  return out(font_prop_hit(small2_pages().p7f, index_7f(code & 0xFF), "7F", FontId::small2), width);
}
const uint8_t* font_glyph_small2_e5(unsigned code, int* width) {
  return out(font_prop_hit(small2_pages().pe5, index_e5(code & 0xFF, true), "E5", FontId::small2), width);
}
