// Yes/no and overwrite questions and the key waits without drawing.
#include <cstring>

#include "firmware/dialogs/msgbox/msg_line.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/tokens/token_text.h"
#include "registry/message_ids.h"

namespace {
constexpr uint16_t kOverwriteLock = 0x200;
constexpr int kNameChars = 12;

// F1 -> yes, EXIT/F6/QUIT -> no, AC -> ac when accept_ac; others ignored.
int read_yes_no(int yes, int no, int ac, bool accept_ac) {
  for (;;) {
    uint32_t code = 0;
    // Characters are skipped, so only key codes reach the comparisons.
    if (key_read(&code, 0, nullptr) != 0) continue;
    if (code == KEY_F1) return yes;
    if (code == KEY_EXIT || code == KEY_F6 || code == KEY_QUIT) return no;
    // Without accept_ac, AC is ignored and the wait goes on.
    if (accept_ac && code == KEY_AC) return ac;
  }
}

// "[" + name + "]" for row 1.
void bracketed(char* out, size_t cap, const char* name) {
  std::strncpy(out, "[", cap);                          // ascii
  // The 2 keeps room for "]" and the terminator: with cap 64, at most 61 name characters follow
  // "[", and the closed text takes 63 bytes plus the zero. cap must be at least 3, or the unsigned
  // subtraction wraps.
  std::strncat(out, name, cap - std::strlen(out) - 2);  // path: a file name
  std::strncat(out, "]", cap - std::strlen(out) - 1);   // path
}

// The overwrite question over a token text in row 1 of size class 5.
int overwrite_box(const char* row1, bool accept_ac) {
  // The mask is read before the bit is set; afterwards the bit is cleared only if it was clear
  // before, so a lock held by the caller survives the question.
  uint16_t old_lock = fkey_lock_get();
  fkey_lock_set(kOverwriteLock);
  PopupSession s;
  popup_session_begin_size(&s, POPUP_KEEP_CURSOR, 5);
  popup_print_at(5, row1, 1, 1, 0, 0, 7);
  const uint32_t lines[4] = {MSG_EXISTS, MSG_OVERWRITE, MSG_YES, MSG_NO};
  for (int i = 0; i < 4; ++i) msg_print_popup(5, 1, i + 2, static_cast<int32_t>(lines[i]));
  // The answer for yes is the code KEY_F1 itself, not 1 as in popup_overwrite_question_short.
  int r = read_yes_no(KEY_F1, -1, KEY_AC, accept_ac);
  popup_session_end(&s);
  if (!(old_lock & kOverwriteLock)) fkey_lock_clear(kOverwriteLock);
  return r;
}

// The display name of a storage path (after its last backslash, 12
// characters) in brackets.
void path_row(const uint16_t* path, char* out, size_t cap) {
  // Zeroed, so a null path gives an empty name and the row reads "[]".
  char name[4 * kNameChars + 4] = {};
  if (path) path_display_name(path, name, sizeof name);
  bracketed(out, cap, name);
}
}  // namespace

int popup_yes_no(uint32_t m1, uint32_t m2) {
  PopupSession s;
  popup_session_begin_size(&s, POPUP_KEEP_CURSOR, 4);
  const uint32_t lines[4] = {m1, m2, MSG_YES, MSG_NO};
  for (int i = 0; i < 4; ++i)
    if (lines[i]) msg_print_popup(4, 1, i + 1, static_cast<int32_t>(lines[i]));
  int r = read_yes_no(KEY_F1, -1, 0, false);
  popup_session_end(&s);
  return r;
}

int popup_overwrite_name(const char* name, int accept_ac) {
  // A null name leaves this empty, and the question is asked with a blank first row.
  char text[256] = {};
  if (name) input_tokens_to_text_n(text, name, sizeof text);
  return overwrite_box(text, accept_ac != 0);
}

int popup_overwrite_file(const uint16_t* name) {
  // The first 12 units, narrowed to their low bytes, padded with blanks.
  char row[kNameChars + 3] = "[";
  int i = 0;
  // Stops at a zero unit or after 12 units; a null name goes straight to the padding.
  for (; name && i < kNameChars && name[i]; ++i) {
    uint8_t b = static_cast<uint8_t>(name[i] & 0xFF);
    // A nonzero unit such as 0x0100 narrows to 0, which would end the row early, so a blank takes
    // its place.
    row[1 + i] = b ? static_cast<char>(b) : ' ';
  }
  for (; i < kNameChars; ++i) row[1 + i] = ' ';
  // The bracket and the zero fill indexes 13 and 14, the last two of the 15 bytes. The name "AB"
  // becomes "[AB", ten blanks and "]".
  row[1 + kNameChars] = ']';
  row[2 + kNameChars] = 0;
  return overwrite_box(row, true);
}

int popup_overwrite_question_short(const uint16_t* path, int short_form) {
  char row[64];
  path_row(path, row, sizeof row);
  // The short form leaves out the MSG_EXISTS line and so needs one row less.
  int size = short_form ? 4 : 5;
  PopupSession s;
  popup_session_begin_size(&s, POPUP_SAVE_CURSOR, size);
  popup_print_at(size, row, 1, 1, 0, 0, 7);
  if (short_form) {
    // The short form keeps row 1 blank: the name is printed and cleared.
    const PopupSize& p = kPopupSizes[size];
    // Rows are 24 pixels high and counted from 1: a text_top_row of 3 gives y 48, and rows 48 to
    // 71 are cleared.
    int y = 24 * (p.text_top_row - 1);
    disp_clear_rect(36, y, 348, y + 23);
    const uint32_t lines[3] = {MSG_OVERWRITE, MSG_YES, MSG_NO};
    for (int i = 0; i < 3; ++i) msg_print_popup(size, 1, i + 2, static_cast<int32_t>(lines[i]));
  } else {
    const uint32_t lines[4] = {MSG_EXISTS, MSG_OVERWRITE, MSG_YES, MSG_NO};
    for (int i = 0; i < 4; ++i) msg_print_popup(size, 1, i + 2, static_cast<int32_t>(lines[i]));
  }
  // AC is not accepted here, so only F1, EXIT, F6 or QUIT closes the box.
  int r = read_yes_no(1, 0, 0, false);
  popup_session_end(&s);
  return r;
}

int popup_overwrite_question(const uint16_t* path) { return popup_overwrite_question_short(path, 0); }

int popup_yes_no_wait() { return read_yes_no(1, 0, 0, false); }

int pyapp_wait_key_choice(int mode) {
  // The closing keys all give 0, so the caller cannot tell which one was pressed.
  if (mode == 0) {
    popup_wait_keys(kClosingKeys);
    return 0;
  }
  // AC is accepted and counts as no, whereas popup_yes_no_wait ignores it.
  return read_yes_no(1, 0, 0, true);
}
