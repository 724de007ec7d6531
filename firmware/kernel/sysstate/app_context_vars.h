#pragma once
// Application-context variables whose owners are not built yet (popup save
// stack, 2-D input, Noterra editor, Character Select, status stores). The
// state table packs these; the owners take them over as they land.
#include <cstdint>

struct AppContextVars {
  uint32_t popup_rects[20];
  int32_t popup_depth;
  uint32_t notr_position[4];
  const void* notr_folder_name;
  const void* notr_item_name;
  uint32_t key_flag_word1;
  uint32_t key_flag_word2;
  uint8_t cursor_colour;
  uint8_t cursor_colour_arrow;
  uint32_t char_select_page;
  uint8_t user_labels[24 * 192];
  uint8_t input_setting;
  const void* input_text;
  uint16_t input_word16;
  uint32_t input_word32;
  const void* input_attributes;
  uint8_t input_bytes[4];
  int32_t graph_cursor_x, graph_cursor_y, graph_cursor_word;
  // Mirrors of the status stores, filled before packing, written back after
  // restoring.
  int32_t cursor_column, cursor_row;
  uint16_t cursor_kind;
  uint8_t cursor_on;
  uint32_t status_word;
  uint8_t status_colours[2];
  char status_title[85];
  uint32_t status_title_words[3];
  uint32_t status_shown;
};
extern AppContextVars g_app_context_vars;
// The popup save buffers: level 0 in full colour, levels 1-4 at 4 bits.
extern uint8_t g_ctx_popup_save0[122356];
extern uint8_t g_ctx_popup_save[4][30589];
