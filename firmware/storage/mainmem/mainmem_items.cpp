// Items: lookup, writing, deleting, changing bytes inside an item, copying,
// moving and renaming. Every refusal leaves the area as it was.
#include <cstring>

#include "firmware/storage/mainmem/mainmem_internal.h"

using namespace mm_detail;

namespace {
// The name an item takes while it is being renamed: a two-byte character
// with a zero second byte, which no keyboard can type.
const char kRenameName[] = {static_cast<char>(0xF7), 0, 0};

// Bit 0 wins over bits 1 and 2: flags 3 gives MM_PROTECTED, flags 2 or 4 give MM_LOCKED.
int refuse_protected(uint8_t flags) {
  if (flags & 1) return MM_PROTECTED;
  if (flags & 6) return MM_LOCKED;
  return MM_OK;
}

// Looks up folder and item in the lookup's order of codes.
int lookup(const char* folder, const char* item, MmItemInfo* out, MmName* item_name = nullptr) {
  MmName fname, iname;
  if (mm_pad_name(item, &iname) != MM_OK) return MM_EMPTY_NAME;
  if (mm_pad_name(folder, &fname) != MM_OK) return MM_EMPTY_NAME;
  if (item_name) *item_name = iname;
  // Comes before the searches below, which rely on the table positions and counts in the image.
  if (!mm_image_sound()) return MM_INCONSISTENT;
  uint32_t f = 0;
  if (mm_find_folder(folder, &f) != MM_OK) return MM_NO_FOLDER;
  if (out) out->folder_index = f;
  MmItemInfo info;
  int code = find_in_folder(f, iname, &info);
  if (out) {
    // find_in_folder sets the index in both cases. For a missing item it is the insertion point,
    // which mm_write_item hands on to create_raw; the other fields of out then stay as they were.
    uint32_t insert_at = info.item_index;
    if (code == MM_OK) *out = info;
    out->folder_index = f;
    out->item_index = insert_at;
  }
  return code;
}
}  // namespace

// Binary search over entries sorted by their padded name bytes. A miss yields the place that keeps
// the order: looking for D among A, C, E passes C, stops before E and gives 2. The bounds are
// signed because an empty folder starts with high at -1 and gives 0.
int mm_search_entry(uint32_t folder_index, const MmName& name, uint32_t* index_out) {
  int64_t low = 0, high = static_cast<int64_t>(mm_folder_count(folder_index)) - 1;
  const uint8_t* a = mm_area();
  while (low <= high) {
    int64_t middle = (low + high) / 2;
    int cmp = std::memcmp(name.b, a + entry_at(folder_index, static_cast<uint32_t>(middle)), 8);
    if (cmp == 0) {
      if (index_out) *index_out = static_cast<uint32_t>(middle);
      return 0;
    }
    if (cmp < 0)
      high = middle - 1;
    else
      low = middle + 1;
  }
  if (index_out) *index_out = static_cast<uint32_t>(low);
  return 1;
}

// Fills out on success only, so the insertion index of a missing item does not reach the caller.
int mm_find_item(const char* folder, const char* item, MmItemInfo* out) {
  MmItemInfo info;
  int code = lookup(folder, item, &info);
  if (code == MM_OK && out) *out = info;
  return code;
}

// Returns the offset just past the data that contain the given area offset. The end is exclusive,
// and an offset in the header, an item entry or a block gives 0, as does an unsound image.
uint32_t mm_item_end_at(uint32_t offset) {
  if (offset >= kMmSize || !mm_image_sound()) return 0;
  for (uint32_t f = 1; f <= kMmFolderCount; ++f) {
    const uint32_t count = mm_folder_count(f);
    for (uint32_t k = 0; k < count; ++k) {
      const uint64_t data = uint64_t{mm_folder_table(f)} + item_offset(f, k);
      const uint64_t end = data + item_size(f, k);
      if (offset >= data && offset < end) return static_cast<uint32_t>(end);
    }
  }
  return 0;
}

// A new item costs its entry as well as its data, and freed counts as extra room. The 64-bit sums
// keep a huge size from wrapping into a fit.
bool mm_new_item_fits(uint32_t size, uint32_t freed) {
  return uint64_t{mm_free_space()} + freed >= uint64_t{size} + kMmItemEntrySize;
}

// Creates the item, or resizes and rewrites an existing one; a null source fills it with zeros.
// The source must lie outside the area, because making room can move bytes before they are read.
int mm_write_item(const char* folder, const char* item, uint8_t type, uint32_t size, const void* source) {
  if (size == 0 || size % 4) return MM_BAD_SIZE;
  MmItemInfo info;
  MmName name;
  int code = lookup(folder, item, &info, &name);
  if (code == MM_INCONSISTENT) return code;
  if (code == MM_OK) {
    if (int refused = refuse_protected(info.flags)) return refused;
    if (info.type & 0x40) return MM_NO_REWRITE;
    if (size > info.size && size - info.size > mm_free_space()) return MM_NO_ROOM_GROW;
    // Where the gap opens inside the item does not matter, since its whole data are rewritten
    // below.
    if (size > info.size)
      insert_raw(info.folder_index, info.item_index, 0, size - info.size);
    else if (size < info.size)
      remove_raw(info.folder_index, info.item_index, 0, info.size - size);
    describe(info.folder_index, info.item_index, &info);
  } else {
    // Tested before the name and folder codes, so a full memory reports MM_NO_ROOM_NEW even when
    // the folder is missing.
    if (!mm_new_item_fits(size)) return MM_NO_ROOM_NEW;
    if (code == MM_EMPTY_NAME) return code;
    if (code == MM_NO_FOLDER) return code;
    // The count is a 16-bit field, and one more than 0xFFFF would wrap to 0.
    if (mm_folder_count(info.folder_index) == 0xFFFF) return MM_FOLDER_FULL;
    create_raw(info.folder_index, info.item_index, name, type, size);
    describe(info.folder_index, info.item_index, &info);
  }
  uint8_t* a = mm_area();
  if (source)
    std::memcpy(a + info.data, source, size);
  else
    std::memset(a + info.data, 0, size);
  a[info.entry + 16] = type;
  mark_changed();
  return MM_OK;
}

int mm_delete_item(const char* folder, const char* item) {
  MmItemInfo info;
  int code = lookup(folder, item, &info);
  if (code != MM_OK) return code;
  if (int refused = refuse_protected(info.flags)) return refused;
  delete_raw(info.folder_index, info.item_index);
  mark_changed();
  return MM_OK;
}

int mm_insert_bytes(const char* folder, const char* item, uint32_t offset, uint32_t n, const void* source) {
  if (n % 4) return MM_BAD_SIZE;
  // Succeeds before the lookup, so this result does not show that the item exists.
  if (n == 0) return MM_OK;
  MmItemInfo info;
  int code = lookup(folder, item, &info);
  if (code != MM_OK) return code;
  if (int refused = refuse_protected(info.flags)) return refused;
  if (mm_free_space() < n) return MM_NO_ROOM_GROW;
  // An offset equal to the size is allowed and appends.
  if (offset > info.size) return MM_INSERT_OFFSET;
  insert_raw(info.folder_index, info.item_index, offset, n);
  describe(info.folder_index, info.item_index, &info);
  if (source) std::memcpy(mm_area() + info.data + offset, source, n);
  mark_changed();
  return MM_OK;
}

// The size stays, so nothing shifts and n need not be a multiple of 4. For the same reason source
// may lie in the area; memmove copes with an overlap.
int mm_overwrite_bytes(const char* folder, const char* item, uint32_t offset, uint32_t n, const void* source) {
  MmItemInfo info;
  int code = lookup(folder, item, &info);
  if (code != MM_OK) return code;
  if (int refused = refuse_protected(info.flags)) return refused;
  if (n > info.size) return MM_OVERWRITE_COUNT;
  if (offset >= info.size) return MM_OVERWRITE_OFFSET;
  if (uint64_t{offset} + n > info.size) return MM_OVERWRITE_RANGE;
  if (source)
    std::memmove(mm_area() + info.data + offset, source, n);
  else
    std::memset(mm_area() + info.data + offset, 0, n);
  mark_changed();
  return MM_OK;
}

int mm_remove_bytes(const char* folder, const char* item, uint32_t offset, uint32_t n) {
  if (n % 4) return MM_REMOVE_COUNT;
  if (n == 0) return MM_OK;
  MmItemInfo info;
  int code = lookup(folder, item, &info);
  if (code != MM_OK) return code;
  if (int refused = refuse_protected(info.flags)) return refused;
  // A size of 0 would fail mm_check with 198, so taking out the whole data deletes the item
  // instead.
  if (offset == 0 && n == info.size) return mm_delete_item(folder, item);
  if (offset > info.size) return MM_REMOVE_OFFSET;
  // For a 20-byte item, offset 16 with n 8 would reach 24 and is refused.
  if (uint64_t{offset} + n > info.size) return MM_REMOVE_RANGE;
  remove_raw(info.folder_index, info.item_index, offset, n);
  mark_changed();
  return MM_OK;
}

// Refuses on flag value 2 alone, so a protected item can still be read. With a null destination
// only the tests run.
int mm_read_notr_bytes(const char* item, uint32_t offset, uint32_t n, void* destination) {
  MmItemInfo info;
  int code = lookup("@NOTR", item, &info);
  if (code != MM_OK) return code;
  if (info.flags & 2) return MM_LOCKED;
  if (n > info.size) return MM_NOTR_COUNT;
  if (offset >= info.size) return MM_NOTR_OFFSET;
  if (uint64_t{offset} + n > info.size) return MM_NOTR_RANGE;
  if (destination) std::memcpy(destination, mm_area() + info.data + offset, n);
  return MM_OK;
}

int mm_copy_item(const char* src_folder, const char* src_item, const char* dst_folder, const char* dst_item) {
  MmName unused;
  if (mm_pad_name(src_folder, &unused) || mm_pad_name(src_item, &unused) || mm_pad_name(dst_folder, &unused) ||
      mm_pad_name(dst_item, &unused))
    return MM_EMPTY_NAME;
  MmItemInfo src;
  int code = lookup(src_folder, src_item, &src);
  if (code != MM_OK) return code;
  // Bit 0 does not count here: a protected item can be copied, though mm_move_item refuses it.
  if (src.flags & 6) return MM_LOCKED;
  // The target is made first; creating it can move the source's data, so
  // both are looked up again before the bytes are copied.
  code = mm_write_item(dst_folder, dst_item, src.type, src.size, nullptr);
  if (code != MM_OK) return code;
  MmItemInfo dst;
  if (lookup(src_folder, src_item, &src) != MM_OK) return MM_INCONSISTENT;
  if (lookup(dst_folder, dst_item, &dst) != MM_OK) return MM_INCONSISTENT;
  std::memmove(mm_area() + dst.data, mm_area() + src.data, src.size);
  return MM_OK;
}

int mm_move_item(const char* src_folder, const char* src_item, const char* dst_folder, const char* dst_item) {
  MmItemInfo src;
  int code = lookup(src_folder, src_item, &src);
  if (code != MM_OK) return code;
  if (int refused = refuse_protected(src.flags)) return refused;
  uint32_t target_folder = 0;
  code = mm_find_folder(dst_folder, &target_folder);
  if (code != MM_OK) return code;
  // Source and copy exist side by side until the delete, so room for a whole new item is needed
  // although the move gives the source's room back.
  if (!mm_new_item_fits(src.size)) return MM_NO_ROOM_MOVE;
  MmName a, b;
  // Moving an item onto itself would copy it and then delete it.
  if (target_folder == src.folder_index && mm_pad_name(src_item, &a) == MM_OK &&
      mm_pad_name(dst_item, &b) == MM_OK && std::memcmp(a.b, b.b, 8) == 0)
    return MM_OK;
  // Copying before deleting keeps the source when the copy is refused.
  code = mm_copy_item(src_folder, src_item, dst_folder, dst_item);
  if (code != MM_OK) return code;
  return mm_delete_item(src_folder, src_item);
}

// Entries are sorted by name, so a new name can mean a new place in the table. The item therefore
// moves out to @APLWORK and back in under the new name. The first move frees the source's room,
// which leaves the second no less space than the first had.
int mm_rename_item(const char* folder, const char* item, const char* new_name) {
  MmName unused, padded_new;
  if (mm_pad_name(folder, &unused) || mm_pad_name(item, &unused) || mm_pad_name(new_name, &padded_new))
    return MM_EMPTY_NAME;
  MmItemInfo info;
  int code = lookup(folder, item, &info);
  if (code != MM_OK) return code;
  if (int refused = refuse_protected(info.flags)) return refused;
  // The present name is found as well, so renaming an item to itself gives MM_NAME_EXISTS.
  if (find_in_folder(info.folder_index, padded_new, nullptr) == MM_OK) return MM_NAME_EXISTS;
  code = mm_move_item(folder, item, "@APLWORK", kRenameName);
  if (code != MM_OK) return code;
  return mm_move_item("@APLWORK", kRenameName, folder, new_name);
}
