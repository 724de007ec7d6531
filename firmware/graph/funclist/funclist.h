#pragma once
// What both forms of the function list share: the applications that show
// it and their selection bits, the title row, the name label of an entry,
// storing and deleting an edited entry, the variable of X,theta,T and the
// normalisation of every function text before a list is shown.
#include <cstddef>
#include <cstdint>

#include "registry/message_ids.h"

constexpr int kFuncListApps = 12;
constexpr uint8_t kFuncSeparator = 0xF6;  // between the Xt and the Yt part of a parametric text
constexpr int kFuncTextLimit = 255;       // bytes a composed text must stay below

// Results of the list operations.
enum FuncListResult : int { FUNC_LIST_DONE = 0, FUNC_LIST_QUIT = -1, FUNC_LIST_EXIT = -2, FUNC_LIST_REFUSED = -6 };

// Position (0..11) of the running application in the list of applications
// that show the function list, or -1.
int graph_func_list_app();
// The selection bit of the running application (0 when it has none).
uint8_t graph_func_list_app_bit();
// 1 when the running application shows the line-style column.
int graph_func_list_style_column();
// 1 for a type word of the parametric class, of the X-based class.
bool graph_func_is_parametric(uint16_t type);
bool graph_func_is_x_based(uint16_t type);

// The title message of the running application's list and its column
// (13 unless stated); -1 when it has none.
int32_t graph_func_list_title(int* column);
// 0 when the application has no title, else 1: the title row drawn.
int graph_func_list_draw_title();
// Copies `title` into out and appends the default-type text of SETUP
// byte 24; the message drawn instead of it (968 for Param, else 0).
int graph_func_list_title_text(const char* title, char* out);
// The default-type text of an index (empty for one not in the table).
const char* graph_func_type_name(int index);

// The name label of an entry (function n, for a parametric function its
// Xt or Yt line) as a calculator string, and its dual-screen mark (0, or
// the character drawn at the right end of the row).
struct FuncLabel {
  char text[12];
  uint16_t dual_mark;
};
// plain = 1: the plain relation character, as while the entry is edited.
void graph_func_name_label(int n, int yt_line, int plain, FuncLabel* out);
// Text columns a label takes (a graph letter is one).
int graph_func_label_columns(const char* label);

// The token X,theta,T inserts into function n, and its variable mask
// (8 T, 2 Y, 4 theta, 1 X).
uint16_t graph_func_var_token(int n);
int graph_func_var_mask(uint16_t token);

// The Xt part (before the first separator) and the Yt part (behind it) of
// a text in a buffer of 257 bytes (as graph_func_read_text fills it),
// copied 0-terminated into out (257 bytes).
void graph_func_text_part(const uint8_t* text, int yt_line, uint8_t* out);
// The text of function n's line (the whole text, or the Xt or Yt part of a
// parametric function) into out (257 bytes).
void graph_func_line_text(int n, int yt_line, uint8_t* out);

// Stores an edited line: 0, 4 when the composed text is too long, or the
// failed write's result. light: only the coordinate values are discarded.
// The text lies in an editor's buffer of kFuncTextLimit + 1 bytes.
int graph_func_store_entry(const uint8_t* text, int n, int yt_line, int light, int join);
// The same for a text from outside in a buffer of `capacity` bytes: nothing
// at or past its end is read, a lead byte whose second byte would be the
// buffer's last is dropped, and a text without a terminator inside the
// buffer is refused (4).
int graph_func_store_entry_n(const uint8_t* text, size_t capacity, int n, int yt_line, int light, int join);
// EXE on an emptied line: 1 when function n was deleted and is no longer
// parametric, else 0.
int graph_func_store_empty(int n, int yt_line);
// "Delete Formula?": 0 deleted, -2 declined, -1 QUIT.
int graph_func_confirm_delete(int n);
// SETUP byte 24 set, the coordinate values and "GRAPHTBL" discarded.
void graph_func_set_default_type(int index);

// Rewrites a function text in place into linear form (each part of a
// parametric text on its own); false with the text unchanged when it does
// not convert. `capacity` bytes of room.
bool graph_expr_to_linear(uint8_t* text, int capacity);
// Makes the implied brackets of text explicit for a variable mask when
// that stays below `limit` bytes; unchanged otherwise.
void graph_func_apply_brackets(uint8_t* text, int limit);
// Mode 0: every text to linear form; mode 1: to 2-D form.
void graph_funcs_normalise(int mode);
