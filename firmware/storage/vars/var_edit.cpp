// Reading, writing, inserting into and removing from items: the current item
// and named items. Text items (kinds 1 and 4) keep spare room after their
// zero-terminated text; all other items grow and shrink in steps of 4 bytes
// with the rounding moved to the item's end, where it is zero.
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/var_internal.h"
#include "firmware/storage/vars/vars.h"

namespace {
// Reads and changes the bytes of items that already exist, either the one recorded in
// g_var_current or one given by folder or kind and name. The public functions settle folder, name
// and kind, and write_bytes, insert_bytes and remove_bytes do the work on main memory. Each of
// these finds the item, refuses protected or locked ones, checks the range and looks the item up
// again after a size change before using its position. Letter variables lie in g_letter_vars with
// a fixed 24 bytes, so reading and writing the current item branch on them first, and inserting
// and removing refuse them. Edits that name their item make it current when they succeed.
const char* current_name() { return reinterpret_cast<const char*>(g_var_current.name); }
bool current_is_letter() { return g_var_current.kind == kVarKindLetter; }
bool is_text_kind(uint8_t kind) { return kind == kVarKindProgram || kind == kVarKindText; }

// Bit 0 is tested first, so flags 3 answers the protected code and not the locked one. Callers
// treat any non-zero answer as a refusal, which needs VAR_OK to be 0.
int refuse_protected(uint8_t flags) {
  if (flags & 1) return var_error_code(MM_PROTECTED);
  if (flags & 6) return var_error_code(MM_LOCKED);
  return VAR_OK;
}

// 10-byte header, text, terminator: the used length (the whole item when
// the text has no terminator inside it). A two-byte character's second byte
// (Xmin is 0x7F 0x00) ends nothing.
uint32_t text_used_length(const MmItemInfo& info) {
  // Without this, the subtraction below would wrap for an item shorter than the header.
  if (info.size <= 10) return info.size;
  const char* text = reinterpret_cast<const char*>(mm_area() + info.data + 10);
  const uint32_t room = info.size - 10;
  const auto n = static_cast<uint32_t>(str_length_n(text, static_cast<int>(room)));
  // The test n < room comes first, so text[n] is never read past the item. For "AB" and its 0 in
  // an item of 16 bytes, room is 6, n is 2 and the used length is 13.
  return n < room && text[n] == 0 ? 10 + n + 1 : info.size;
}

// Writes n bytes from offset and grows the item when they run past its end. The answer tells the
// cases apart: VAR_OK when bytes remain behind the write, VAR_WRITTEN_TO_END when it stops exactly
// at the end, VAR_GREW when the item was enlarged. An offset equal to the size is refused, so a
// write has to start inside the item.
int write_bytes(const char* folder, const char* name, const void* source, uint32_t offset, uint32_t n) {
  MmItemInfo info;
  int code = mm_find_item(folder, name, &info);
  if (code != MM_OK) return var_error_code(code);
  if (int refused = refuse_protected(info.flags)) return refused;
  if (offset >= info.size) return var_error_code(MM_OVERWRITE_OFFSET);
  uint32_t room = info.size - offset;
  if (n <= room) {
    code = mm_overwrite_bytes(folder, name, offset, n, source);
    if (code != MM_OK) return var_error_code(code);
    return n == room ? VAR_WRITTEN_TO_END : VAR_OK;
  }
  // With size 16, offset 12 and n 10, room is 4, extra is 6 and grow is 8: four bytes go into the
  // old item, the item becomes 24 bytes, and the other six are copied to byte 16. The 64-bit type
  // keeps the rounding from wrapping.
  uint64_t extra = uint64_t{n} - room;
  uint64_t grow = (extra + 3) & ~uint64_t{3};
  // Tested before the first write, so that a lack of room is answered with the item still
  // unchanged.
  if (grow > mm_free_space()) return VAR_NO_ROOM;
  code = mm_overwrite_bytes(folder, name, offset, room, source);
  if (code == MM_OK) code = mm_insert_bytes(folder, name, info.size, static_cast<uint32_t>(grow), nullptr);
  if (code != MM_OK) return var_error_code(code);
  if (source) {
    mm_find_item(folder, name, &info);
    std::memcpy(mm_area() + info.data + info.size - grow, static_cast<const uint8_t*>(source) + room, extra);
  }
  return VAR_GREW;
}

// Opens a gap of n bytes at offset. A text item first tries to take the gap from its spare room,
// which leaves its size alone; otherwise the item grows by n rounded up to a multiple of 4.
int insert_bytes(const char* folder, const char* name, uint32_t offset, uint32_t n, const void* source, bool text) {
  MmItemInfo info;
  int code = mm_find_item(folder, name, &info);
  if (code != MM_OK) return var_error_code(code);
  if (int refused = refuse_protected(info.flags)) return refused;
  uint8_t* a = mm_area();
  if (text) {
    uint32_t used = text_used_length(info);
    // The used length includes the terminator, so the move below carries it along. With size 32,
    // used 20, offset 15 and n 8, the spare 12 bytes suffice: bytes 15 to 19 move to 23 and the
    // used length becomes 28.
    if (info.size - used >= n && offset <= used) {
      std::memmove(a + info.data + offset + n, a + info.data + offset, used - offset);
      if (source)
        std::memcpy(a + info.data + offset, source, n);
      else
        std::memset(a + info.data + offset, 0, n);
      mm_mark_changed();
      return VAR_OK;
    }
  }
  // Must come before the rounding: n = 0xFFFFFFFE would wrap there and give a growth of 0.
  if (n > kMmSize) return var_error_code(MM_NO_ROOM_GROW);
  uint32_t grow = (n + 3) & ~3u;
  code = mm_insert_bytes(folder, name, offset, grow, nullptr);
  if (code != MM_OK) return var_error_code(code);
  mm_find_item(folder, name, &info);
  uint8_t* data = a + info.data;
  if (source) std::memcpy(data + offset, source, n);
  // The gap is up to 3 bytes too wide, so the tail is pulled back and the surplus zeroed at the
  // end. Inserting 5 bytes at offset 4 of a 12-byte item grows it to 20: the tail moves from 12 to
  // 9 and bytes 17 to 19 become 0.
  if (grow != n) {
    std::memmove(data + offset + n, data + offset + grow, info.size - offset - grow);
    std::memset(data + info.size - (grow - n), 0, grow - n);
  }
  return VAR_OK;
}

// Takes out n bytes at offset in two stages: the part divisible by 4 shrinks the item, and the
// remaining 1 to 3 bytes are closed by shifting the tail and zeroing the end. The kind decides
// what happens to an emptied item and to spare room.
int remove_bytes(const char* folder, const char* name, uint8_t kind, uint32_t n, uint32_t offset) {
  MmItemInfo info;
  int code = mm_find_item(folder, name, &info);
  if (code != MM_OK) return var_error_code(code);
  if (int refused = refuse_protected(info.flags)) return refused;
  if (offset > info.size) return var_error_code(MM_REMOVE_OFFSET);
  // Added in 64 bits, so a huge n cannot wrap round and pass as a valid range.
  if (uint64_t{offset} + n > info.size) return var_error_code(MM_REMOVE_RANGE);
  bool whole = offset == 0 && n == info.size;
  uint32_t whole_steps = n & ~3u;
  if (whole_steps) {
    code = mm_remove_bytes(folder, name, offset, whole_steps);
    if (code != MM_OK) return var_error_code(code);
  }
  if (whole) {
    // A text item removed as a whole is simply gone; any other item is
    // replaced by four zero bytes of the same name and type.
    if (!is_text_kind(kind)) {
      // The type byte in info was read before the removal, so it can still be used to create the
      // item anew.
      code = mm_write_item(folder, name, info.type, 4, nullptr);
      if (code != MM_OK) return var_error_code(code);
    }
    return VAR_OK;
  }
  // Removing 6 bytes at offset 2 from a 16-byte item first shrinks it to 12. Then rest is 2: eight
  // bytes move from 4 to 2, and bytes 10 and 11 become 0.
  uint32_t rest = n % 4;
  if (rest) {
    mm_find_item(folder, name, &info);
    uint8_t* data = mm_area() + info.data;
    std::memmove(data + offset, data + offset + rest, info.size - offset - rest);
    std::memset(data + info.size - rest, 0, rest);
    mm_mark_changed();
  }
  if (is_text_kind(kind)) {
    mm_find_item(folder, name, &info);
    uint32_t spare = info.size - text_used_length(info);
    // Only whole steps of 4 go back: size 40 with 21 bytes used leaves 19 spare, of which 16 are
    // returned.
    uint32_t give_back = spare & ~3u;
    if (give_back) mm_remove_bytes(folder, name, info.size - give_back, give_back);
  }
  return VAR_OK;
}
}  // namespace

// The position k counts from 1, and k = 0 means the whole item, with n ignored; the destination
// must then hold the full size. A null destination only checks that the read would succeed.
int var_read_current(uint32_t k, uint32_t n, void* destination) {
  if (current_is_letter()) {
    int slot = var_letter_slot(g_var_current.name[0]);
    if (slot < 0) return VAR_NO_ITEM;
    if (k == 0) {
      if (destination) std::memcpy(destination, g_letter_vars[slot], 24);
      return VAR_OK;
    }
    // For a letter, k = 21 with n = 4 ends exactly at byte 24 and passes; k = 22 is refused.
    if (uint64_t{k} + n - 1 > 24) return VAR_READ_PAST_END;
    if (destination) std::memcpy(destination, g_letter_vars[slot] + k - 1, n);
    return VAR_OK;
  }
  MmItemInfo info;
  int code = mm_find_item(g_var_current.folder, current_name(), &info);
  if (code != MM_OK) return var_error_code(code);
  if (k == 0) {
    if (destination) std::memcpy(destination, mm_area() + info.data, info.size);
    return VAR_OK;
  }
  if (uint64_t{k} + n - 1 > info.size) return VAR_READ_PAST_END;
  if (destination) std::memcpy(destination, mm_area() + info.data + k - 1, n);
  return VAR_OK;
}

int var_current_info(uint8_t* kind, uint32_t* size) {
  if (current_is_letter()) {
    if (kind) *kind = kVarKindLetter;
    if (size) *size = 24;
    return VAR_OK;
  }
  MmItemInfo info;
  int code = mm_find_item(g_var_current.folder, current_name(), &info);
  if (code != MM_OK) return var_error_code(code);
  // Taken from the stored type byte, so it can differ from the kind under which the item was
  // selected.
  if (kind) *kind = var_kind_of_type(info.type);
  if (size) *size = info.size;
  return VAR_OK;
}

int var_current_data(uint32_t* size, uint32_t* data) {
  MmItemInfo info;
  int code = mm_find_item(g_var_current.folder, current_name(), &info);
  if (code != MM_OK) return var_error_code(code);
  if (size) *size = info.size;
  if (data) *data = var_ram_handle(info.data);
  return VAR_OK;
}

// Here offset counts from 0, unlike the position in var_read_current. A letter cannot grow, so a
// write past its 24 bytes is refused whole; a null source zeroes the range.
int var_write_current(uint32_t n, const void* source, uint32_t offset) {
  if (current_is_letter()) {
    int slot = var_letter_slot(g_var_current.name[0]);
    if (slot < 0) return VAR_NO_ITEM;
    if (uint64_t{offset} + n > 24) return VAR_LETTER_PAST_END;
    if (source)
      std::memcpy(g_letter_vars[slot] + offset, source, n);
    else
      std::memset(g_letter_vars[slot] + offset, 0, n);
    return VAR_OK;
  }
  return write_bytes(g_var_current.folder, current_name(), source, offset, n);
}

int var_write_item_bytes(uint8_t kind, const char* name, const void* source, uint32_t offset, uint32_t n) {
  const char* folder = var_kind_folder(kind);
  int code = write_bytes(folder, name, source, offset, n);
  // VAR_GREW is the highest success code this test accepts, so error codes must be numbered above
  // it. A refused write leaves the current item as it was.
  if (code <= VAR_GREW) var_current_set(folder, name, kind);
  return code;
}

int var_write_named_bytes(const char* folder, const char* name, const void* source, uint32_t offset, uint32_t n) {
  int code = write_bytes(folder, name, source, offset, n);
  if (code <= VAR_GREW) var_current_set(folder, name, kVarKindNamed);
  return code;
}

int var_insert_into_current(uint32_t offset, uint32_t n, const void* source) {
  if (current_is_letter()) return VAR_INSERT_LETTER;
  // Whether spare room may be used follows from the kind in the current-item record, not from the
  // item's type byte.
  return insert_bytes(g_var_current.folder, current_name(), offset, n, source, is_text_kind(g_var_current.kind));
}

// The offset counts from the item's first byte, so the 10-byte header is included in it.
int var_insert_text_system(const char* name, uint32_t offset, uint32_t n, const void* source) {
  int code = insert_bytes("system", name, offset, n, source, true);
  if (code == VAR_OK) var_current_set("system", name, kVarKindProgram);
  return code;
}

int var_insert_named_bytes(const char* folder, const char* name, uint32_t offset, uint32_t n, const void* source) {
  int code = insert_bytes(folder, name, offset, n, source, false);
  if (code == VAR_OK) var_current_set(folder, name, kVarKindNamed);
  return code;
}

int var_remove_from_current(uint32_t n, uint32_t offset) {
  if (current_is_letter()) return VAR_REMOVE_LETTER;
  return remove_bytes(g_var_current.folder, current_name(), g_var_current.kind, n, offset);
}

// The kind picks the folder and also the text handling in remove_bytes.
int var_remove_item_bytes(uint8_t kind, const char* name, uint32_t n, uint32_t offset) {
  if (kind == kVarKindLetter) return VAR_REMOVE_LETTER;
  const char* folder = var_kind_folder(kind);
  int code = remove_bytes(folder, name, kind, n, offset);
  if (code == VAR_OK) var_current_set(folder, name, kind);
  return code;
}
