// Scripts as items of "@PYTHON" in main memory (the examination mode).
// An item holds the text length big-endian, the text and zero bytes up to a
// multiple of 4; a record keeps the read and write position of an open one.
#include <algorithm>
#include <cstring>

#include "firmware/python/files/pyfiles_internal.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"

namespace {
uint32_t be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}
void put_be32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

// The item of an open record: its data and the text length, the length
// kept inside the item so that a damaged field reads no further.
bool item_of(const PyFileRecord& r, MmItemInfo* info, uint32_t* length) {
  if (mm_find_item(kPyScriptFolder, r.name, info) != MM_OK || info->size < 4) return false;
  *length = std::min(be32(mm_area() + info->data), info->size - 4);
  return true;
}
}  // namespace

PyFileRecord* pyfiles_record(int32_t handle) {
  if (handle < 0 || !(handle & kPyMemHandleBit)) return nullptr;
  int32_t index = handle & ~kPyMemHandleBit;
  if (index >= kPyFileSlots) return nullptr;
  PyFileRecord& r = g_pyfiles.records[index];
  return r.position < 0 ? nullptr : &r;
}

int32_t pyfiles_memory_open(const char* name) {
  if (str_length(name) > kPyMemNameMax) return -1;
  char lower[13];
  pyport_lower_name(name, lower);
  if (mm_find_item(kPyScriptFolder, lower, nullptr) != MM_OK) return -1;
  for (int i = 0; i < kPyFileSlots; ++i) {
    PyFileRecord& r = g_pyfiles.records[i];
    if (r.position != -1) continue;
    std::memcpy(r.name, lower, sizeof r.name);
    r.position = 0;
    return kPyMemHandleBit + i;
  }
  return -12;
}

int32_t pyfiles_memory_read(int32_t handle, void* buffer, uint32_t count) {
  if (count == 0) return 0;
  PyFileRecord* r = pyfiles_record(handle);
  if (!r) return -1;
  MmItemInfo info;
  uint32_t length = 0;
  if (!item_of(*r, &info, &length)) return -1;
  uint32_t p = static_cast<uint32_t>(r->position);
  if (p >= length) {
    static_cast<char*>(buffer)[0] = 0;
    return 0;
  }
  uint32_t n = std::min(count, length - p);
  std::memcpy(buffer, mm_area() + info.data + 4 + p, n);
  r->position += static_cast<int32_t>(n);
  return static_cast<int32_t>(n);
}

int32_t pyfiles_memory_write(int32_t handle, const void* buffer, uint32_t count) {
  if (count == 0) return 0;
  PyFileRecord* r = pyfiles_record(handle);
  if (!r) return -1;
  MmItemInfo info;
  uint32_t old_length = 0;
  if (!item_of(*r, &info, &old_length)) return -1;
  uint64_t p = static_cast<uint32_t>(r->position);
  uint64_t end = p + count;
  if (end > 0x7FFFFFFF - 8) return -4;
  uint32_t need = static_cast<uint32_t>((4 + end + 3) & ~uint64_t{3});
  if (need > info.size) {
    if (mm_insert_bytes(kPyScriptFolder, r->name, info.size, need - info.size, nullptr) != MM_OK) return -4;
    mm_find_item(kPyScriptFolder, r->name, &info);
  }
  uint8_t* data = mm_area() + info.data;
  std::memmove(data + 4 + p, buffer, count);
  // Zero padding only past the old text: a write inside the text keeps the
  // bytes that follow it.
  if (end >= old_length) std::memset(data + 4 + end, 0, need - 4 - end);
  r->position = static_cast<int32_t>(end);
  put_be32(data, std::max<uint32_t>(old_length, static_cast<uint32_t>(end)));
  return static_cast<int32_t>(end);
}

int32_t pyfiles_memory_length(int32_t handle) {
  PyFileRecord* r = pyfiles_record(handle);
  if (!r) return -1;
  MmItemInfo info;
  uint32_t length = 0;
  if (!item_of(*r, &info, &length)) return -1;
  return static_cast<int32_t>(length);
}

int pyfiles_memory_create(const char* name) {
  if (str_length(name) > kPyMemNameMax) return -13;
  char lower[13];
  pyport_lower_name(name, lower);
  static const uint8_t kEmpty[4] = {};
  return var_create_in_folder(kPyScriptFolder, lower, 4, kEmpty) > VAR_GREW ? -13 : 0;
}

int pyfiles_memory_delete(const char* name) {
  char lower[13];
  pyport_lower_name(name, lower);
  for (const PyFileRecord& r : g_pyfiles.records)
    if (r.position != -1 && str_compare(r.name, lower) == 0) return -8;
  if (!lower[0] || str_length(lower) > kPyMemNameMax) return -1;
  return var_delete_named(kPyScriptFolder, lower) ? -1 : 0;
}
