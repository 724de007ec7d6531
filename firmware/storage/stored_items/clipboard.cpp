#include "firmware/storage/stored_items/clipboard.h"

#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/appfolders/appfolders.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"

char g_paste_buffer[kPasteBufferSize];

namespace {
constexpr char kClipFolder[] = "@REV2";
constexpr char kClipName[] = "CLIP";
constexpr uint8_t kClipType = 205;
constexpr uint8_t kClipKind = 10;
constexpr uint8_t kCarriageReturn = 0x0D;
// "No room", as the variable layer reports a full main memory.
constexpr int kClipNoRoom = 48;

uint32_t g_clip_store_count = 0;

// The clipboard item made current: its area offset and size. False (and the
// mapped code in *code) when it is missing.
bool find_clip(MmItemInfo* info, int* code = nullptr) {
  int c = mm_find_item(kClipFolder, kClipName, info);
  if (c == MM_OK && info->type != kClipType) c = MM_NO_ITEM;
  if (c != MM_OK || info->size < 1) {
    if (code) *code = var_error_code(c == MM_OK ? MM_NO_ITEM : c);
    return false;
  }
  var_current_set(kClipFolder, kClipName, kClipKind);
  return true;
}

// Length of the text after the kind byte, never past the item's end, in
// whole characters. The item keeps no length: Xmin's or If's second byte 0
// is no end, but after any other lead byte the 0 is the end, and that lead
// byte (half a character) is left out.
uint32_t clip_text_length(const MmItemInfo& info) {
  const auto* p = mm_area() + info.data + 1;
  const uint32_t size = info.size > 1 ? info.size - 1 : 0;
  uint32_t n = 0;
  while (n < size && p[n]) {
    const bool lead = str_is_lead_byte(p[n]);
    if (lead && (size - n <= 2 || (p[n + 1] == 0 && !str_is_zero_second_lead(p[n])))) break;
    n += lead ? 2 : 1;
  }
  return n;
}

// Copies the clipboard text into the paste buffer: at most 255 bytes, cut
// before a character that would not fit whole.
void copy_to_paste_buffer(const MmItemInfo& info) {
  const char* text = reinterpret_cast<const char*>(mm_area() + info.data + 1);
  const int k = str_fit_length(text, static_cast<int>(clip_text_length(info)), kPasteBufferSize - 1);
  std::memcpy(g_paste_buffer, text, k);
  g_paste_buffer[k] = 0;
}
}  // namespace

int var_clip_kind(uint32_t* stored_length) {
  MmItemInfo info;
  if (!find_clip(&info)) return -1;
  if (stored_length) *stored_length = clip_text_length(info);
  return mm_area()[info.data];
}

int var_clip_fill_paste_buffer() {
  MmItemInfo info;
  if (!find_clip(&info)) return -1;
  copy_to_paste_buffer(info);
  return mm_area()[info.data];
}

uint32_t var_clip_store_count() { return g_clip_store_count; }

int var_clip_store(const char* text, uint32_t n, uint8_t kind) {
  // Whole characters only: a lead byte at the end would take the item's 0
  // as its second byte (a lone 0x7F would come back as Xmin).
  n = static_cast<uint32_t>(str_fit_length(text, static_cast<int>(n), static_cast<int>(n)));
  uint32_t size = (n + 2 + 3) & ~3u;
  MmItemInfo info;
  bool exists = mm_find_item(kClipFolder, kClipName, &info) == MM_OK && info.type == kClipType;
  int64_t room = exists ? static_cast<int64_t>(size) - info.size : static_cast<int64_t>(size) + 20;
  if (!var_rev2_room_ok(room > 0 ? static_cast<uint32_t>(room) : 0)) return kClipNoRoom;
  // Decided before the old copy goes, its room counted as free: a copy too
  // large for main memory leaves the one the user may still have to paste
  // (lines cut to be moved).
  if (!mm_new_item_fits(size, exists ? info.size + kMmItemEntrySize : 0)) return var_error_code(MM_NO_ROOM_NEW);
  const bool deleted = exists && mm_delete_item(kClipFolder, kClipName) == MM_OK;
  int code = var_create_item(kClipKind, kClipName, n + 2, nullptr);
  // A store counts once it has changed the item: a refused one is none.
  if (code == VAR_OK || deleted) ++g_clip_store_count;
  if (code != VAR_OK) return code;
  const uint8_t end = 0;
  var_write_item_bytes(kClipKind, kClipName, &end, n + 1, 1);
  var_write_item_bytes(kClipKind, kClipName, &kind, 0, 1);
  if (n) var_write_item_bytes(kClipKind, kClipName, text, 1, n);
  return VAR_OK;
}

int var_clip_append(const char* text) {
  MmItemInfo info;
  int code = 0;
  if (!find_clip(&info, &code)) return code;
  uint32_t len = clip_text_length(info);
  uint32_t add = static_cast<uint32_t>(str_length(text));
  if (1 + len + 1 + add + 1 > info.size) return kClipNoRoom;
  const uint8_t cr = kCarriageReturn;
  code = mm_overwrite_bytes(kClipFolder, kClipName, 1 + len, 1, &cr);
  if (code != MM_OK) return var_error_code(code);
  ++g_clip_store_count;
  return var_error_code(mm_overwrite_bytes(kClipFolder, kClipName, 2 + len, add + 1, text));
}

int var_clip_overwrite(const char* text) {
  MmItemInfo info;
  int code = 0;
  if (!find_clip(&info, &code)) return code;
  uint32_t n = static_cast<uint32_t>(str_length(text));
  if (1 + n + 1 > info.size) return kClipNoRoom;
  code = mm_overwrite_bytes(kClipFolder, kClipName, 1, n + 1, text);
  if (code == MM_OK) ++g_clip_store_count;
  return var_error_code(code);
}

int32_t var_clip_raw_text(uint8_t* out, uint32_t capacity) {
  MmItemInfo info;
  if (!find_clip(&info)) return -1;
  const uint8_t* text = mm_area() + info.data + 1;
  const uint32_t n = clip_text_length(info);
  if (out) std::memcpy(out, text, n < capacity ? n : capacity);
  return static_cast<int32_t>(n);
}
