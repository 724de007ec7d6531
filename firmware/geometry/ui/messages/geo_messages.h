#pragma once
// Geometry's own message tables (numbers 0..382 in nine languages) and the
// services every Geometry screen, the Geometry model and the test mode use:
// a message text, a message box of one to seven lines mixing Geometry and
// firmware messages, the firmware error box, and the status-line title and
// icon. Firmware thread only.
#include <cstdint>

#include "firmware/screen/messages/msg_types.h"

constexpr int32_t kGeoMsgLast = 382;
constexpr int kGeoMsgTableCount = 9;
constexpr int kGeoMsgBoxMaxLines = 7;

// One table: the firmware's table header (its getter word 0), then the
// getter of text n (null: the language has none).
struct GeoMsgTable {
  MsgTableHeader header;
  MsgGetter getter;
};
// By GeoMsgLanguage.
enum GeoMsgLanguage {
  GEO_MSG_ENGLISH = 0,
  GEO_MSG_SPANISH,
  GEO_MSG_GERMAN,
  GEO_MSG_FRENCH,
  GEO_MSG_PORTUGUESE,
  GEO_MSG_CHINESE,  // code page 936
  GEO_MSG_ITALIAN,
  GEO_MSG_RUSSIAN,   // ends at 381
  GEO_MSG_JAPANESE,  // code page 932; no language index of the firmware reaches it
};
extern const GeoMsgTable kGeoMsgTables[kGeoMsgTableCount];
// The table of a firmware language index (g_msg_language): 1..8 their own,
// -1 none (null), anything else English.
const GeoMsgTable* geo_msg_table(int32_t language);

// The text of number n in the current language: a null entry falls back to
// English, a number outside the table's range gives the empty text (no
// fallback), a text over 84 bytes "*** message error ***" (code page 0).
// Fills `out` and returns out->text; never fails.
char* geo_msg_text(int32_t n, MsgText* out);

// One line of a message box: source nonzero Geometry's table, 0 the
// firmware's; a negative number leaves the line empty.
struct GeoMsgLine {
  uint32_t source;
  int32_t number;
};
// Shows `count` lines (1..7) in a popup, waits for EXIT, AC or QUIT (also
// LEFT and RIGHT when hold_arrows is 0), closes it and returns that key.
// With a count outside 1..7 returns 30004 (EXE) at once, drawing nothing.
uint32_t geo_msg_box(const GeoMsgLine* lines, int32_t count, uint32_t hold_arrows);
// The firmware's error box for `code`, with the status word at 19 around it.
void geo_error_box(uint16_t code);
// Told of every box before it shows: an error box (its code, no lines) or
// a message box (code 0, its lines). Null: nobody listens (tools set it).
using GeoBoxWatch = void (*)(uint16_t error_code, const GeoMsgLine* lines, int32_t count);
extern GeoBoxWatch geo_box_watch;

// The status-line title: an empty text clears the title and the five icon
// records; any other text becomes the title with the words {1, value} and
// the colour word 0x700. Marks the status bar dirty.
void geo_status_title(const char* text, uint16_t value);
// A right-aligned icon (22 rows) in status icon record 0, its left edge at
// 384 - margin - width; nothing when `bitmap` is null or already there.
void geo_status_icon(const uint8_t* bitmap, int16_t width, int16_t margin);
