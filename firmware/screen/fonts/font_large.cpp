// The large font: 18 x 24 glyphs of 72 bytes in fixed pages.
#include <cstring>

#include "firmware/screen/fonts/font_data.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/fonts/font_locate.h"

uint8_t g_font_large_user[2][72];

namespace {
constexpr uint32_t kGlyph = 72;

struct LargePages {
  const uint8_t* p00;
  const uint8_t* pe5;
  const uint8_t* pe6;
  const uint8_t* pe7;
  const uint8_t* p7f;
  const uint8_t* pf7;
};

// The one 0xF7 code the system draws itself: the dot three of which stand
// for the ellipsis of the equation form line. Other 0xF7 codes show the
// user slot.
constexpr unsigned kSystemF7 = 0xF785;

const LargePages& pages() {
  static const LargePages p = {
      font_data_section(FontFile::large, "p00", 256 * kGlyph).data,
      font_data_section(FontFile::large, "pE5", 256 * kGlyph).data,
      font_data_section(FontFile::large, "pE6", 256 * kGlyph).data,
      font_data_section(FontFile::large, "pE7", 192 * kGlyph).data,
      font_data_section(FontFile::large, "p7F", 5 * kGlyph).data,
      font_data_section(FontFile::large, "pF7", kGlyph).data,
  };
  return p;
}

FontHit hit(const uint8_t* table, unsigned index, const char* page) {
  FontHit h;
  h.glyph = table + index * kGlyph;
  h.width = 18;
  h.page = page;
  h.index = static_cast<int>(index);
  h.font = FontId::large;
  return h;
}

// 0x7F page: a default glyph, then 0x7F50, 0x7F53, 0x7F54 and 0x7FC7.
unsigned index_7f(unsigned low) {
  switch (low) {
    case 0x50: return 1;
    case 0x53: return 2;
    case 0x54: return 3;
    case 0xC7: return 4;
    default: return 0;
  }
}
}  // namespace

FontHit font_large_hit(unsigned code) {
  const LargePages& p = pages();
  unsigned low = code & 0xFF;
  if (code == kSystemF7) return hit(p.pf7, 0, "F7");
  switch (code >> 8) {
    case 0x00: return hit(p.p00, low, "00");
    case 0x7F: return hit(p.p7f, index_7f(low), "7F");
    case 0xF7: return hit(g_font_large_user[0], 0, "F7");
    case 0xF9: return hit(g_font_large_user[1], 0, "F9");
    case 0xE5: return hit(p.pe5, low, "E5");
    case 0xE6: return hit(p.pe6, low, "E6");
    case 0xE7: return hit(p.pe7, low > 0xAF ? 0 : low, "E7");
    default: {
      FontHit none;
      none.font = FontId::large;
      return none;
    }
  }
}

static const uint8_t* out(const FontHit& h, int* width) {
  if (width) *width = h.width;
  return h.glyph;
}

const uint8_t* font_glyph_large(unsigned code, int* width) { return out(font_large_hit(code), width); }

const uint8_t* font_glyph_large_7f(unsigned code, int* width) {
  return out(hit(pages().p7f, index_7f(code & 0xFF), "7F"), width);
}
