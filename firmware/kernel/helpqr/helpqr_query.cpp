// The help query: address, identity, user and mode pieces, their check
// digits and the CATALOG's command piece.
#include <cstdio>

#include "firmware/kernel/helpqr/helpqr.h"
#include "firmware/screen/calcstring/fmt_hex4.h"

// The host is a reserved example name, so no real server is asked.
const HelpQueryConstants kHelpQuery = {"help.brenu.example", 0x2B7E, 3, 7};

namespace {
uint16_t rotl(uint16_t v, int n) { return static_cast<uint16_t>(v << n | v >> (16 - n)); }
uint16_t rotr(uint16_t v, int n) { return static_cast<uint16_t>(v >> n | v << (16 - n)); }

// Built here and read during the screen's key waits: no stack buffer.
char g_query_build[kHelpQueryMax + 2];
}  // namespace

uint16_t help_query_check(const char* text, uint32_t length) {
  uint16_t h = kHelpQuery.seed;
  for (uint32_t i = 0; i < length; i += 2) {
    const uint8_t lo = static_cast<uint8_t>(text[i]);
    const uint8_t hi = i + 1 < length ? static_cast<uint8_t>(text[i + 1]) : 0;
    const uint16_t t = static_cast<uint16_t>((hi << 8 | lo) ^ h);
    h = static_cast<uint16_t>((rotl(t, kHelpQuery.rotate_left) ^ rotr(t, kHelpQuery.rotate_right) ^ h) + t);
  }
  return h;
}

uint32_t help_qr_open(const char* help_text, const char* app_code, uint32_t* key) {
  char head[48];
  const int n =
      std::snprintf(head, sizeof head, "I-%s%s+U-%s+M-%.3s", "000", "00000000", "00000000",  // ascii: the help address
                    app_code ? app_code : "");
  char digits[5] = {};
  fmt_hex4(help_query_check(head, static_cast<uint32_t>(n)), digits);
  // A query too long to show is cut at 193 characters; the screen refuses it.
  std::snprintf(g_query_build, sizeof g_query_build,  // ascii: the help address
                "http://%s/math/index.php?q=%s%s%s", kHelpQuery.host, head, digits, help_text ? help_text : "");
  return help_qr_screen(g_query_build, key);
}
