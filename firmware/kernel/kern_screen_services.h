#pragma once
// The kernel's screen services: the text, message, label and popup calls the
// kernel's own screens use (kglue_: the kernel's glue to the screen), each a
// thin forward to the drawing module (firmware/screen) or, for the boxes and
// the popup stack that read keys, through the dialog hooks (dialog_hooks.h),
// so the kernel's files name one narrow set of calls.
#include <cstdint>

#include "firmware/screen/popup/popup_frame.h"

// Width in pixels of `text` in the medium font.
int kglue_text_width(const char* text);
// Prints `text` in the medium font at whole-screen (x, row), RGB565 colours;
// returns the x after the text.
int kglue_print_medium(int x, int row, const char* text, uint16_t fg, uint16_t bg);
// Width of message `number` of the current language in the medium font, in
// the fonts of its code page (0 when there is none).
int kglue_message_width(uint32_t number);
// Prints message `number` as kglue_print_medium does, in the fonts of its
// code page; returns the x after the text.
int kglue_print_message_medium(int x, int row, uint32_t number, uint16_t fg, uint16_t bg);
// Function-key label image `label` (64 x 24, 1 bit a pixel, 192 bytes).
void kglue_fkey_label(int32_t label, uint8_t* image);
// The stack-overflow popup of the function-key menus ("BaseFunc Menu" or
// "Function Menu"); waits for a key that closes it.
void kglue_overflow_popup(const char* what);
// The text cursor's kind from the ShiftState and the insert setting,
// keeping the graphic-cursor word.
void kglue_cursor_from_shift_keep();
// 1 while a text cursor is shown.
uint32_t kglue_cursor_shown();

// Drawing and the status stores of the screen layer.
uint16_t kglue_palette(int index);
uint16_t kglue_read_pixel(int x, int row);  // whole screen, checked
void kglue_write_pixel(int x, int row, uint16_t rgb565);
// A 4-bit palette picture (format 1) at whole-screen (x, y); pixels of
// palette index `transparent` are not drawn.
void kglue_draw_nibbles(const uint8_t* data, int x, int y, int width, int height, int transparent);
// The status-bar title store and indicator store.
const char* kglue_status_title(int op, const char* text, uint32_t* words);
uint32_t kglue_status_state(int op, uint32_t value, uint8_t* colour1, uint8_t* colour2);
// Display colour mode (1 full colour) and the frame colour by palette index.
void kglue_set_colour_mode(uint8_t full);
void kglue_set_pen_colour(int index);

// The status-bar extras record (60 bytes) cleared with the title.
extern uint8_t g_kglue_status_extras[60];
void kglue_status_extras_clear();
// The popup save stack emptied (depth -1).
void kglue_popup_stack_reset();
// The text cursor as modal screens save it, with the graphic cursor's
// coordinates.
struct KglueCursor {
  int32_t kind_code;
  uint32_t column, row, pixel_mode, px_top, px_height;
  uint32_t graph_x, graph_y;
};
KglueCursor kglue_cursor_save();
void kglue_cursor_restore(const KglueCursor& saved);
// The frame colour word the kernel keeps around the main menu.
uint16_t kglue_frame_colour();
void kglue_set_frame_colour(uint16_t rgb565);
// A popup frame over work-area (x1, y1)-(x2, y2).
void kglue_popup_frame(int x1, int y1, int x2, int y2);
// Message `number` on text row `row` of the size-5 popup, in the large font.
void kglue_print_popup_message(int row, uint32_t number);
// `text` in the large font at text column and row (18 x 24 cells below the
// status area), black on white.
void kglue_print_row(int column, int row, const char* text);
// Reports error `code` through the error box; waits for a closing key.
void kglue_error_box(uint32_t code);
// The same, saving the screen under the box and giving it back.
void kglue_error_box_saving(uint32_t code);
// The popup stack (firmware/dialogs/popup/popup.h): open a size class,
// save the cursors and open, close the top level.
int kglue_popup_open(int size);
int kglue_popup_save_state(CursorState* cursor, GraphCursorState* graph, int size);
int kglue_popup_close();
// The warning box (size class 4) with three message lines (0 a blank line),
// closed by EXIT, AC, LEFT, RIGHT or QUIT.
void kglue_message_box(uint32_t m1, uint32_t m2, uint32_t m3);
