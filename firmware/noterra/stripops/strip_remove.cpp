// Removing a strip, or a calculation line together with its value, without
// ever leaving the document without an editable strip.
#include <cstring>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/noterra/docitem/doc_internal.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/stripops/stripops_internal.h"
#include "firmware/storage/vars/vars.h"

void notr_remove_strip(int32_t n) {
  expr_arm_breaks();
  g_notr_state.modified = 1;
  DocRef doc;
  if (!doc_open_ref(&doc) || n < 0 || n >= doc.count) return;
  const uint32_t kp = notr_strip_kind(n - 1), k = notr_strip_kind(n), kn = notr_strip_kind(n + 1);
  int32_t minimum = doc_is_notr1(g_notr_state.doc_item) ? 2 : 1;
  const bool pair = (k == kNotrKindCalc && kn == kNotrKindValue) || (k == kNotrKindValue && kp == kNotrKindCalc);
  const int32_t removed = pair ? 2 : 1;
  if (pair) ++minimum;
  if (g_notr_state.strip_count <= minimum) {
    // The last editable strip: the document starts afresh.
    if (notr_main_memory_has_room(4)) notr_restart_document();
    return;
  }
  int16_t h = 0;
  if (k == kNotrKindValue && kp == kNotrKindCalc) {
    h = notr_strip_height(n - 1);
    --n;
    notr_delete_strip(n);  // the calculation line; its value moves to n
  } else {
    h = notr_strip_height(n);
    if (k == kNotrKindCalc && kn == kNotrKindValue) notr_delete_strip(n);  // the value moves to n
  }
  if (n == g_notr_state.strip_count - 1) {
    notr_delete_strip(n);
    // An empty text strip (an empty calculation line in "RUN2D1") in its place.
    const uint8_t empty = doc_is_run2d(g_notr_state.doc_item) ? kNotrKindCalc : kNotrKindLine;
    stripops_store_plain(empty, 18, 24, nullptr, n, 1);
  } else {
    notr_delete_strip(n);
  }
  if (doc_is_notr1(g_notr_state.doc_item)) {
    if (g_notr_state.app_strip == n) g_kern_strip_state = 1;
    if (g_notr_state.app_strip >= n) g_notr_state.app_strip -= removed;
  }
  if (n < g_notr_state.cur_strip) {
    g_notr_state.cur_strip_y -= h;
    g_notr_state.cur_strip = n;
  }
  if (g_notr_state.cur_strip >= g_notr_state.strip_count) g_notr_state.cur_strip = g_notr_state.strip_count - 1;
}
