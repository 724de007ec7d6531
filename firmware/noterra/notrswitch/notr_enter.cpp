// Main memory around Noterra: the work state saved and the top block
// reserved when it starts; released and restored before any other launch.
#include <cstring>

#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/main_menu/menu_main.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/noterra/doccmd/notr_doccmd.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/notrswitch/notrswitch.h"
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/storage/appfolders/appfolders.h"
#include "firmware/storage/fls/fls_replace.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/workfile/work_file.h"
#include "host/core/calc_ram.h"
#include "host/core/host_screen.h"
#include "host/core/key_queue.h"

namespace {

// Free main memory now plus what "@REV2" holds: the room "@REV2" may grow to.
uint32_t rev2_limit() {
  uint32_t length = 0, count = 0;
  uint32_t held = sfile_folder_region("@REV2", &length, &count) == 0 ? length : kMmSize;
  return mm_free_space() + held;
}

void restore_work_state() {
  sbar_busy_show();
  var_app_folder_reset(kPackModeWork);
  if (uint32_t r = sfile_restore_work_state())
    kern_report_or_restart(r);
  else
    sfile_mark_normal_mode();
}

void release_top_block() {
  uint32_t slot = g_notr_work_slot;
  g_notr_work_slot = 0;
  if (uint8_t* block = pack_work_buffer_at(slot)) std::memset(block, 0, kMmTopBlockSize);
  if (slot >= kMmItemsStart && slot + 8 <= kMmSize) {
    mm_write32(slot, 0);
    mm_write32(slot + 4, 0);
  }
  mm_write32(kMmWordBlocksStart, kMmSize);
  mm_write32(kMmWordSlotsStart, kMmSize);
}

// The document's path with a second extension character of '1' or '2'
// turned into '3' (SETUP byte 83 cleared for those older names).
void saved_name(StorageUnit* path) {
  const StorageUnit* dot = fls_wrfind(path, '.');
  if (!dot || !dot[1] || dot[1] == 0xFFFF || !dot[2] || dot[2] == 0xFFFF || dot[2] >= '3') return;
  g_setup_record[SETUP_INPUT_MODE] = 0;
  if (dot[2] == '1' || dot[2] == '2') path[dot + 2 - path] = '3';
}

void save_document() {
  // While a strip's application runs, Noterra's own world is parked in
  // "EDIT_PAC": bring it back before the document is written.
  if (mm_find_item("@NOTR", "EDIT_PAC", nullptr) == MM_OK) kern_strip_leave(1);
  StorageUnit original[kNotrPathRecordSize / 2 + 1] = {}, target[kNotrPathRecordSize / 2 + 1] = {};
  std::memcpy(original, g_notr_state.doc_path, kNotrPathRecordSize);
  std::memcpy(target, original, sizeof target);
  saved_name(target);
  uint32_t r = sfile_save_notr_document(target, kPackModeFile, original, 0);
  if (!r) return;
  std::memcpy(g_video_memory, g_kern_screen_buffer, kVideoMemorySize);
  if (r == 95)
    g_key_hooks.popup_stack_guard ? g_key_hooks.popup_stack_guard(0) : void();
  else
    kglue_error_box(r);
}
}  // namespace

uint32_t kern_notr_enter() {
  g_rev2_limit = rev2_limit();
  if (const uint32_t r = sfile_save_notr_mode(kPackModeWork)) {
    // A work file in place whose folder was not synced holds the world: the
    // user is told, and the notebook opens.
    const bool saved = fls_save_in_place(static_cast<int>(r));
    if (!saved) g_rev2_limit = 0;
    kern_report_or_restart(r);
    if (!saved) return 0;
  }
  var_app_folder_reset(kPackModeWork);
  uint32_t slot = mm_reserve_top_block();
  if (slot == 0) {
    g_rev2_limit = 0;
    kern_report_or_restart(4);
    restore_work_state();
    return 0;
  }
  g_notr_work_slot = slot;
  return 1;
}

void kern_notr_leave() {
  if (g_notr_work_slot == 0) return;
  menu_draw(1);
  std::memcpy(g_kern_screen_buffer, g_video_memory, kVideoMemorySize);
  if (notr_ask_save()) save_document();
  release_top_block();
  g_rev2_limit = 0;
  restore_work_state();
  key_flush();
}
