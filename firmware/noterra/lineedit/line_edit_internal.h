#pragma once
// The line editor's state and the steps its files share (line_edit.cpp:
// the loop, drawing and storing; line_keys.cpp: what each key does).
#include <cstdint>

#include "firmware/noterra/lineedit/notr_lineedit.h"
#include "firmware/noterra/stripops/notr_text_editor.h"

struct LineEditState {
  NotrTextEditor ed;          // buffers, cursor, marking, memo, descriptor
  NotrLineBuffer entry_line;  // the strip as the editor took it
  NotrStripDesc entry_desc;
  NotrMemoBuffer entry_memo;
  NotrLineKeep* keep;
  uint8_t mode_byte;      // the 2-D editor's colour mode
  uint16_t layout_width;  // width of the last 2-D layout
  // The text key step left the strip with the cursor already a character
  // index of the strip it moves to: leaving reports it as it is.
  bool index_for_next;
};
extern LineEditState g_le;

enum LeStep { LE_GO_ON, LE_LEAVE, LE_PICTURE };

// One key that is not a typed character: LE_LEAVE with *key the key to hand back.
LeStep le_handle_key(uint32_t* key);
int le_store();
void le_load_afresh();
// The current strip taken afresh after a split or a join, the cursor kept.
void le_take_afresh();
void le_draw_current();
// A calculation line made ready to run: the brackets its 2-D text implies
// written in, and the line laid out again when that changed it.
void le_prepare_for_run();
void le_insert(uint32_t key);
int le_math_key(uint32_t key);
void le_empty_line();
bool le_neighbour_value_above();
// 1 when the cursor lies inside a template of the text.
int le_cursor_in_element();
