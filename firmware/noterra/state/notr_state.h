#pragma once
// The Noterra notebook's shared state: the open document and the cursor
// (plain globals of the firmware thread), the matrix-template size, the
// two string tests and the cursor helpers that reset the shift state. The
// answer display record of value strips is shared with the Equation
// application (answer_record.h).
#include <cstdint>

#include "firmware/format/answer/answer_record.h"
#include "firmware/storage/fls/fls.h"

constexpr uint32_t kNotrNameBuffer = 12;  // 8 characters, terminator, padding
constexpr uint32_t kNotrPathUnits = 266;  // the document path record (532 bytes)

struct NotrState {
  char doc_folder[kNotrNameBuffer];      // "@NOTR" for "NOTR1", else "@ROVUV"; empty: no document
  char doc_item[kNotrNameBuffer];        // the open document's item name
  int32_t strip_count;                   // equal to the item's count
  int32_t cur_strip;                     // the strip with the cursor
  int32_t cur_strip_y;                   // its top row in the document view (may leave 0..167)
  int32_t app_strip;                     // the app strip of "NOTR1" started last
  int32_t modified;                      // 1 once the document changed since opening or saving
  StorageUnit doc_path[kNotrPathUnits];  // storage file of "NOTR1": title source, save target
  uint32_t saved_shift;                  // the shift state just before the last key read
  int32_t calc_done;                     // a calculation run ended on a calculation strip
  // Where a text selection began: strip and byte offset, both >= 0 while
  // the anchor is active; -1 - v for an anchor placed at v and not active yet,
  // which is how it starts (no selection).
  int32_t sel_anchor = -1;
  int32_t sel_anchor_pos = -1;
};
extern NotrState g_notr_state;

// Rows m and columns n (1..6) of the next matrix template the 2-D editor inserts.
extern uint8_t g_matrix_template_size[2];

// 1 when every character of the text may stand in a one-line text (kind
// 0x81); the empty text is linear.
int notr_text_is_linear(const char* text);
// 1 when a character begins with a hexadecimal digit token or a base
// prefix; 0 otherwise and for null.
int notr_text_has_base_n(const char* text);
// Characters in the first `offset` bytes of the text.
int notr_char_index(const char* text, int offset);

// No shift, insert mode, the cursor kind refreshed and the cursor off.
void notr_cursor_normal();
// ALPHA <-> lower-case ALPHA (locked or not) from saved_shift; other states stay.
void notr_toggle_alpha_case();
