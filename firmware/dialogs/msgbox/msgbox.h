#pragma once
// Ready-made modal boxes: the warning box, message-line boxes, yes/no and
// overwrite questions, a text box, key waits without drawing and the
// picture-memory number prompt. Message arguments are message numbers.
#include <cstdint>

// The warning box of size class 3, 4 or 5 (else 0 at once, nothing drawn).
// Lines from `numbers` (0: blank row) when use_numbers, else from `texts`
// (null: blank row); size - 1 of them. press_exit 1: a message box closed by
// EXIT, AC, LEFT, RIGHT or QUIT, result 0; 0: a question, F1 -> 1 and EXIT,
// F6 or QUIT -> 0.
int popup_generic(const uint32_t* numbers, int size, int use_numbers, int press_exit, const char* const* texts);
int popup_message_numbers(uint32_t m1, uint32_t m2, uint32_t m3, uint32_t m4);
int popup_question_numbers(uint32_t m1, uint32_t m2, uint32_t m3, uint32_t m4, int size);
// The red-banded frame of the warning box over x 11..372.
void popup_warning_frame(int32_t x1, int32_t top, int32_t x2, int32_t bottom);

// Size class 4, rows 1-3 and row 4 when m4 is not 0; closing keys.
void popup_message_lines(uint32_t m1, uint32_t m2, uint32_t m3, uint32_t m4);
// Size class 5, rows 1-4 and the EXIT prompt in row 5.
void popup_message_lines5(uint32_t m1, uint32_t m2, uint32_t m3, uint32_t m4);
// 49 for the digit key 1, 50 for 2, -1 for EXIT or QUIT.
int popup_choose_1_2(uint32_t m1, uint32_t m2, uint32_t m3, uint32_t m4);

// 30009 for F1, -1 for EXIT, F6 or QUIT.
int popup_yes_no(uint32_t m1, uint32_t m2);
// `name` is a token string. 30009 F1, 30015 AC (when accept_ac), -1 EXIT,
// F6 or QUIT. Sets lock bit 0x200 while up and puts the mask back exactly.
int popup_overwrite_name(const char* name, int accept_ac);
// `name` a UTF-16 storage file name: "[" + 12 characters + "]".
int popup_overwrite_file(const uint16_t* name);
// `path` a UTF-16 storage path. 1 F1, 0 EXIT, F6 or QUIT.
int popup_overwrite_question(const uint16_t* path);
int popup_overwrite_question_short(const uint16_t* path, int short_form);
// Draws nothing: 1 F1, 0 EXIT, F6 or QUIT.
int popup_yes_no_wait();
// mode 0: closing keys -> 0; else 1 F1, 0 EXIT, F6, AC or QUIT.
int pyapp_wait_key_choice(int mode);

// A popup of size class 1..5 with the text printed in black from its first
// text row; closing keys.
void popup_text_box(int size, const char* text);
