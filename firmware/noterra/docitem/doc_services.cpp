// The hooks the storage packs and the kernel's strip switches call, pointed
// at the document primitives, the view's redraw, the main loop's current
// strip and strip return and the save question.
#include <cstring>

#include "firmware/browser/browse.h"
#include "firmware/noterra/app/notr_app.h"
#include "firmware/noterra/doccmd/notr_doccmd.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/probe/notr_probe.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/view/notr_view.h"

namespace {
int32_t as_index(uint32_t n) { return n > 0x7FFFFFFFu ? -1 : static_cast<int32_t>(n); }

uint8_t* strip_address(uint32_t n) { return notr_strip_address(as_index(n)); }
uint32_t current_index() { return static_cast<uint32_t>(g_notr_state.cur_strip); }

void strip_extent(uint32_t recheck, uint32_t* out, uint32_t n) {
  NotrStripDesc desc = {};
  if (!notr_get_strip_extent(static_cast<int>(recheck), &desc, as_index(n))) {
    out[0] = out[1] = out[2] = 0;
    return;
  }
  out[0] = desc.kind_word;
  out[1] = desc.width;
  out[2] = desc.height;
}

void delete_strip(uint32_t n) { notr_delete_strip(as_index(n)); }

// The packer inserts file strips again; its hook answers 0 once stored.
uint32_t insert_file_strip(uint32_t n, const uint8_t* record, uint32_t update_view) {
  const NotrStripDesc desc = notr_desc(kNotrKindPicture, 0, 0);
  return notr_insert_strip(desc, nullptr, nullptr, as_index(n), record, update_view ? 1 : 0) ? 0 : 1;
}

uint8_t* path_record() { return reinterpret_cast<uint8_t*>(g_notr_state.doc_path); }

void redraw_document(uint32_t draw_current, uint32_t colour, uint32_t mode) {
  notr_redraw_document(draw_current ? 1 : 0, static_cast<int>(colour), static_cast<int>(mode));
}
}  // namespace

void notr_install_services() {
  g_notr.find_app_strip_data = notr_find_app_strip_data;
  g_notr.strip_address = strip_address;
  g_notr.current_index = current_index;
  g_notr.get_strip_extent = strip_extent;
  g_notr.delete_strip = delete_strip;
  g_notr.insert_strip = insert_file_strip;
  g_notr.dir_end_clear = notr_dir_clear_end;
  g_notr.dir_end_restore = notr_dir_set_end;
  g_notr.shift_offsets = notr_shift_after_app_strip;
  g_notr.path_record = path_record;
  g_notr.redraw_document = redraw_document;
  g_notr.current_strip = notr_current_strip;
  g_notr.ask_save = notr_ask_save;
  g_notr.strip_return = notr_strip_return;
  notr_services_keep_as_default();
  // The browser's Memo key asks the document file.
  browse_set_memo_probe(notr_file_has_memo);
}
