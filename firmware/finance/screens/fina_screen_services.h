#pragma once
// What the Finance screens use of the modules above finance: the edit line
// (firmware/input) and the picture drawer (firmware/picture). The start-up
// list fills the table (firmware/kernel/boot/install_list.cpp). While an
// entry is empty its caller gives up: a field or popup returns -2 as if
// EXIT was pressed, the diagram leaves the work area white.
#include <cstdint>

struct FinaScreenServices {
  // input_read_int_1_to_n: up to two digits at text row 5, column 17; 0
  // with a number 1..maximum, -1 QUIT, -2 EXIT (out of range asks again).
  int (*read_int_1_to_n)(int maximum, int* out);
  // input_read_line_alt: a digit line at a text row; 0, -1 QUIT, -2 EXIT.
  int (*read_line_alt)(int row, char* dst, int first_column, int max_length, int cursor, int brackets);
  // input_draw_line, input_put_char and input_cursor_keys of the edit line.
  int (*draw_line)(int selection, const char* buf, int scroll, int cursor, int anchor, int first_column, int y,
                   int last_column, int reserved, int mode, int brackets);
  int (*put_char)(int cursor, char* buf, int capacity, unsigned code);
  int (*cursor_keys)(int* cursor, unsigned key, int* scroll, char* buf, int capacity, int first_column, int y,
                     int narrow, int last_column, int mode, int brackets);
  // pict_draw_work_area of a zlib-compressed 16-bit image `width` x
  // `height`: 0, or the picture code (the work area is white then).
  int (*draw_picture)(uint16_t width, uint16_t height, const uint8_t* data, uint32_t size);
};
extern FinaScreenServices g_fina_screen_services;
