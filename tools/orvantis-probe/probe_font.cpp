// orvantis-probe font ... and charset ...: glyph lookups of the calculator
// and code-page fonts, and the charset map.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "firmware/screen/charset_map.h"
#include "firmware/screen/fonts/font_locate.h"
#include "tools/orvantis-probe/probe.h"

namespace {
// Base 0 lets strtoul take "65", "0x41" and octal "0101", which all give 65. A leading '-' is
// refused first because strtoul would wrap a negative number instead of failing. Trailing text
// such as "12x" leaves end short of the terminator, and an overflowing number comes back as
// ULONG_MAX, so both are refused. out is written only on success.
bool parse_code(const std::string& s, unsigned& out) {
  if (s.empty() || s[0] == '-') return false;
  char* end = nullptr;
  unsigned long v = std::strtoul(s.c_str(), &end, 0);
  if (*end != '\0' || v > 0xFFFF) return false;
  out = static_cast<unsigned>(v);
  return true;
}

std::string hex_code(unsigned code) {
  char buf[16];
  std::snprintf(buf, sizeof buf, code < 0x100 ? "0x%02X" : "0x%04X", code);
  return buf;
}

// FONT 0xCODE -> PAGE:INDEX width=W [(font that drew it)] | none width=0
void print_lookup(FontId font, unsigned code) {
  FontHit h = font_locate(font, code);
  std::printf("%s %s -> ", font_name(font), hex_code(code).c_str());
  if (!h.glyph) {
    std::printf("none width=0\n");
    return;
  }
  if (h.end) std::printf("%s:end width=%d", h.page, h.width);
  else std::printf("%s:%d width=%d", h.page, h.index, h.width);
  // The name in brackets appears only when the glyph came from another font than the one asked
  // for.
  if (h.font != font) std::printf(" (%s)", font_name(h.font));
  std::printf("\n");
}

// 0xCODE, then one line a glyph row of # (ink) and . (paper); "none" for no glyph.
void print_show(FontId font, unsigned code) {
  FontHit h = font_locate(font, code);
  std::printf("%s\n", hex_code(code).c_str());
  if (!h.glyph) {
    std::printf("none\n");
    return;
  }
  // Rows come from the font that drew the glyph, which may differ from the one asked for. Each row
  // starts on a byte: a width of 12 gives a stride of 2.
  int rows = font_rows(h.font), stride = (h.width + 7) / 8;
  for (int y = 0; y < rows && h.width > 0; ++y) {
    std::string line;
    // The leftmost pixel is the top bit of its byte: x = 10 reads byte 1, shifted right by 5.
    for (int x = 0; x < h.width; ++x) line += (h.glyph[y * stride + x / 8] >> (7 - x % 8) & 1) ? '#' : '.';
    std::printf("%s\n", line.c_str());
  }
}

int font(const ProbeArgs& args) {
  FontId id;
  if (args.size() < 3 || (args[0] != "lookup" && args[0] != "show") || !font_id_from_name(args[1].c_str(), &id))
    return probe_usage("font");
  // Every code is checked before the first is printed, so a bad one leaves no partial output.
  for (size_t i = 2; i < args.size(); ++i) {
    unsigned code;
    if (!parse_code(args[i], code)) return probe_usage("font");
  }
  for (size_t i = 2; i < args.size(); ++i) {
    unsigned code;
    parse_code(args[i], code);
    if (args[0] == "lookup") print_lookup(id, code);
    else print_show(id, code);
  }
  return 0;
}

int charset(const ProbeArgs& args) {
  if (args.empty()) return probe_usage("charset");
  for (const auto& a : args) {
    unsigned code;
    if (!parse_code(a, code)) return probe_usage("charset");
  }
  for (const auto& a : args) {
    unsigned code;
    parse_code(a, code);
    const char32_t* cps = charset_code_to_unicode(code);
    std::printf("%s ->", hex_code(code).c_str());
    if (!cps) std::printf(" none");
    // The code points end with a zero entry; a null list skips the loop after "none" was printed.
    for (; cps && *cps; ++cps) std::printf(" U+%04X", static_cast<unsigned>(*cps));
    std::printf("\n");
  }
  return 0;
}

ProbeCommand reg_font("font", font,
                      "lookup|show large|medium|small|small2|label|gb24|gb16|sjis24|sjis16 CODE...");
ProbeCommand reg_charset("charset", charset, "CODE...");
}  // namespace
