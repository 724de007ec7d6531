#pragma once
// F2 in a CATALOG list: the command's help page on the help server, shown
// full-screen as a QR code that a phone can read. Firmware thread only.
#include <cstdint>

// The help server and the check value's parameters, as the server expects.
struct HelpQueryConstants {
  const char* host;
  uint16_t seed;
  int rotate_left, rotate_right;
};
extern const HelpQueryConstants kHelpQuery;
constexpr uint32_t kHelpQueryMax = 192;  // characters of a query that is shown

// The query on screen while the symbol shows (for the test mode); empty
// otherwise.
extern char g_help_qr_query[kHelpQueryMax + 1];

// Builds the query around the CATALOG's help text and the running
// application's code and shows it: 1 when the screen was left with AC/ON or
// QUIT (the key in *key), else 0.
uint32_t help_qr_open(const char* help_text, const char* app_code, uint32_t* key);
// Encodes and shows a query until a key closes it; result as above.
// Errors 4 (too long, no memory) and 23 (encoding or drawing) give 0.
uint32_t help_qr_screen(const char* query, uint32_t* key);
// The check value of `length` bytes, taken as little-endian 16-bit words (an
// odd last byte pairs with 0).
uint16_t help_query_check(const char* text, uint32_t length);
// Paints the whole screen white and the symbol's dark modules as 4 x 4
// squares, centred: 0, or -1 when the symbol is taller than the screen.
int help_qr_draw(int side, const uint8_t* matrix);
