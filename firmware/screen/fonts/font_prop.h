#pragma once
// A page of a proportional font: an index of GlyphIndexEntry over its own
// bitmap block, both taken from the embedded font data and checked once.
#include <cstdint>

#include "firmware/screen/fonts/font_data.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/fonts/font_locate.h"

struct FontPropPage {
  const GlyphIndexEntry* index;
  uint32_t entries;
  const uint8_t* block;
};

// Loads index "i<page>" and block "b<page>" of a font file; `rows` is the
// glyph height, used to check that every glyph lies inside the block.
FontPropPage font_prop_page(FontFile file, const char* page, uint32_t entries, int rows);

// The hit for an entry of the page (entry < entries).
inline FontHit font_prop_hit(const FontPropPage& p, unsigned entry, const char* page_name, FontId font) {
  FontHit h;
  const GlyphIndexEntry& e = p.index[entry];
  h.glyph = p.block + e.offset;
  h.width = e.width;
  h.page = page_name;
  h.index = static_cast<int>(entry);
  h.font = font;
  return h;
}

// The hit of a font without a glyph for the code.
inline FontHit font_no_hit(FontId font) {
  FontHit h;
  h.font = font;
  return h;
}
