// The unpack of modes 0x4000 (a document file), 0x1000 (the current strip's
// data in "NOTR1") and 0x800 ("EDIT_PAC"). A block is read whole into the
// work buffer and checked before anything changes: lengths, folder records
// and item tables must lie inside it, and the folders it names must be
// empty. Only then are the state records and the folders restored.
#include <cstring>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/kernel/sysstate/state_table.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/noterra/pack/unpack_folders.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/storage/docconvert/docconvert.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/notrpack/pack_block.h"

namespace {

// A strip's (or a missing document's) first start: SETUP to its defaults,
// the letter variables and Ans cleared.
void first_start() {
  setup_reset();
  var_clear_all_letters();
}

// The block [0, total) at the start of the work buffer, checked: 0 or `bad`.
uint32_t check_block(const PackBlock& b, uint32_t bad) {
  if (!pack_block_state_fits(b)) return bad;
  uint32_t folders = b.total - kPackHeaderSize - b.state_length;
  if (folders >= kMmTopBlockSize - kPackSlack) return bad;
  const uint8_t* at = pack_work_buffer() + kPackHeaderSize + b.state_length;
  return unpack_folders_sound(at, folders, b.folders) ? 0 : bad;
}

// Restores the state records and the folders of the checked block.
uint32_t restore_block(uint32_t mode, const PackBlock& b, uint32_t full_setup) {
  const uint8_t* buffer = pack_work_buffer();
  sfile_state_restore(mode, buffer + kPackHeaderSize, b.state_length, full_setup);
  uint32_t folders = b.total - kPackHeaderSize - b.state_length;
  return unpack_folders_restore(buffer + kPackHeaderSize + b.state_length, folders, b.folders);
}

uint32_t unpack_memory(uint32_t mode) {
  const char* item = mode == kPackModeStrip ? "NOTR1" : "EDIT_PAC";
  MmItemInfo info;
  if (mm_find_item("@NOTR", item, &info) != MM_OK) return 23;
  uint32_t base = 0;
  if (mode == kPackModeStrip) {
    int32_t strip = notr_find_app_strip_data();
    if (strip < 0) return 23;
    uint8_t word[4];
    if (mm_read_notr_bytes(item, static_cast<uint32_t>(strip), 4, word) != MM_OK) return 23;
    if (std::memcmp(word, "\0\0\0\0", 4) == 0) {
      first_start();
      uint32_t started = kStripStarted;
      return mm_overwrite_bytes("@NOTR", item, static_cast<uint32_t>(strip), 4, &started) == MM_OK ? 0 : 23;
    }
    base = static_cast<uint32_t>(strip) + 4;
  }
  uint8_t* buffer = pack_work_buffer();
  if (!buffer || uint64_t{base} + kPackHeaderSize > info.size) return 23;
  PackBlock b = pack_block_read(mm_area() + info.data + base);
  if (b.total > info.size - base || b.total >= kMmTopBlockSize - kPackSlack) return 23;
  std::memcpy(buffer, mm_area() + info.data + base, b.total);
  if (uint32_t bad = check_block(b, 23)) return bad;
  if (!unpack_folders_empty(buffer + kPackHeaderSize + b.state_length, b.total - kPackHeaderSize - b.state_length,
                            b.folders))
    return 23;

  uint32_t full_setup = 1;
  if (mode == kPackModeStrip) {
    uint8_t* own = notr_strip_address(g_notr_state.cur_strip);
    if (own && own[11] == 0) {
      full_setup = 0;
      own[11] = 1;
    }
    if (mm_remove_bytes("@NOTR", item, base, b.total) != MM_OK) return 23;
    notr_shift_after_app_strip(-static_cast<int32_t>(b.total));
  } else if (mm_delete_item("@NOTR", item) != MM_OK) {
    return 23;
  }
  uint32_t result = restore_block(mode, b, full_setup);
  if (!result && !full_setup) unpack_old_model_windows();
  return result;
}

// Reads n bytes at `at`: 0, or 43 for a short file, else 23 (43 also for a
// bad handle on the first read).
uint32_t read_file(StorageHandle h, uint32_t at, void* out, uint32_t n, bool first) {
  int r = fls_read(h, static_cast<int32_t>(at), out, static_cast<int32_t>(n));
  if (r == static_cast<int>(n)) return 0;
  if (r >= 0 || (first && r == FLS_BAD_HANDLE)) return 43;
  return 23;
}

uint32_t unpack_file(StoragePath source) {
  StorageHandle h = -1;
  int length = fls_open_and_length(source, &h);
  if (length == FLS_NOT_FOUND) {
    first_start();
    g_setup_record[SETUP_INPUT_MODE] = 0;
    return 0;
  }
  if (length < 0) return 23;
  struct Closer {
    StorageHandle h;
    ~Closer() { fls_close(h); }
  } closer{h};
  uint8_t header[kDocumentHeaderSize], pack[kPackHeaderSize];
  if (uint32_t bad = read_file(h, 0, header, sizeof header, true)) return bad;
  if (uint32_t bad = read_file(h, kDocumentHeaderSize, pack, sizeof pack, false)) return bad;
  sfile_convert_image_header({pack, kPackHeaderSize});
  if (uint32_t bad = sfile_notr_header_check(header, pack, static_cast<uint32_t>(length))) return bad;
  PackBlock b = pack_block_read(pack);
  // T counts the file header; the block behind it is 32 bytes shorter.
  if (b.total > static_cast<uint32_t>(length) || b.total < kDocumentHeaderSize) return 43;
  b.total -= kDocumentHeaderSize;
  uint8_t* buffer = pack_work_buffer();
  if (!buffer) return 23;
  if (!pack_block_state_fits(b) || b.total >= kMmTopBlockSize - kPackSlack) return 43;
  StorageUnit digit = pack_extension_digit(source);
  if (!digit) return 23;
  std::memcpy(buffer, pack, kPackHeaderSize);
  if (uint32_t bad = read_file(h, kDocumentHeaderSize + kPackHeaderSize, buffer + kPackHeaderSize,
                               b.total - kPackHeaderSize, false))
    return bad;
  uint32_t front = kPackHeaderSize + b.state_length, folders = b.total - front;
  if (sfile_image_convert({buffer + front, folders}, {buffer, kPackHeaderSize}, 0) != kConvertComplete) return 43;
  if (uint32_t bad = check_block(b, 43)) return bad;
  if (!unpack_folders_empty(buffer + front, folders, b.folders)) return 23;
  if (mm_free_space() < kPackSlack || mm_free_space() - kPackSlack <= folders - kFolderRecordSize * b.folders) return 4;
  return restore_block(kPackModeFile, b, digit < '3' ? 0 : 1);
}
}  // namespace

uint32_t sfile_unpack(StoragePath source, uint32_t mode, uint32_t) {
  uint32_t result = 23;
  if (mode == kPackModeFile)
    result = unpack_file(source);
  else if (mode == kPackModeStrip || mode == kPackModeEditor)
    result = unpack_memory(mode);
  var_mat_siml_backup(0);
  return result;
}
