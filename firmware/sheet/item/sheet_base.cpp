// Insertion and removal in a sheet, wherever it lives. In main memory they
// go through the variable layer on the current item, which every find makes
// the sheet; in the work container the tail moves inside the buffer.
#include "firmware/sheet/item/sheet_base.h"

#include <cstring>
#include <vector>

#include "firmware/sheet/item/sheet_item.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"

namespace {
// Gives the sheet code one way to find, grow and shrink a sheet's bytes, whether they sit in a
// stored item or in a caller's buffer. A base is set up by sheet_base_find or
// sheet_base_container, and a non-null buffer decides which path each later call takes. Insertions
// and removals end by refreshing data and size, so callers must recompute their own pointers from
// the base afterwards.
constexpr char kSheetFolder[] = "@SSHEET";
}

bool sheet_base_find(const char* name, SheetBase* base) {
  *base = SheetBase{};
  MmName padded;
  if (mm_pad_name(name, &padded) != MM_OK) return false;
  std::memcpy(base->name, padded.b, 8);
  uint32_t size = 0;
  return sheet_refresh_base(base, &size);
}

SheetBase sheet_base_container(uint8_t* buffer, uint32_t* size) {
  SheetBase base;
  base.buffer = buffer;
  // The caller's size variable is kept by address and updated, so it must outlive the base.
  base.recorded_size = size;
  base.data = buffer;
  base.size = *size;
  return base;
}

bool sheet_base_is_container(const SheetBase* base) { return base->buffer != nullptr; }

bool sheet_refresh_base(SheetBase* base, uint32_t* size) {
  if (sheet_base_is_container(base)) {
    base->data = base->buffer;
    base->size = *base->recorded_size;
  } else {
    uint32_t n = 0, handle = 0;
    // The find also makes the sheet the current item, which the insert and remove calls below
    // depend on.
    if (!base->name[0] || var_find_named_ex(kSheetFolder, base->name, &n, &handle) != VAR_OK) {
      base->data = nullptr;
      base->size = 0;
      if (size) *size = 0;
      return false;
    }
    base->data = static_cast<uint8_t*>(hnd_to_ptr(handle));
    base->size = n;
  }
  if (size) *size = base->size;
  return true;
}

uint32_t sheet_free_room(const SheetBase* base) {
  // A recorded size at or over the limit gives 0, as the unsigned subtraction would wrap; 102,000
  // leaves 400.
  if (sheet_base_is_container(base))
    return *base->recorded_size >= kSheetContainerSize ? 0 : kSheetContainerSize - *base->recorded_size;
  return mm_free_space();
}

int sheet_insert_bytes(SheetBase* base, uint32_t offset, uint32_t count, const void* source) {
  if (count == 0) return 0;
  if (sheet_base_is_container(base)) {
    uint32_t size = *base->recorded_size;
    // An offset equal to the size is allowed and appends.
    if (offset > size) return var_error_code(MM_INSERT_OFFSET);
    if (count > sheet_free_room(base)) return var_error_code(MM_NO_ROOM_GROW);
    // The tail moves first to open the gap: with size 100, offset 40 and count 8, 60 bytes go from
    // 40 to 48.
    std::memmove(base->buffer + offset + count, base->buffer + offset, size - offset);
    if (source)
      std::memmove(base->buffer + offset, source, count);
    else
      std::memset(base->buffer + offset, 0, count);
    *base->recorded_size = size + count;
    sheet_refresh_base(base, nullptr);
    return 0;
  }
  // The source may lie inside main memory, which the insertion moves.
  std::vector<uint8_t> copy(count, 0);
  if (source) std::memcpy(copy.data(), source, count);
  if (!sheet_refresh_base(base, nullptr)) return VAR_NO_ITEM;
  int code = var_insert_into_current(offset, count, copy.data());
  sheet_refresh_base(base, nullptr);
  return code;
}

int sheet_remove_bytes(SheetBase* base, uint32_t offset, uint32_t count) {
  if (count == 0) return 0;
  if (sheet_base_is_container(base)) {
    uint32_t size = *base->recorded_size;
    // Written as a subtraction so that a large count cannot overflow offset + count.
    if (offset > size || count > size - offset) return var_error_code(MM_REMOVE_RANGE);
    std::memmove(base->buffer + offset, base->buffer + offset + count, size - offset - count);
    *base->recorded_size = size - count;
    sheet_refresh_base(base, nullptr);
    return 0;
  }
  if (!sheet_refresh_base(base, nullptr)) return VAR_NO_ITEM;
  // Takes the count before the offset, the reverse of var_insert_into_current.
  int code = var_remove_from_current(count, offset);
  sheet_refresh_base(base, nullptr);
  return code;
}
