// The function memories in the editor.
#include "firmware/python/progedit/progedit_fmem.h"

#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/graph/fmem/fmem.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "host/core/calc_ram.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

namespace {
// The memory of the last store (1 when none), at most 15.
int g_last_memory = 1;
}  // namespace

// The list is given the memory of the last store, and its answer becomes the code for the caller's
// next step.
uint32_t pedit_fmem_list() {
  switch (popup_func_memory_list(g_last_memory)) {
    case FMEM_PUT_FN:
      return kFmemToken;
    case FMEM_DO_RECALL:
      return KEY_FMEM_RECALL;
    case FMEM_DO_STORE:
      return KEY_FMEM_STORE;
    default:
      return 0;
  }
}

uint32_t pedit_fmem_store(const char* text) {
  int n = 0;
  if (popup_ask_memory_number(&n) != 0) return 0;
  // Results up to 2 count as stored; a higher one shows the memory box and leaves g_last_memory as
  // it was.
  if (var_fmem_store(static_cast<uint8_t>(n), text) > 2) {
    err_show_box(ERR_MEMORY, 1);
    return 0;
  }
  // A store into memory 18, say, is remembered as 15. KEY_FMEM then brings the list back.
  g_last_memory = n > 15 ? 15 : n;
  return KEY_FMEM;
}

uint32_t pedit_function_memory(PeditState& e, uint32_t code) {
  if (code == KEY_FMEM) return pedit_fmem_list();
  if (code == KEY_FMEM_STORE) return pedit_fmem_store(e.text.c_str());
  if (code == KEY_FMEM_RECALL) {
    int n = 0;
    if (popup_ask_recall_number(&n) != 0) return 0;
    uint32_t handle = var_fmem_find(static_cast<uint8_t>(n));
    if (!handle) return 0;
    const char* text = static_cast<const char*>(hnd_to_ptr(handle));
    // The paste copies these bytes before its first put, because each put can resize the program's
    // item while this pointer is in use.
    pedit_paste(e, text, var_fmem_length(static_cast<uint8_t>(n)));
  }
  return 0;
}
