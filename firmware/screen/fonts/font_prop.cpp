#include "firmware/screen/fonts/font_prop.h"

#include <cstdio>
#include <cstdlib>
#include <string>

FontPropPage font_prop_page(FontFile file, const char* page, uint32_t entries, int rows) {
  std::string iname = std::string("i") + page, bname = std::string("b") + page;
  FontSection idx = font_data_section(file, iname.c_str(), entries * sizeof(GlyphIndexEntry));
  FontSection blk = font_data_section(file, bname.c_str(), 0);
  FontPropPage p{reinterpret_cast<const GlyphIndexEntry*>(idx.data), entries, blk.data};
  // A width-0 entry is drawn at the default width (12 pixels, 2 bytes a row):
  // the block starts with a blank glyph that large.
  bool ok = blk.size >= static_cast<uint32_t>(rows) * 2;
  for (uint32_t i = 0; ok && i < entries; ++i) {
    uint32_t stride = (p.index[i].width + 7u) / 8u;
    ok = p.index[i].width <= 16 && p.index[i].offset + stride * rows <= blk.size;
  }
  if (!ok) {
    std::fprintf(stderr, "orvantis: font data page %s is damaged\n", page);  // path: a font file's name
    std::abort();
  }
  return p;
}
