// The list's window: a chain of at most eight entries, one before the
// first shown row and up to seven from it, read again from "@PYTHON"
// whenever the view moves.
#include <algorithm>
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/input/input.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/exam_list/pylist.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/heap.h"
#include "host/core/key_queue.h"
#include "registry/error_codes.h"

namespace {
void link_after(PyListEntry* tail, PyListEntry* e) {
  e->prev = tail ? static_cast<uint32_t>(host_heap_slot_of(tail)) : kPyListNone;
  if (tail) tail->next = static_cast<uint32_t>(host_heap_slot_of(e));
}

// Appends entries for the scripts after the current item until the chain
// holds `limit` entries or the folder ends.
void append_following(PyListEntry* tail, int count, int limit, int direction) {
  while (count < limit) {
    PyListEntry* e = nullptr;
    if (pylist_make_entry(g_pylist_program_mode, &e, direction) != 0) return;
    link_after(tail, e);
    tail = e;
    ++count;
  }
}

PyListEntry* find_in_chain(const PyListWindow* w, const char* name) {
  int guard = 0;
  for (PyListEntry* e = w->first; e && guard++ < kPyListChainMax + 1; e = pylist_next(e))
    if (pylist_same_name(e->name, name)) return e;
  return nullptr;
}

// Reverses the links of a chain read backwards; returns its new head.
PyListEntry* reverse_chain(PyListEntry* head) {
  PyListEntry* e = head;
  PyListEntry* last = nullptr;
  while (e) {
    PyListEntry* next = pylist_next(e);
    std::swap(e->prev, e->next);
    last = e;
    e = next;
  }
  return last;
}
}  // namespace

void pylist_load_window(const char* start, PyListWindow* w, int direction, int program_mode) {
  pylist_free(w);
  g_pylist_program_mode = program_mode;
  int dir = direction < 0 ? -1 : 1;
  PyListEntry* before = nullptr;
  if (start) {
    if (pylist_seek(nullptr, start, 1) != 0) {
      if (pylist_seek(nullptr, nullptr, 1) != 0) return;
      start = nullptr;
    } else {
      // The walk to the entry before moves the current item: back to the start.
      pylist_make_entry(program_mode, &before, -1);
      pylist_seek(nullptr, start, 1);
    }
  } else if (pylist_seek(nullptr, nullptr, dir) != 0) {
    return;
  }
  PyListEntry* head = nullptr;
  if (pylist_make_entry(program_mode, &head, 0) != 0) {
    if (before) host_heap_free(before);
    return;
  }
  if (before) link_after(before, head);
  if (dir < 0) {
    // Seven scripts backwards from the last, then in folder order.
    append_following(head, 1, kPyListChainMax - 1, -1);
    w->first = reverse_chain(head);
  } else {
    append_following(head, before ? 2 : 1, before ? kPyListChainMax : kPyListChainMax - 1, 1);
    w->first = before ? before : head;
  }
  w->shown = w->selected = head;
}

void pylist_shift_window(PyListWindow* w, int program_mode) {
  if (!w->shown) return;
  g_pylist_program_mode = program_mode;
  char shown[9] = {}, selected[9] = {}, found[9] = {};
  std::memcpy(shown, w->shown->name, 8);
  if (w->selected) std::memcpy(selected, w->selected->name, 8);
  if (w->found) std::memcpy(found, w->found->name, 8);
  // The folder changed under the window: the chain keeps what it had.
  if (pylist_seek(nullptr, shown, 1) != 0 || !pylist_skip_to_script(1)) {
    err_show_box(ERR_MEMORY, 1);
    return;
  }
  PyListWindow fresh{};
  pylist_load_window(shown, &fresh, 0, program_mode);
  if (!fresh.shown) return;
  pylist_free(w);
  *w = fresh;
  if (PyListEntry* e = find_in_chain(w, selected)) w->selected = e;
  w->found = found[0] ? find_in_chain(w, found) : nullptr;
}

int pylist_jump_to_name(PyListWindow* w, const char* name, int program_mode) {
  w->found = nullptr;
  char text[9] = {};
  int n = 0;
  while (n < 8 && name[n]) {
    int width = input_char_width_at(name, n);
    if (n + width > 8) break;
    n += width;
  }
  std::memcpy(text, name, n);
  g_pylist_program_mode = program_mode;
  if (!program_mode && n + 3 <= 8) std::memcpy(text + n, ".py", 3);
  int found = program_mode ? var_find_kind_by_prefix(kVarKindProgram, text, 1) : var_find_by_prefix(pylist_folder(), text, 1);
  if (found == VAR_OK) {
    char item[9] = {};
    std::memcpy(item, g_var_current.name, 8);
    pylist_load_window(item, w, 0, program_mode);
    w->found = w->first;
    w->selected = w->shown;
  }
  disp_set_cursor(20, 0);
  if (!(g_breaks_armed & 1)) break_arm();
  if (g_key_playback == 0) key_flush();
  sbar_busy_show();
  if ((g_breaks_armed & 1) && g_break_request) {
    g_break_request = 0;
    err_show_box(ERR_BREAK, 1);
    return 1;
  }
  return 0;
}
