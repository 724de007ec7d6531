// The frame of the result screens: saved menus, title and scroll marks.
#include "firmware/statapp/results/stat_screen_frame.h"

#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/form/stat_form.h"

namespace {
constexpr int kMarkX = 366;
constexpr char kUpMark[] = "\xE6\x92", kDownMark[] = "\xE6\x93";
uint16_t black() { return palette_colour(0); }
uint16_t white() { return palette_colour(7); }
}  // namespace

// The old family-disable word is stored before the new one replaces it. The caller opens the menu
// level itself afterwards, and the restore closes it.
void stat_screen_save(StatScreenSave* s, uint16_t families) {
  fkey_save_menus(FKEY_APP_FIRST, FKEY_APP_LAST, s->menus);
  fkey_get_contexts(s->contexts);
  s->families = g_fkey_family_disable;
  g_fkey_family_disable = families;
}

void stat_screen_restore(const StatScreenSave* s) {
  fkey_close_level();
  fkey_restore_menus(FKEY_APP_FIRST, FKEY_APP_LAST, s->menus);
  fkey_set_contexts(s->contexts);
  g_fkey_family_disable = s->families;
}

void stat_screen_begin(uint32_t code) {
  disp_fill_rows(0, 0xFFFF);
  stat_form_draw_title(code);
}

int stat_screen_text(int x, int y, const char* text) { return disp_print_xy(x, y, text, 0, -1, black(), white(), 1); }

// One byte is kept for the terminator: "ab" and "cd" joined into size 4 give "abc". Each part is
// read at once, so none may be null.
void stat_text_join(char* out, int size, const char* a, const char* b, const char* c, const char* d) {
  int n = 0;
  for (const char* part : {a, b, c, d})
    for (const char* q = part; *q && n < size - 1; ++q) out[n++] = *q;
  out[n] = 0;
}

// Marks are only drawn, not erased, so the screen must have been cleared by stat_screen_begin
// first for an old one to vanish.
void stat_screen_marks(bool up, bool down) {
  if (up) disp_print_xy(kMarkX, 24, kUpMark, 0, -1, black(), white(), 1);
  if (down) disp_print_xy(kMarkX, 24 * 6, kDownMark, 0, -1, black(), white(), 1);
}
