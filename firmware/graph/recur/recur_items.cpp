/*
 * Keeps the recursion settings and step values in two graph items, each a block of fourteen
 * 12-byte reals, and copies single slots in and out. Settings are addressed by slot index and step
 * values by code; either is range-checked and turned into a byte offset before its item is
 * touched. Reading a missing item creates it, so even a read can return a storage error.
 * recur_value_read sits above both readers: it picks one by the code, applies the recursion-type
 * gate to step values and reduces a reader's error to ERR_MEMORY.
 */
#include "firmware/graph/recur/recur_items.h"

#include <cstring>

#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/graph/items/graph_item.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr char kRangeFolder[] = "@RECUR", kRange[] = "RECRG", kWork[] = "RECRW";

// Which recursion types have each work value (codes 0x110..0x11D): bit 0
// types 1 and 2 (consecutive terms), bit 1 types 3 and 4 (two preceding
// terms), bit 2 the other types.
enum : uint8_t { kNext = 1, kTwo = 2, kNone = 4, kAll = 7 };
constexpr uint8_t kWorkGate[kRecurSlots] = {
    kNext | kTwo, kTwo, 0,                 // an, an+1, an+2
    kNext | kTwo, kTwo, 0,                 // bn, bn+1, bn+2
    kNext | kTwo, kTwo, 0,                 // cn, cn+1, cn+2
    kAll,         kAll, kAll, kAll, kAll,  // n and the rest
};

uint8_t type_group() {
  const uint8_t type = g_setup_record[SETUP_RECUR_TYPE];
  return type == 1 || type == 2 ? kNext : type == 3 || type == 4 ? kTwo : kNone;
}

void range_defaults(uint8_t* record) {
  std::memset(record, 0, kRecurRecordSize);
  // Slot n starts at 12 * (n - 1), so byte 12 is the start of slot 2.
  record[12] = 0x10;  // R End = 5
  record[13] = 0x05;
}

bool work_slot(uint16_t code, uint32_t* offset) {
  if (code < kRecurWorkFirst || code >= kRecurWorkFirst + kRecurSlots) return false;
  *offset = 12u * (code - kRecurWorkFirst);
  return true;
}
}  // namespace

int recur_range_read(int index, uint8_t* out) {
  if (index < 1 || index > kRecurSlots) return ERR_MEMORY;
  const uint8_t* item = gitem_data(kRangeFolder, kRange, kRecurRecordSize);
  if (!item) {
    uint8_t record[kRecurRecordSize];
    range_defaults(record);
    if (const int c = gitem_store(kRangeFolder, kRange, kGraphTypeGeneral, record, kRecurRecordSize)) return c;
    // gitem_store returns only a code, so the new item has to be looked up again before the copy.
    item = gitem_data(kRangeFolder, kRange, kRecurRecordSize);
  }
  std::memcpy(out, item + 12 * (index - 1), 12);
  return 0;
}

int recur_range_write(int index, const uint8_t* value) {
  if (index < 1 || index > kRecurSlots) return ERR_MEMORY;
  uint8_t record[kRecurRecordSize];
  range_defaults(record);
  return gitem_patch(kRangeFolder, kRange, kGraphTypeGeneral, kRecurRecordSize, record, 12 * (index - 1), value, 12);
}

int recur_work_read(uint16_t code, uint8_t* out) {
  uint32_t offset = 0;
  if (!work_slot(code, &offset)) return ERR_MEMORY;
  const uint8_t* item = gitem_data(kGraphWorkFolder, kWork, kRecurRecordSize);
  if (!item) {
    if (const int c = gitem_store(kGraphWorkFolder, kWork, kGraphTypeWork, nullptr, kRecurRecordSize)) return c;
    // The new item holds zeros, so the result is cleared directly without a second lookup.
    std::memset(out, 0, 12);
    return 0;
  }
  std::memcpy(out, item + offset, 12);
  return 0;
}

int recur_work_write(const uint8_t* value, uint16_t code) {
  uint32_t offset = 0;
  if (!work_slot(code, &offset)) return ERR_MEMORY;
  return gitem_patch(kGraphWorkFolder, kWork, kGraphTypeWork, kRecurRecordSize, nullptr, offset, value, 12);
}

int recur_value_read(uint16_t code, uint8_t* out) {
  int c;
  if (!(code & 0x100)) {
    c = recur_range_read(code, out);
  } else {
    uint32_t offset = 0;
    // work_slot must come first, as it keeps the gate index within 0..13. Under type 3 the group
    // is kTwo and code 0x111 passes; under type 1 it is kNext and the same code gives ERR_SYNTAX.
    if (!work_slot(code, &offset) || !(kWorkGate[code - kRecurWorkFirst] & type_group())) return ERR_SYNTAX;
    c = recur_work_read(code, out);
  }
  return c ? ERR_MEMORY : 0;
}

int recur_confirm_delete() {
  return popup_yes_no(MSG_DELETE_FORMULA, MSG_BLANK_9) == static_cast<int>(KEY_F1) ? 0 : -2;
}
