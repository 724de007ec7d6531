/*
 * Sends a lookup to the page function of the chosen font and keeps one table of each font's id,
 * name and row count. Five ids have their own case; the others go to font_codepage_hit. Rows and
 * names come from a linear search of the table, so a new font needs an entry there as well as a
 * FontId.
 */
#include "firmware/screen/fonts/font_locate.h"

#include <cstring>

namespace {
struct FontName {
  FontId id;
  const char* name;
  int rows;
};
constexpr FontName kFonts[] = {
    {FontId::large, "large", 24},   {FontId::medium, "medium", 18}, {FontId::small, "small", 10},
    {FontId::small2, "small2", 10}, {FontId::label, "label", 16},   {FontId::gb24, "gb24", 24},
    {FontId::gb16, "gb16", 16},     {FontId::sjis24, "sjis24", 24}, {FontId::sjis16, "sjis16", 16},
};
}  // namespace

FontHit font_locate(FontId font, unsigned code) {
  switch (font) {
    case FontId::large: return font_large_hit(code);
    case FontId::medium: return font_medium_hit(code);
    case FontId::small: return font_small_hit(code, false);
    case FontId::small2: return font_small_hit(code, true);
    case FontId::label: return font_label_hit(code);
    default: return font_codepage_hit(font, code);
  }
}

int font_rows(FontId font) {
  for (const FontName& f : kFonts)
    if (f.id == font) return f.rows;
  return 0;
}

// `out` is written only on a match, so check the result before using it.
bool font_id_from_name(const char* name, FontId* out) {
  for (const FontName& f : kFonts) {
    if (std::strcmp(f.name, name) == 0) {  // ascii
      *out = f.id;
      return true;
    }
  }
  return false;
}

const char* font_name(FontId font) {
  for (const FontName& f : kFonts)
    if (f.id == font) return f.name;
  return "?";
}
