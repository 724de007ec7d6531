/*
 * Keeps one named item and a cursor into it, and finds, resizes, reads, writes, moves or deletes
 * that item in main memory. An open looks the names up and sets the data offset, the bytes
 * remaining and the position, which a read or write then moves together by the bytes it copied. An
 * error stops later reads and writes until a name is set or another open, rename or remove stores
 * its own result.
 */
#include "firmware/geometry/model/archive/cp_file_system.h"

#include <cstring>

#include "firmware/geometry/model/archive/cp_item_name.h"
#include "firmware/storage/mainmem/mainmem.h"

namespace {
void copy_name(char* dst, const char* src) { cp_item_name_copy(dst, src); }
}  // namespace

void CPFileSystem::get_item_name(char* buffer) { std::memcpy(buffer, item_name, sizeof item_name); }
void CPFileSystem::get_folder_name(char* buffer) { std::memcpy(buffer, folder_name_ptr(), sizeof folder_name); }
const char* CPFileSystem::item_name_ptr() { return item_name; }
const char* CPFileSystem::folder_name_ptr() { return folder_name; }

void CPFileSystem::set_item_name(const char* name) {
  copy_name(item_name, name);
  error = 0;
}

void CPFileSystem::set_folder_name(const char* name) {
  copy_name(folder_name, name);
  error = 0;
}

int32_t CPFileSystem::rename(const char* new_item, const char* new_folder) {
  if (new_item && *new_item) {
    if (int32_t e = check_item_name(new_item)) return e;
  }
  // An empty folder name is checked only when no item name comes with it: a new item "A" with
  // folder "" skips the check, a null item with folder "" makes it. Both checks come before the
  // close, so a refused name leaves the item open and both names unchanged.
  if (new_folder && (*new_folder || !new_item || !*new_item)) {
    if (int32_t e = check_folder_name(new_folder)) return e;
  }
  if (is_open()) close();
  if (new_item) copy_name(item_name, new_item);
  if (new_folder) copy_name(folder_name, new_folder);
  return 0;
}

void CPFileSystem::move_to_folder(const char* new_folder) {
  if (!cp_item_name_same(folder_name_ptr(), new_folder)) rename(item_name, new_folder);
}

CPMainMemFileSystem::~CPMainMemFileSystem() { close(); }

const char* CPMainMemFileSystem::folder_name_ptr() {
  // The current folder is looked up once and then kept, so a later change of current folder does
  // not redirect this object. A failed lookup leaves the name empty and is tried again on the next
  // call.
  if (!folder_name[0]) {
    // The current folder of main memory, by its entry's name.
    uint32_t entry = 0;
    if (mm_folder_by_index(mm_read32(kMmWordCurrentFolder), &entry) == MM_OK)
      std::memcpy(folder_name, mm_area() + entry, 8);
    folder_name[8] = 0;
  }
  return folder_name;
}

void CPMainMemFileSystem::take_lookup(uint32_t data_offset, uint32_t size, uint8_t type) {
  data = data_offset;
  remaining = size;
  position = 0;
  if (type != item_type) error = kCPErrorWrongType;
}

void CPMainMemFileSystem::open(int32_t create, uint32_t size) {
  error = check_item_name(item_name);
  if (!error) error = check_folder_name(folder_name_ptr());
  MmItemInfo info;
  const bool found = !error && mm_find_item(folder_name_ptr(), item_name, &info) == MM_OK;
  if (found) take_lookup(info.data, info.size, info.type);
  if (create && !error) {
    if (found && (info.flags & 1u)) {
      error = kCPErrorProtected;
    } else if (size != 0) {
      // Rounds up to a multiple of 4, so 10 becomes 12 and 12 stays 12.
      const uint32_t rounded = (size + 3u) & ~3u;
      int code = MM_OK;
      if (found && rounded < info.size) {
        code = mm_remove_bytes(folder_name_ptr(), item_name, rounded, info.size - rounded);
      } else if (found && rounded > info.size) {
        code = mm_insert_bytes(folder_name_ptr(), item_name, info.size, rounded - info.size, nullptr);
        // Only the new tail is zeroed: after growing from 8 to 12 the lookup gives size 12, and 12
        // - (12 - 8) = 8 is where the tail begins.
        if (code == MM_OK && mm_find_item(folder_name_ptr(), item_name, &info) == MM_OK)
          std::memset(mm_area() + info.data + info.size - (rounded - info.size), 0, rounded - info.size);
      } else if (!found) {
        code = mm_write_item(folder_name_ptr(), item_name, item_type, rounded, nullptr);
      }
      error = code;
      // Resizing can move the data and changes the size, so the cursor is set again from a new
      // lookup.
      if (!error && mm_find_item(folder_name_ptr(), item_name, &info) == MM_OK)
        take_lookup(info.data, info.size, info.type);
    }
  }
  flags = error ? flags & ~1u : flags | 1u;
}

void CPMainMemFileSystem::close() {
  flags &= ~1u;
  data = 0;
  remaining = 0;
}

void CPMainMemFileSystem::reattach() {
  MmItemInfo info;
  if (!is_open() || error || mm_find_item(folder_name_ptr(), item_name, &info) != MM_OK) return;
  // A position equal to the size is still valid and leaves nothing remaining. With size 20 and
  // position 8, 12 bytes remain.
  if (info.size >= position) {
    remaining = info.size - position;
    data = info.data + position;
  } else {
    remaining = 0;
    error = kCPErrorItemMoved;
  }
}

int32_t CPMainMemFileSystem::exists() {
  MmItemInfo info;
  return mm_find_item(folder_name_ptr(), item_name, &info) == MM_OK ? 1 : 0;
}

uint32_t CPMainMemFileSystem::size() {
  MmItemInfo info;
  return mm_find_item(folder_name_ptr(), item_name, &info) == MM_OK ? info.size : 0;
}

int32_t CPMainMemFileSystem::read_bytes(void* buffer, uint32_t n) {
  if (!is_open() || error) return 0;
  if (data == 0 || remaining == 0 || n == 0) {
    error = kCPErrorReadPastEnd;
    return 0;
  }
  uint32_t take = n;
  // With 3 bytes remaining and 4 asked for, 3 are copied and the cursor reaches the end, but the
  // answer is 0.
  if (remaining < n) {
    error = kCPErrorReadPastEnd;
    take = remaining;
  }
  std::memcpy(buffer, mm_area() + data, take);
  data += take;
  position += take;
  remaining -= take;
  return error ? 0 : 1;
}

int32_t CPMainMemFileSystem::write_bytes(const void* buffer, uint32_t n) {
  if (!is_open() || error || n == 0) return 0;
  // A write that does not fit copies nothing: a second pass that disagrees
  // with the counting pass must not pass for a complete save.
  if (data == 0 || remaining < n) {
    error = kCPErrorNoRoomToWrite;
    return 0;
  }
  std::memcpy(mm_area() + data, buffer, n);
  data += n;
  position += n;
  remaining -= n;
  mm_mark_changed();
  return 1;
}

int32_t CPMainMemFileSystem::rename(const char* new_item, const char* new_folder) {
  char old_item[9], old_folder[9];
  std::memcpy(old_item, item_name, sizeof old_item);
  // The old names are saved before the base class overwrites them. An empty folder name is filled
  // in here, so the old folder is known by name when the item is moved.
  std::memcpy(old_folder, folder_name_ptr(), sizeof old_folder);
  if (int32_t e = CPFileSystem::rename(new_item, new_folder)) return e;
  const bool folder_changed = !cp_item_name_same(old_folder, folder_name);
  int code = MM_OK;
  // With no item name before or after, the folder itself is what gets renamed.
  if (!old_item[0] && !item_name[0]) {
    if (folder_changed) code = mm_rename_folder(old_folder, folder_name);
  } else if (!folder_changed) {
    if (!cp_item_name_same(old_item, item_name)) code = mm_rename_item(old_folder, old_item, item_name);
  } else {
    code = mm_move_item(old_folder, old_item, folder_name, item_name);
  }
  error = code;
  return code;
}

int32_t CPMainMemFileSystem::remove() {
  // An empty item name means the folder itself is deleted, not an item in it.
  const int code = item_name[0] ? mm_delete_item(folder_name_ptr(), item_name) : mm_delete_folder(folder_name_ptr());
  close();
  error = code;
  return code;
}
