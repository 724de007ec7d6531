#pragma once
// The applications' SETUP screen: the settings of the current application,
// seven rows at a time, chosen with the function keys and written into the
// SETUP record at once.
#include <cstdint>

#include "registry/setup_byte_ids.h"

// Results of app_setup_screen.
enum SetupScreenResult : int { SETUP_LEFT_EXE = 0, SETUP_LEFT_QUIT = -1, SETUP_LEFT_EXIT = -2 };
constexpr int kSetupRowCount = 7;

// Runs the screen of an application folder ("@GRAPH", compared without
// regard to case). `changed` (may be null) becomes 1 when a setting changed.
// 0 at once for a folder without a list.
int app_setup_screen(const char* folder, int32_t* changed);
// A popup (27,33)-(357,129) with messages line1 and line2 in rows 1-2 and the
// prompt ending at x 270 on y 96; reads a whole number until it lies in
// minimum..maximum. The number, -2 when cancelled, -1 on another failure.
int setup_number_prompt(int32_t line1, int32_t line2, int32_t prompt, int minimum, int maximum);
// Offers to load the view window of a picture file (a UTF-16 storage path)
// when it carries one.
void pict_ask_load_view_window(const uint16_t* path);
// Draws the rows of `items` from index `first` with `selected` reversed.
void setup_draw_rows(const SetupByte* items, int count, int first, int selected);
// The background picture's name for its row: `out` (at least 32 bytes) gets
// the name up to its first ".", padded with blanks or cut to 127 pixels of
// the medium font. Empty when no background is stored.
void setup_picture_name_label(char* out);
// Sets the shift state (SETUP byte 20), marking the status bar on a change.
void var_set_setup_byte20(uint8_t value);

// Pieces shared by the screen's files.
// The value text of an item's byte (a CalcString of at most 31 bytes).
void setup_value_text(uint8_t item, char* out, int* code_page);
// UP and DOWN: the selected item and the first row after the move, wrapping
// at both ends (UP from the first item shows the last with six above it).
void setup_move(uint32_t key, int count, int* first, int* selected);
// Handles an option code for `item`; 1 when a byte changed.
int setup_apply_option(uint8_t item, uint8_t option);
