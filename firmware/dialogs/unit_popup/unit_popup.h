#pragma once
// The unit conversion popup: lists the units of a category in one or two
// tabs and returns the chosen unit's token for the calculation line.
#include <cstdint>

// 1 and the unit's token in *code when a unit was chosen; 0 otherwise, with
// *code 0 after EXIT or the function-key or QUIT code that closed it. A
// category code outside the table returns 0 (code 0) at once.
int catalog_unit_convert(uint32_t category, int32_t* code);
// The control codes of the unit keys (31070-31079, 31081).
bool unit_popup_key(uint32_t code);
// The popup of a unit key, unless the examination mode masks the feature;
// the chosen unit's token comes back as a typed key (or the key that closed
// it as a control code), read at the next key wait.
void unit_popup_convert_key(uint32_t code);
// The tab headers above the frame: `count` tabs, `current` (0-based) raised.
void unit_tabs_draw(int count, int current, const int* tabs);
// The visible rows of a tab's list (5 rows from `first`, 1-based items).
void unit_list_draw(int tab, int count, int first, int cursor, int rows);
// One unit's display name without its brackets, from the pen x, in the
// large font (medium when `large` is 0), reversed when selected, blanks up
// to one character before `right`. Returns the end x.
int unit_item_draw(int large, int y, uint16_t token, int selected, int right);
// The work-area band above the popup (rows 0..9, x 11..372), kept while it
// is open: into and out of `buffer` (7,240 bytes). Nothing in system code.
void unit_band_save(uint8_t* buffer, int system_code);
void unit_band_restore(const uint8_t* buffer, int system_code);

// The remembered category and tab (1-based within the category).
extern uint32_t g_unit_category;
extern int g_unit_tab;
