#pragma once
// The main menu: a 4 x 3 grid of application icons that scrolls by rows.
#include <cstdint>

// Runs the menu until the user returns to the suspended application or
// selects the running record again (a launch does not come back).
void menu_main();
// Draws the menu; `full` 0 redraws only the new and the previous selection.
void menu_draw(uint8_t full);
// The kernel's small icon: the 16 x 22 corner image at the top left of the screen.
void kern_draw_small_icon();
// The name label of entry `index` under the cell at grid position 0-11 of
// the visible page: style 2 as the selected entry, else plain. Nothing for
// a position or index out of range.
void menu_draw_icon_name(int position, uint32_t index, int style);
// The selected index and the last index (21 with the add-in place).
extern uint16_t g_menu_selected;
uint16_t menu_last_index();
// The index after a cursor key (control code), for the grid's wrap rules.
uint16_t menu_move(uint16_t index, uint32_t code, uint16_t last);
// The record a character key chooses, or -1 for none.
int menu_shortcut_index(uint32_t character);
