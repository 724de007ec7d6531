#pragma once
// The calculation settings of the statistics list editor: which lists the
// one-variable (XList, Freq) and two-variable (XList, YList, Freq)
// calculations take, kept in "C_CND" of "@STAT" (six 16-bit words: a head
// word this screen leaves alone, then the five fields in row order).
#include <cstdint>

constexpr int kCalcSettingsRows = 5;
// Edits the caller's 12-byte record, writing it to "C_CND" on every pass
// (so a change stays whichever way the screen is left). 0 EXE, -2 EXIT,
// -1 QUIT.
int stat_calc_settings_screen(uint8_t* record);
// The five rows with `row` (1-5) highlighted and its menu pushed.
void stat_calc_settings_draw(const uint8_t* record, int row);
// The "Select List No." popup for 1..26: 0 and the number in `out`, or the
// prompt's cancel code.
int stat_ask_list_number(int* out);
