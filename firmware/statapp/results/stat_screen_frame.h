#pragma once
// What the result screens share: the function keys and family-disable word
// they save and restore, the title line, the scroll marks and plain text
// drawn on a line.
#include <cstdint>

#include "firmware/kernel/fkey_bar/fkey.h"

// Bytes of a result line's text, label excluded.
constexpr int kStatLineText = 84;

struct StatScreenSave {
  const FkeyMenu* menus[FKEY_APP_LAST + 1];
  int16_t contexts[FAM_COUNT];
  uint16_t families;
};
// Saves the menus, contexts and family-disable word and sets the word.
void stat_screen_save(StatScreenSave* s, uint16_t families);
// Closes the menu level the screen opened and puts everything back.
void stat_screen_restore(const StatScreenSave* s);
// Clears the work area and draws the command's title.
void stat_screen_begin(uint32_t code);
// A text in the calculator's character set at (x, y) in black; the end x.
int stat_screen_text(int x, int y, const char* text);
// The up mark at the end of line 2 and the down mark at the end of line 7.
void stat_screen_marks(bool up, bool down);
// Joins the texts into out (size bytes, at least 1), cut to fit: the
// result screens' texts are bounded fields.
void stat_text_join(char* out, int size, const char* a, const char* b = "", const char* c = "", const char* d = "");
// The sign of a condition line: not-equal, "<" or ">".
const char* stat_alt_sign(int32_t alt);
