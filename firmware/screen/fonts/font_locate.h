#pragma once
// Where a font lookup found its glyph: the table and the entry, for the
// probe and the tests. Every public lookup of font_glyph.h goes through these.
#include <cstdint>

enum class FontId { large, medium, small, small2, label, gb24, gb16, sjis24, sjis16 };

struct FontHit {
  const uint8_t* glyph = nullptr;
  int width = 0;
  // The table: "00", "E5", "E6", "E7", "7F", "F7", "F9", "A".."F", "8", "9",
  // "E", "blank" (the code-page fonts' blank glyph); "" when there is none.
  const char* page = "";
  int index = 0;       // entry of that table
  bool end = false;    // the medium 0xE7 list's end record
  FontId font = FontId::large;  // the font that drew it (code pages hand one-byte codes on)
};

FontHit font_locate(FontId font, unsigned code);
// Rows of a font's glyphs.
int font_rows(FontId font);
// "large", "medium", "small", "small2", "label", "gb24", "gb16", "sjis24", "sjis16".
bool font_id_from_name(const char* name, FontId* out);
const char* font_name(FontId font);

// The page lookups that font_locate dispatches to (one file each).
FontHit font_large_hit(unsigned code);
FontHit font_medium_hit(unsigned code);
FontHit font_small_hit(unsigned code, bool second);
FontHit font_label_hit(unsigned code);
FontHit font_codepage_hit(FontId font, unsigned code);

// The codes of the medium font's 0xE7 search list, in list order.
constexpr int kMediumE7Count = 79;
