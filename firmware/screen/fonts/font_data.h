#pragma once
// The glyph tables made by tools/fontgen and embedded from
// firmware/screen/fonts/data/*.bin. Each file is a container of named
// sections (indexes and bitmap blocks); a missing section is a build fault.
#include <cstdint>

enum class FontFile { large, medium, small, small2, label, gb24, gb16, sjis24, sjis16 };

struct FontSection {
  const uint8_t* data;
  uint32_t size;
};

// The section `name` of a font file; aborts when the embedded data lacks it
// or it is shorter than `min_size`.
FontSection font_data_section(FontFile file, const char* name, uint32_t min_size);
