#pragma once
// The 8-byte name and password field of the program list's dialogs: drawn
// between brackets at a row, edited by AC, LEFT, RIGHT and DEL.
#include <cstdint>

struct ProgField {
  char text[12];
  int cursor;
  int scroll;
  int y;  // the field's row in pixels
};

void prog_field_clear(ProgField* f, int y);
void prog_field_draw(ProgField* f);
// True when `code` was an edit key (and the field took it).
bool prog_field_edit(ProgField* f, uint32_t code);
void prog_field_put(ProgField* f, uint32_t code);
// The base-mode mark (or a blank) at column 11 of the field's row.
void prog_field_mark(int y, bool base);
// NEW's mark: shown over saved pixels, hidden by putting them back.
void prog_mark_show(int y);
void prog_mark_hide(int y);
void prog_mark_forget();
// "Program Name" over the NEW screen's picture.
void prog_draw_name_screen();
void prog_set_shift(uint8_t value);
