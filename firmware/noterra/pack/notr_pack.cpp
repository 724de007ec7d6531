// The pack of modes 0x1000 (the current strip's data in "NOTR1") and 0x800
// ("EDIT_PAC"), and the front that every pack shares: the plan and the work
// buffer's size test. The document file (0x4000) is written in
// pack_document.cpp.
#include <cstring>

#include "firmware/kernel/sysstate/state_table.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/noterra/pack/pack_internal.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"

uint32_t pack_header_and_state(uint32_t mode, const PackPlan& plan, uint16_t version) {
  uint8_t* buffer = pack_work_buffer();
  std::memset(buffer, 0, kMmTopBlockSize);
  pack_block_write(pack_block_make(plan.total, plan.state_length, static_cast<uint16_t>(plan.list.count), version),
                   buffer);
  sfile_state_table_copy(mode, buffer + kPackHeaderSize, 0, 1, 1);
  return kPackHeaderSize + plan.state_length;
}

namespace {
// Room in main memory before anything moves: 0 or the refusal.
uint32_t memory_room(uint32_t mode, const PackPlan& plan) {
  if (mode == kPackModeStrip) {
    MmItemInfo notr1;
    if (mm_find_item("@NOTR", "NOTR1", &notr1) != MM_OK) return 23;
    mm_delete_item("@NOTR", "PACKDUMY");
    return mm_free_space() > plan.total - plan.regions + kPackSlack ? 0 : 23;
  }
  mm_delete_item("@NOTR", "EDIT_PAC");
  return mm_free_space() > sfile_state_full_size(kPackModeStrip) + 1988 + plan.total - plan.regions ? 0 : 4;
}

// A pack into main memory: header and state records into the container,
// then the folders, which are emptied.
uint32_t pack_into_memory(uint32_t mode, const PackPlan& plan) {
  if (uint32_t refused = memory_room(mode, plan)) return refused;
  int32_t strip = 0;
  if (mode == kPackModeStrip) {
    strip = notr_find_app_strip_data();
    if (strip < 0) return 23;
  }
  uint8_t* buffer = pack_work_buffer();
  uint32_t front = pack_header_and_state(mode, plan, kPackVersion);
  if (mode == kPackModeStrip) {
    if (mm_insert_bytes("@NOTR", "NOTR1", static_cast<uint32_t>(strip) + 4, front, buffer) != MM_OK) return 23;
    notr_shift_after_app_strip(static_cast<int32_t>(front));
  } else if (var_create_in_folder("@NOTR", "EDIT_PAC", front, buffer) != 0) {
    return 23;
  }
  uint32_t folders = 0;
  if (sfile_pack_folders(plan.list, 0, &folders) != 0 || front + folders != plan.total) return 23;
  if (var_app_folder_reset(mode) != 0) return 23;
  if (mode == kPackModeStrip) {
    if (mm_insert_bytes("@NOTR", "NOTR1", static_cast<uint32_t>(strip) + 4 + front, folders, buffer) != MM_OK)
      return 23;
    notr_shift_after_app_strip(static_cast<int32_t>(folders));
    return 0;
  }
  if (mm_insert_bytes("@NOTR", "EDIT_PAC", front, folders, buffer) != MM_OK) return 23;
  return sfile_pack_reserve() == 0 ? 0 : 23;
}
}  // namespace

uint32_t sfile_pack(StoragePath target, uint32_t mode, uint32_t size_only, StoragePath previous, uint32_t heap) {
  if (mode != kPackModeFile && mode != kPackModeStrip && mode != kPackModeEditor) return 23;
  var_mat_siml_backup(1);
  auto finish = [](uint32_t result) {
    var_mat_siml_backup(0);
    return result;
  };
  PackPlan plan;
  pack_folder_list(mode, &plan.list);
  if (sfile_pack_regions(mode, &plan.regions) != 0) return finish(23);
  plan.state_length = sfile_state_packed_size(mode);
  plan.total = kPackHeaderSize * (plan.list.count + 1) + plan.state_length + plan.regions;
  if (mode == kPackModeFile) plan.total += kDocumentHeaderSize;
  if (size_only) return finish(plan.total);
  if (plan.total + kPackSlack >= kMmTopBlockSize || !pack_work_buffer()) return finish(4);
  // A document save leaves main memory as it was, so the backup always goes
  // back; a pack into memory keeps it packed unless it failed.
  if (mode == kPackModeFile) return finish(pack_document_save(target, previous, heap, plan));
  uint32_t result = pack_into_memory(mode, plan);
  return result ? finish(result) : 0;
}
