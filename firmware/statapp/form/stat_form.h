#pragma once
// The parameter form of the statistics commands: the command's title and a
// scrolling list of rows, each of a row kind (stat_row_kinds.h) that fixes
// its label, its value text, the field of StatParams or StatParamsX it edits
// and its function keys. Every change is written back to "STATap" and
// "STATapX" at once; the form computes nothing.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/screen/messages/msg_types.h"
#include "firmware/stat/params/stat_params.h"
#include "firmware/statapp/form/stat_row_kinds.h"
#include "registry/error_codes.h"

// What stat_param_form answers.
enum StatFormResult : int {
  STAT_FORM_RELAYOUT = 1,  // Data, How Many, Tail or GphColor changed: rebuild the rows
  STAT_FORM_QUIT = 2,      // QUIT (graph_ok cleared), or the editor aborted
  STAT_FORM_EXIT = 3,
  STAT_FORM_CALC = 4,  // EXE on any row, or CALC on an Execute row
  STAT_FORM_DRAW = 5,  // DRAW on an Execute row of kind 62
  STAT_FORM_REDRAW_GRAPH = 6,
};
constexpr int kStatFormLines = 6;  // rows shown at once, on screen lines 2-7

// Edits the rows in place. `kinds` has p's `rows` entries, `values` one real
// per row (read and written for number rows only); cursor and top row are
// 1-based and kept by the caller between calls.
int stat_param_form(int* cursor, StatParamsX* x, int* top, StatParams* p, BcdReal values[], const uint32_t kinds[]);
// One turn of a command body's form: `rows` (at most kStatFormRowsMax) into
// p's `rows`, each number row's value read from its field, then
// stat_param_form; its answer.
constexpr int kStatFormRowsMax = 12;
int stat_param_form_turn(int* cursor, int* top, StatParams* p, StatParamsX* x, const uint32_t kinds[], int rows);

// The inline editor of a number row: `typed` nonzero when `key` is a
// character that starts the text, else `key` is RIGHT (the value shown) or
// X,theta,T's token. 0 when a value was stored (the cursor moved on), -1
// for an abort, another negative code when left without a value.
int stat_form_edit_value(int typed, uint32_t key, int* cursor, int* top, StatParams* p, StatParamsX* x, uint32_t kind,
                         BcdReal* value);
// The C-Level rule: 0 <= v < 1 kept, 1 <= v < 100 a percentage (v / 100);
// false for anything else (the caller shows error 16).
bool stat_form_level_value(BcdReal* value);
// Copies the value into the kind's slot (kinds that keep no value store
// nothing), clears graph_ok and writes both items.
void stat_form_store_value(StatParams* p, uint32_t kind, const BcdReal* value, StatParamsX* x);

// One row on screen line 2-8: the label, ":" at text column 8 and the value
// text (a MsgText in its code page), the value area inverted when highlighted.
void stat_form_draw_row(int line, int32_t label, const MsgText* value, bool highlighted);
// The value text of a row. Drawing applies the row's rules first: an `alt`
// outside -1..1 becomes 0, a Save Res above the row's limit becomes None
// and "STATap" is written.
void stat_form_value_text(const StatRowKind* row, StatParams* p, StatParamsX* x, const BcdReal* value, MsgText* out);
// The command's title on line 1, clipped at x 377.
void stat_form_draw_title(uint32_t code);
// The SHIFT menu context of the form: 6 while a graph of the values is
// valid, else 2.
int16_t stat_form_shift_context(const StatParams* p);

// The popups. The list popup reads a list number 1..limit under the prompt
// of that limit (26, 25, 24 or 22); 0 and the number in `out`, or the
// reader's cancel code (-2 EXIT, -1 QUIT). The matrix popup: 0 and 1-26 in
// `result`, -2 EXIT, -1 QUIT.
int stat_select_list(int limit, int* out);
int stat_select_matrix(int* result);
// The list popup with the prompt message given: what stat_select_list and
// the calculation settings' prompt share.
int stat_list_popup(int32_t prompt, int limit, int* out);

// Bits of stat_check_save_res's mask: inputs that the results must not
// overwrite.
enum StatSaveResCheck : uint32_t {
  SAVE_RES_LIST1 = 1,
  SAVE_RES_LIST2 = 2,
  SAVE_RES_FREQ1 = 4,
  SAVE_RES_FREQ2 = 8,
  SAVE_RES_ANOVA = 16,
  SAVE_RES_FACTOR_B = 32,
  SAVE_RES_OBS = 128,
  SAVE_RES_EXP = 256,
  SAVE_RES_CNTRB = 512,
  SAVE_RES_SAME = 1024,
};
constexpr int kStatDataInUse = ERR_DATA_IN_USE;
// Before a command computes into Save Res list n: 0, or 87 (reported in the
// error box) when a result list would overwrite an input the mask names.
// `lists` is StatParamsX for the chi-square GOF Test, a zeroed record
// otherwise. Commands without a Data row check as if Data were List.
int stat_check_save_res(const StatParams* p, const StatParamsX* lists, int n, uint32_t mask);
// The same without the error box.
int stat_save_res_clash(const StatParams* p, const StatParamsX* lists, int n, uint32_t mask);
