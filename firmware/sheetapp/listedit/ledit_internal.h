#pragma once
// The list editor's state and the pieces of its loop.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

constexpr int kLeditLists = 26;
constexpr int kLeditShown = 4;
constexpr int kLeditLastRow = 999;
constexpr int kLeditSubRow = -1;
constexpr int kLeditHeaderRow = 0;
constexpr int kLeditValueLine = 532;

struct ListEditorState {
  int32_t current;  // 1..26
  int32_t first;    // 1..23
  int32_t row;      // -1 SUB, 0 header, 1..999 elements
  int32_t top;
  int32_t count;  // elements of the current list
  int32_t sub;    // 1 with the SUB row shown
  uint8_t list_file;
  bool held;   // the value line keeps a conversion until the next key
  bool graph;  // a statistical graph was drawn
  char value_line[kLeditValueLine];
  CalcValue value;
};
extern ListEditorState g_ledit;

// The element count of list n of the current file (0 when absent).
int32_t ledit_count(int32_t list);
// Cursor and view.
void ledit_reset_view();
// A list file changed elsewhere (SETUP byte 46) resets the view: true then.
bool ledit_follow_list_file();
void ledit_key_up();
void ledit_key_down();
void ledit_key_left();
void ledit_key_right();
void ledit_clamp_cursor();
void ledit_top_bottom(bool bottom);
// The view check after every key: SUB row setting, top row limit, count.
void ledit_view_check();
// The value line for the cursor unless it is held.
void ledit_fill_value_line();
// Drawing.
void ledit_draw_screen();
void ledit_draw_last_row();
// The sub name of list n as the value line shows it (21 columns).
void ledit_sub_name_text(char* out, int32_t list);
// Runs one command value or control code; the loop's answer (-1, -2) or 0
// to go on.
int ledit_command(uint32_t code);
// The answer of the input line as the loop takes it (0 go on, else the
// editor's own answer).
void ledit_after_input(int answer);
