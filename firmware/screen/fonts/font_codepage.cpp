// The code-page fonts (936 GB 2312 and 932 Shift-JIS, 24 and 16 rows), their
// fetchers and the two fetcher slots.
#include <cstdio>
#include <cstdlib>

#include "firmware/screen/fonts/font_data.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/fonts/font_locate.h"
#include "firmware/screen/fonts/font_prop.h"

// The install functions set both slots to one code page and font_clear_fetchers empties both, so
// the two sizes stay in step as long as changes go through them.
GlyphFetcher g_font_fetcher24 = nullptr;
GlyphFetcher g_font_fetcher16 = nullptr;

namespace {
// The 95 columns are second bytes 0xA0 to 0xFE. The highest glyph number is 95 * 15 + 95 = 1520,
// so 1521 glyphs hold it.
constexpr uint32_t kGbGlyphs = 1 + 16 * 95;  // glyph 0, then 16 rows of 95
// Sized for 24 rows of 3 bytes, which also covers the 32 bytes of a 16-row glyph.
const uint8_t kBlank[72] = {};

struct GbTables {
  const uint8_t* nibble[6];  // 0xA..0xF
};

// Both sets are looked up on the first call, whichever size is asked for, and then kept.
// font_data_section aborts on a section shorter than 1521 glyphs, so glyph numbers up to 1520 need
// no further check.
const GbTables& gb_tables(bool rows24) {
  static const GbTables t24 = [] {
    GbTables t;
    const char* names[6] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i) t.nibble[i] = font_data_section(FontFile::gb24, names[i], kGbGlyphs * 72).data;
    return t;
  }();
  static const GbTables t16 = [] {
    GbTables t;
    const char* names[6] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i) t.nibble[i] = font_data_section(FontFile::gb16, names[i], kGbGlyphs * 32).data;
    return t;
  }();
  return rows24 ? t24 : t16;
}

struct SjisNibble {
  const CodePageIndexEntry* index;  // 4096 records
  const uint8_t* block;
};

struct SjisTables {
  SjisNibble nibble[3];  // 8, 9, E
};

SjisTables load_sjis(FontFile file, int size) {
  SjisTables t;
  const char* inames[3] = {"i8", "i9", "iE"};
  const char* bnames[3] = {"b8", "b9", "bE"};
  // Bytes of a full-width glyph: 3 * 24 = 72 or 2 * 16 = 32. Asking for at least that much means a
  // width-0 record can be answered with the block's first glyph.
  uint32_t glyph = static_cast<uint32_t>((size + 7) / 8 * size);
  for (int i = 0; i < 3; ++i) {
    FontSection idx = font_data_section(file, inames[i], 4096 * sizeof(CodePageIndexEntry));
    FontSection blk = font_data_section(file, bnames[i], glyph);
    t.nibble[i] = {reinterpret_cast<const CodePageIndexEntry*>(idx.data), blk.data};
    for (int k = 0; k < 4096; ++k) {
      const CodePageIndexEntry& e = t.nibble[i].index[k];
      // Summed in 64 bits because a large 32-bit offset plus the glyph size could wrap and pass
      // the test. Checking all 4096 records here lets sjis_hit use the offsets as they are.
      uint64_t need = static_cast<uint64_t>(e.offset) + static_cast<uint64_t>((e.width + 7) / 8) * size;
      if (e.width > 32 || need > blk.size) {
        std::fprintf(stderr, "orvantis: font data %s is damaged\n", inames[i]);  // path: a font file's name
        std::abort();
      }
    }
  }
  return t;
}

const SjisTables& sjis_tables(bool rows24) {
  static const SjisTables t24 = load_sjis(FontFile::sjis24, 24);
  static const SjisTables t16 = load_sjis(FontFile::sjis16, 16);
  return rows24 ? t24 : t16;
}

FontHit gb_page_hit(bool rows24, unsigned nibble, unsigned code) {
  FontHit h;
  h.font = rows24 ? FontId::gb24 : FontId::gb16;
  if (nibble < 0xA || nibble > 0xF) return h;
  static const char* const kNames[6] = {"A", "B", "C", "D", "E", "F"};
  unsigned first = (code >> 8) & 0xFF, second = code & 0xFF;
  // Glyph 0 is kept for second bytes below the columns, hence 0x9F and not 0xA0. Code 0xB1A1 gives
  // 95 * 1 + 2 = 97. The first byte's high nibble plays no part; the table comes from `nibble`.
  unsigned number = second >= 0xA0 ? 95 * (first & 0x0F) + (second - 0x9F) : 0;
  h.glyph = gb_tables(rows24).nibble[nibble - 0xA] + number * (rows24 ? 72u : 32u);
  h.width = number ? (rows24 ? 24 : 16) : 0;
  h.page = kNames[nibble - 0xA];
  h.index = static_cast<int>(number);
  return h;
}

// Printable one-byte codes borrow the calculator fonts: large for 24 rows, medium for 16.
FontHit gb_hit(bool rows24, unsigned code) {
  if (code < 0x100) {
    if (code < 0x20 || code > 0x7E) return font_no_hit(rows24 ? FontId::gb24 : FontId::gb16);
    return rows24 ? font_large_hit(code) : font_medium_hit(code);
  }
  unsigned first = code >> 8, second = code & 0xFF;
  // Excluding 0xFF keeps the column at 95 or less. A rejected code leaves the hit's defaults: null
  // glyph, width 0.
  bool dbcs = code >= 0x8140 && code <= 0xFFFE && second != 0x7F && second != 0xFF;
  FontHit h;
  h.font = rows24 ? FontId::gb24 : FontId::gb16;
  if (!dbcs) return h;
  if (first < 0xA0) {  // 0x80-0x9F: a blank glyph of width 0
    h.glyph = kBlank;
    h.page = "blank";
    return h;
  }
  return gb_page_hit(rows24, first >> 4, code);
}

FontHit sjis_hit(bool rows24, unsigned code) {
  if (code < 0x100) return rows24 ? font_large_hit(code) : font_medium_hit(code);
  unsigned first = code >> 8;
  FontHit h;
  h.font = rows24 ? FontId::sjis24 : FontId::sjis16;
  int slot = first >= 0x80 && first <= 0x8F ? 0 : first >= 0x90 && first <= 0x9F ? 1 : first >= 0xE0 && first <= 0xEF ? 2 : -1;
  if (code > 0xFFFF || slot < 0) return h;
  static const char* const kNames[3] = {"8", "9", "E"};
  const SjisNibble& n = sjis_tables(rows24).nibble[slot];
  // The slot fixes the high nibble, so the low 12 bits pick one of 4096 records: 0x82A0 uses slot
  // 0, record 0x2A0.
  const CodePageIndexEntry& e = n.index[code & 0xFFF];
  h.glyph = e.width ? n.block + e.offset : n.block;
  h.width = e.width;
  h.page = kNames[slot];
  h.index = static_cast<int>(code & 0xFFF);
  return h;
}

const uint8_t* out(const FontHit& h, int* width) {
  if (width) *width = h.width;
  return h.glyph;
}
}  // namespace

FontHit font_codepage_hit(FontId font, unsigned code) {
  switch (font) {
    case FontId::gb24: return gb_hit(true, code);
    case FontId::gb16: return gb_hit(false, code);
    case FontId::sjis24: return sjis_hit(true, code);
    case FontId::sjis16: return sjis_hit(false, code);
    default: return font_no_hit(font);
  }
}

const uint8_t* font_gb24_glyph(unsigned code, int* width) { return out(gb_hit(true, code), width); }
const uint8_t* font_gb16_glyph(unsigned code, int* width) { return out(gb_hit(false, code), width); }
const uint8_t* font_sjis24_glyph(unsigned code, int* width) { return out(sjis_hit(true, code), width); }
const uint8_t* font_sjis16_glyph(unsigned code, int* width) { return out(sjis_hit(false, code), width); }

// Takes the table from `nibble` even when it disagrees with the code's first byte, and does not go
// through gb_hit's range tests. A nibble outside 0xA to 0xF gives null and width 0.
const uint8_t* font_gb24_page(unsigned nibble, unsigned code, int* width) {
  return out(gb_page_hit(true, nibble, code), width);
}
const uint8_t* font_gb16_page(unsigned nibble, unsigned code, int* width) {
  return out(gb_page_hit(false, nibble, code), width);
}

void font_install_gb_fetchers() {
  g_font_fetcher24 = font_gb24_glyph;
  g_font_fetcher16 = font_gb16_glyph;
}

void font_install_sjis_fetchers() {
  g_font_fetcher24 = font_sjis24_glyph;
  g_font_fetcher16 = font_sjis16_glyph;
}

void font_clear_fetchers() {
  g_font_fetcher24 = nullptr;
  g_font_fetcher16 = nullptr;
}

// Recognises a fetcher by its address and ignores which slot it sits in: the 16-row GB fetcher in
// the 24-row slot would still report 1.
static int kind(GlyphFetcher f) {
  if (!f) return 0;
  if (f == font_gb24_glyph || f == font_gb16_glyph) return 1;
  if (f == font_sjis24_glyph || f == font_sjis16_glyph) return 2;
  return 16;
}

int font_fetcher24_kind() { return kind(g_font_fetcher24); }
int font_fetcher16_kind() { return kind(g_font_fetcher16); }
