#pragma once
// The error box: an error code becomes three lines of text in the current
// language in a popup that waits until the user dismisses it.
#include <cstdint>

// The entry every application uses; always 0. Code 95 is the examination
// notice and opens no error box.
int err_report(uint32_t code);
// Shows the box for one code and waits for a closing key. save 1: a popup
// that gives back the screen; save 0: the frame only. Code 0 shows nothing.
int err_show_box(uint32_t code, int save);
// Prints the code's lines in rows 1-3 of size class 4 and the prompt in
// row 4: 1, or 0 when the code is not in the table.
int err_lookup_lines(uint32_t code);
// Reads keys until EXIT, AC, LEFT, RIGHT or QUIT; returns it.
uint32_t err_wait_key();
// The notice variant: a warning box of size 4 with the EXIT prompt.
int err_show_notice(uint32_t code);
// The test mode's record of the last error's name (firmware/testmode).
void test_record_error_name(uint32_t code);
// The examination-mode notice of code 95 (nothing until that mode exists).
void err_exam_notice();
