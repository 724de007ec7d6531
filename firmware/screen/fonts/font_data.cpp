// Embeds firmware/screen/fonts/data/*.bin (made by tools/fontgen, committed)
// and finds the named sections of each container:
// "ORVF", u32 count, then {char name[12], u32 offset, u32 size} per section.
#include "firmware/screen/fonts/font_data.h"

// the tables' digests: the compile cache sees new tables as a new file
#include "font_data_digest.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Callers cast index sections straight to structs of 16- and 32-bit fields, so the bytes must
// already be in the host's order.
static_assert(std::endian::native == std::endian::little, "the glyph indexes are little-endian");

#ifndef ORV_FONTDATA_DIR
#error "ORV_FONTDATA_DIR must name firmware/screen/fonts/data (set by font_data.cmake)"
#endif

// Each use puts the raw file between the labels `sym` and `sym_end`, so the size is their
// difference. The 16-byte alignment lets a section offset divisible by 4 give a pointer aligned
// for the index structs. .popsection returns the assembler to the section it was in.
#define ORV_FONT_INCBIN(sym, file)                                      \
  asm(".pushsection .rodata.orv_fontdata,\"a\"\n"                       \
      ".balign 16\n"                                                    \
      ".globl " #sym "\n.hidden " #sym "\n" #sym ":\n"                  \
      ".incbin \"" ORV_FONTDATA_DIR "/" file "\"\n"                     \
      ".globl " #sym "_end\n.hidden " #sym "_end\n" #sym "_end:\n"      \
      ".popsection\n");                                                 \
  extern "C" const uint8_t sym[];                                       \
  extern "C" const uint8_t sym##_end[];

ORV_FONT_INCBIN(orv_font_large, "large.bin")
ORV_FONT_INCBIN(orv_font_medium, "medium.bin")
ORV_FONT_INCBIN(orv_font_small, "small.bin")
ORV_FONT_INCBIN(orv_font_small2, "small2.bin")
ORV_FONT_INCBIN(orv_font_label, "label.bin")
ORV_FONT_INCBIN(orv_font_gb24, "gb24.bin")
ORV_FONT_INCBIN(orv_font_gb16, "gb16.bin")
ORV_FONT_INCBIN(orv_font_sjis24, "sjis24.bin")
ORV_FONT_INCBIN(orv_font_sjis16, "sjis16.bin")

namespace {
struct Blob {
  const uint8_t* begin;
  const uint8_t* end;
  const char* name;
};

Blob blob(FontFile f) {
  switch (f) {
    case FontFile::large: return {orv_font_large, orv_font_large_end, "large"};
    case FontFile::medium: return {orv_font_medium, orv_font_medium_end, "medium"};
    case FontFile::small: return {orv_font_small, orv_font_small_end, "small"};
    case FontFile::small2: return {orv_font_small2, orv_font_small2_end, "small2"};
    case FontFile::label: return {orv_font_label, orv_font_label_end, "label"};
    case FontFile::gb24: return {orv_font_gb24, orv_font_gb24_end, "gb24"};
    case FontFile::gb16: return {orv_font_gb16, orv_font_gb16_end, "gb16"};
    case FontFile::sjis24: return {orv_font_sjis24, orv_font_sjis24_end, "sjis24"};
    case FontFile::sjis16: return {orv_font_sjis16, orv_font_sjis16_end, "sjis16"};
  }
  // A value outside the enum gives a length of 0, which font_data_section turns into a fault.
  return {nullptr, nullptr, "?"};
}

// The top byte is widened first because 0x80 or more shifted by 24 does not fit an int.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

[[noreturn]] void fault(const char* file, const char* name) {
  std::fprintf(stderr,  // path: a font file's name
               "orvantis: font data %s.bin has no usable section %s\n", file, name);
  std::abort();
}
}  // namespace

FontSection font_data_section(FontFile file, const char* name, uint32_t min_size) {
  Blob b = blob(file);
  size_t total = static_cast<size_t>(b.end - b.begin);
  if (total < 8 || std::memcmp(b.begin, "ORVF", 4) != 0) fault(b.name, name);
  uint32_t count = le32(b.begin + 4);
  // Divided rather than multiplied so that a huge count cannot wrap. With 108 bytes, (108 - 8) /
  // 20 allows at most 5 records.
  if (count > (total - 8) / 20) fault(b.name, name);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* rec = b.begin + 8 + 20 * i;
    // One byte more than the field, so a 12-character name without a terminator still compares as
    // a string.
    char found[13] = {};
    std::memcpy(found, rec, 12);
    if (std::strcmp(found, name) != 0) continue;  // ascii: section names
    uint32_t off = le32(rec + 12), size = le32(rec + 16);
    // Offsets count from the start of the container. `off > total` comes first, because `total -
    // off` would otherwise wrap and let a bad size through.
    if (off > total || size > total - off || size < min_size || off % 4 != 0) fault(b.name, name);
    return {b.begin + off, size};
  }
  fault(b.name, name);
}
