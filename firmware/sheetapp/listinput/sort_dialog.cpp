// SORTASC and SORTDES: how many lists, which ones (the first is the base
// list the others follow), then the sort.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "firmware/calc/list_sort.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/input/input.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/sheet/lists/ledit_find_list.h"
#include "firmware/sheetapp/listinput/list_input.h"
#include "firmware/storage/lists/lists.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
// Collects the lists for a sort and hands them over in the order given, so entry 0 is the base.
// ledit_sort_dialog asks for the count, ask_entry then fills one entry at a time through
// ledit_ask_list_number, and sort runs only when all of them are filled. A cancel at any prompt
// comes back up as the dialog's answer. Bad input shows an error box and the same question is
// asked again.
constexpr uint32_t kAscending = 32;
constexpr int kMostLists = 6, kLists = 26;
constexpr int kFirstColumn = 17, kDigits = 2;
constexpr int kCountRow = 6, kListRow = 5;  // screen text rows of the fields

void open_popup(int32_t y1, int32_t y2) {
  popup_save_area(27, y1, 357, y2);
  popup_draw_frame(27, y1, 357, y2);
}

// Reads a number in the field; 0 with it, else the cancel answer.
int read_number(int row, int start, int* out) {
  char text[kDigits + 2] = {};
  // Numbers outside 1-99 leave the field blank, so an entry number of 0 gives an empty prompt.
  if (start > 0 && start < 100) std::snprintf(text, sizeof text, "%d", start);  // the field's two digits
  const int r = input_read_line_alt(row, text, kFirstColumn, kDigits, 0, 0);
  if (r != 0) return r;
  *out = std::atoi(text);
  return 0;
}

// Asks list i of n (0 the base list) until a usable one is given.
int ask_entry(int i, int n, LeditSortEntry* entries) {
  // Each try opens the popup afresh and closes it before an error box, so saved screen areas stay
  // paired.
  for (;;) {
    if (n == 1) {
      open_popup(33, 129);
      msg_print_popup(3, 1, 1, MSG_SELECT_LIST);
      msg_print_popup(3, 1, 2, MSG_BLANK_210);
      msg_print_popup(3, 1, 3, MSG_LIST_NO);
    } else {
      open_popup(9, 129);
      msg_print_popup(4, 1, 1, MSG_SELECT);
      // Each entry has two consecutive messages: i = 0 uses MSG_PAIRS and the next one, i = 2 uses
      // MSG_PAIRS + 4 and + 5.
      msg_print_popup(4, 1, 2, MSG_PAIRS + 2 * i);
      msg_print_popup(4, 1, 3, MSG_PAIRS + 2 * i + 1);
      msg_print_popup(4, 1, 4, MSG_LIST_NO);
    }
    const int r = ledit_ask_list_number(&entries[i]);
    popup_close();
    if (r != 0) return r;
    bool twice = false;
    // Compared only with the entries before it, which are already accepted. The base list has none
    // and passes both checks.
    for (int j = 0; j < i; ++j) twice = twice || entries[j].number == entries[i].number;
    if (twice) {
      err_report(ERR_DATA_IN_USE);
    } else if (i > 0 && val_count(&entries[i].list) != val_count(&entries[0].list)) {
      err_report(ERR_DIMENSION);
    } else {
      return 0;
    }
    // The rejected number is cleared, so the next prompt does not offer it again.
    entries[i].number = 0;
  }
}

int sort(uint32_t code, int n, LeditSortEntry* entries) {
  ListRef lists[kMostLists] = {};
  uint8_t numbers[kMostLists] = {};
  for (int i = 0; i < n; ++i) {
    std::memcpy(lists[i].b, entries[i].list.b, sizeof lists[i].b);
    numbers[i] = static_cast<uint8_t>(entries[i].number);
  }
  sbar_busy_show();
  int c = var_list_sort(lists, static_cast<uint32_t>(n), code == kAscending ? 0 : 1, numbers);
  // When the call itself succeeds, a list may still hold an error value; the first one found
  // supplies the code from its byte 1.
  for (int i = 0; i < n && c == 0; ++i)
    if (val_is_error(lists[i].b)) c = lists[i].b[1];
  err_report(static_cast<uint32_t>(c));
  return 0;
}
}  // namespace

// Loops until the number is 1-26 and names a list with elements. The entry is changed only then,
// so a cancel leaves it as it was.
int ledit_ask_list_number(LeditSortEntry* entry) {
  for (;;) {
    int n = 0;
    const int r = read_number(kListRow, entry->number, &n);
    if (r != 0) return r;
    if (n < 1 || n > kLists) {
      err_report(ERR_OUT_OF_DOMAIN);
      continue;
    }
    if (var_list_dim(0, static_cast<uint8_t>(n)) == 0) {
      err_report(ERR_NO_DATA);
      continue;
    }
    entry->number = n;
    ledit_find_list(0, static_cast<uint16_t>(n), &entry->list);
    return 0;
  }
}

int ledit_sort_dialog(uint32_t code) {
  static LeditSortEntry entries[kMostLists];
  const int32_t first_message = code == kAscending ? MSG_ASCENDING : MSG_DESCENDING;
  for (;;) {
    open_popup(9, 153);
    for (int row = 1; row <= 5; ++row) msg_print_popup(5, 1, row, first_message + row - 1);
    int n = 0;
    const int r = read_number(kCountRow, 0, &n);
    if (r != 0) {
      popup_close();
      return r;
    }
    if (n < 1 || n > kMostLists) {
      err_report(ERR_OUT_OF_DOMAIN);
      popup_close();
      continue;
    }
    // The array is static, so numbers from an earlier sort would otherwise appear as starting
    // values in the prompts.
    std::memset(entries, 0, sizeof entries);
    int answer = 0;
    for (int i = 0; i < n && answer == 0; ++i) answer = ask_entry(i, n, entries);
    // The sort reports its own errors, so the dialog returns 0 even when the sort failed.
    if (answer == 0) sort(code, n, entries);
    popup_close();
    return answer;
  }
}
