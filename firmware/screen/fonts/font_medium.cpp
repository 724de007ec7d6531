// The medium font: proportional, 18 rows, widths up to 16.
#include "firmware/screen/fonts/font_data.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/fonts/font_locate.h"
#include "firmware/screen/fonts/font_prop.h"

#include <cstdio>
#include <cstdlib>

// Static storage starts at zero, so offset and width are 0 and the bitmap is blank until something
// writes to a slot.
MediumUserSlot g_font_medium_user[2];

namespace {
constexpr int kRows = 18;

struct MediumPages {
  FontPropPage p00, pe5, pe6, p7f;
  const GlyphSearchEntry* e7;  // kMediumE7Count records and the end record
  const uint8_t* e7_block;
};

const MediumPages& pages() {
  static const MediumPages p = [] {
    MediumPages m;
    m.p00 = font_prop_page(FontFile::medium, "00", 256, kRows);
    m.pe5 = font_prop_page(FontFile::medium, "E5", 256, kRows);
    m.pe6 = font_prop_page(FontFile::medium, "E6", 256, kRows);
    m.p7f = font_prop_page(FontFile::medium, "7F", 5, kRows);
    FontSection list = font_data_section(FontFile::medium, "lE7", (kMediumE7Count + 1) * sizeof(GlyphSearchEntry));
    // 36 bytes is one glyph of the widest size: 2 bytes a row for 16 pixels, times 18 rows.
    FontSection block = font_data_section(FontFile::medium, "bE7", 36);
    m.e7 = reinterpret_cast<const GlyphSearchEntry*>(list.data);
    m.e7_block = block.data;
    // hit_e7 walks the list without a count and stops only at a match or at 0xE700, so the end
    // record has to be in place before the table is used.
    bool ok = m.e7[kMediumE7Count].code == 0xE700;
    // Runs through the end record too, because an unlisted code takes its glyph from there. A
    // width of 9 needs (9 + 7) / 8 * 18 = 36 bytes from its offset.
    for (int i = 0; ok && i <= kMediumE7Count; ++i)
      ok = m.e7[i].width <= 16 && m.e7[i].offset + (m.e7[i].width + 7u) / 8u * kRows <= block.size;
    if (!ok) {
      std::fprintf(stderr, "orvantis: font data page lE7 is damaged\n");
      std::abort();
    }
    return m;
  }();
  return p;
}

// Entry 0 stands in for second bytes with no glyph of their own, so the result stays within the
// page's 5 entries.
unsigned index_7f(unsigned low) {
  switch (low) {
    case 0x50: return 1;
    case 0x53: return 2;
    case 0x54: return 3;
    case 0xC7: return 4;
    default: return 0;
  }
}

FontHit hit_7f(unsigned code) { return font_prop_hit(pages().p7f, index_7f(code & 0xFF), "7F", FontId::medium); }

// The 0xE7 list is searched in order; a code that is not listed takes the
// end record: the glyph at offset 0 of the block, width 0.
FontHit hit_e7(unsigned code) {
  const MediumPages& p = pages();
  int i = 0;
  while (p.e7[i].code != 0xE700 && p.e7[i].code != code) ++i;
  FontHit h;
  h.glyph = p.e7_block + p.e7[i].offset;
  h.width = p.e7[i].width;
  h.page = "E7";
  h.index = i;
  // Looking up 0xE700 itself also stops at the end record and sets this.
  h.end = p.e7[i].code == 0xE700;
  h.font = FontId::medium;
  return h;
}

// The offset counts from the slot's own bitmap, not from a shared block. `index` keeps its default
// of 0.
FontHit hit_user(int slot, const char* page) {
  FontHit h;
  h.glyph = g_font_medium_user[slot].bitmap + g_font_medium_user[slot].entry.offset;
  h.width = g_font_medium_user[slot].entry.width;
  h.page = page;
  h.font = FontId::medium;
  return h;
}

const uint8_t* out(const FontHit& h, int* width) {
  if (width) *width = h.width;
  return h.glyph;
}
}  // namespace

FontHit font_medium_hit(unsigned code) {
  const MediumPages& p = pages();
  if (code < 256) return font_prop_hit(p.p00, code, "00", FontId::medium);
  switch (code >> 8) {
    case 0x7F: return hit_7f(code);
    case 0xE5: return font_prop_hit(p.pe5, code & 0xFF, "E5", FontId::medium);
    case 0xE6: return font_prop_hit(p.pe6, code & 0xFF, "E6", FontId::medium);
    case 0xE7: return hit_e7(code);
    // The second byte is ignored: 0xF700 to 0xF7FF all show slot 0.
    case 0xF7: return hit_user(0, "F7");
    case 0xF9: return hit_user(1, "F9");
    default: return font_no_hit(FontId::medium);
  }
}

const uint8_t* font_glyph_medium(unsigned code, int* width) { return out(font_medium_hit(code), width); }
const uint8_t* font_glyph_medium_7f(unsigned code, int* width) { return out(hit_7f(code), width); }
// Unlike the 0x7F lookup above, this compares the whole code, so the lead byte matters.
const uint8_t* font_glyph_medium_e7(unsigned code, int* width) { return out(hit_e7(code), width); }
