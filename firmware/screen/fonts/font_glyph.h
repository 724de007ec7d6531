#pragma once
// Glyph lookup of the calculator's fonts and of the code-page fonts.
//
// Every glyph is one bit a pixel, rows top to bottom, each row
// (width + 7) / 8 bytes, the most significant bit leftmost; a set bit is ink.
// Large glyphs are 18 x 24 (3 bytes a row), medium glyphs 18 rows, small
// glyphs 10 rows, label glyphs 16 rows; code-page glyphs 24 or 16 rows.
// A code is the one- or two-byte character code of a CalcString
// (lead byte * 256 + second byte). Lookups never fail: a code without a glyph
// gives null (or the font's blank glyph) and width 0 as each page rule says.
#include <cstdint>

// An entry of a proportional font's index.
struct GlyphIndexEntry {
  uint16_t offset;  // of the glyph's first byte within the font's bitmap block
  uint16_t width;   // in pixels; 0: no glyph
};

// A record of the medium font's 0xE7 search list, ended by code 0xE700.
struct GlyphSearchEntry {
  uint16_t code;
  uint16_t unused;
  uint16_t offset;
  uint16_t width;
};

// A record of a Shift-JIS nibble index.
struct CodePageIndexEntry {
  uint32_t offset;  // into that nibble's bitmap block
  uint16_t width;   // 0: the block's first glyph
  uint16_t unused;
};

// A code-page glyph fetcher: glyph pointer and width (0: no glyph).
using GlyphFetcher = const uint8_t* (*)(unsigned code, int* width);

// Calculator fonts. `width` may be null.
const uint8_t* font_glyph_large(unsigned code, int* width);
const uint8_t* font_glyph_medium(unsigned code, int* width);
const uint8_t* font_glyph_small(unsigned code, int* width);
const uint8_t* font_glyph_small2(unsigned code, int* width);
// The label font of the main menu's application names.
const uint8_t* font_glyph_label(unsigned code, int* width);

// Page lookups behind the font lookups.
const uint8_t* font_glyph_large_7f(unsigned code, int* width);
const uint8_t* font_glyph_medium_7f(unsigned code, int* width);
const uint8_t* font_glyph_medium_e7(unsigned code, int* width);
const uint8_t* font_glyph_small_7f(unsigned code, int* width);
const uint8_t* font_glyph_small_e5(unsigned code, int* width);
const uint8_t* font_glyph_small_e6(unsigned code, int* width);
const uint8_t* font_glyph_small2_7f(unsigned code, int* width);
const uint8_t* font_glyph_small2_e5(unsigned code, int* width);
const uint8_t* font_glyph_label_e5(unsigned code, int* width);
const uint8_t* font_glyph_label_e6(unsigned code, int* width);

// Writable user glyph slots of lead bytes 0xF7 and 0xF9 (index 0 and 1).
// They start blank; nothing in the system fills them.
struct MediumUserSlot {
  GlyphIndexEntry entry;
  uint8_t bitmap[36];
};
extern uint8_t g_font_large_user[2][72];
extern MediumUserSlot g_font_medium_user[2];

// Code-page fetchers: 936 (GB 2312) and 932 (Shift-JIS), 24 and 16 rows.
const uint8_t* font_gb24_glyph(unsigned code, int* width);
const uint8_t* font_gb16_glyph(unsigned code, int* width);
const uint8_t* font_sjis24_glyph(unsigned code, int* width);
const uint8_t* font_sjis16_glyph(unsigned code, int* width);
// The per-nibble table lookups of the 936 fetchers: the table of high nibble
// 0xA..0xF (the code's first byte >> 4) and the code. Second bytes below 0xA0
// give glyph 0 with width 0.
const uint8_t* font_gb24_page(unsigned nibble, unsigned code, int* width);
const uint8_t* font_gb16_page(unsigned nibble, unsigned code, int* width);

// The two fetcher slots; both empty while the calculator fonts are in force.
extern GlyphFetcher g_font_fetcher24;
extern GlyphFetcher g_font_fetcher16;
void font_install_gb_fetchers();
void font_install_sjis_fetchers();
void font_clear_fetchers();
// 1: the slot holds the 936 fetcher, 2: the 932 fetcher, 16: another, 0: empty.
int font_fetcher24_kind();
int font_fetcher16_kind();
