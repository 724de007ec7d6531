// Reads a memory file into main memory. Its header is checked before the
// rest is read; then the whole file is checked (every group and record
// against the file's length), so a damaged file changes nothing; then the
// groups are taken one by one, each whole or not at all: a group whose
// record fails is undone, and the groups before it stay.
#include <cstring>
#include <vector>

#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/storage/busy_hooks/storage_busy.h"
#include "firmware/storage/byteorder/byteorder.h"
#include "firmware/storage/dialog_hooks/storage_dialog_hooks.h"
#include "firmware/storage/graphcond/graph_services.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/memimport/group_undo.h"
#include "firmware/storage/memimport/import_colours.h"
#include "firmware/storage/memimport/memfile_layout.h"
#include "firmware/storage/memimport/memimport.h"
#include "firmware/storage/oldmodel/oldmodel.h"

namespace {
constexpr uint32_t kLetterRecordSize = 29 * kLetterValueSize;  // A..Z, theta, r, Ans

bool is(const char* a, const char* b) { return sfile_name_equal(a, b) == 0; }

// 0 and the bytes, a storage error, or the header's refusal. The header is
// read and checked first: its length must be the file's, and no file larger
// than the storage memory is read at all.
int read_checked_file(StoragePath path, std::vector<uint8_t>* out, MemFileHeader* header) {
  StorageHandle h = fls_open(path, 1);
  if (h < 0) return h;
  struct Closer {
    StorageHandle h;
    ~Closer() { fls_close(h); }
  } closer{h};
  int length = fls_file_size(h);
  if (length < 0) return -2;
  uint8_t head[kMemFileHeaderSize] = {};
  int head_length = length < static_cast<int>(kMemFileHeaderSize) ? length : static_cast<int>(kMemFileHeaderSize);
  int r = head_length ? fls_read(h, 0, head, head_length) : 0;
  if (r < 0) return r;
  if (r != head_length) return -2;
  if (int refused = memfile_check_header(head, static_cast<size_t>(length), header)) return refused;
  if (static_cast<uint32_t>(length) > kStorageCapacity) return kImportDamaged;
  out->resize(static_cast<size_t>(length));
  if (head_length) std::memcpy(out->data(), head, static_cast<size_t>(head_length));
  const int rest = length - head_length;
  r = rest ? fls_read(h, head_length, out->data() + head_length, rest) : 0;
  if (r < 0) return r;
  if (r != rest) return -2;
  return 0;
}

void take_letters(const MemRecord& rec) {
  static const uint8_t kTokens[29] = {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A,
                                      0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54,
                                      0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0xCE, 0xCD, 0xC0};
  // A short record sets only the letters it holds in full.
  uint32_t n = (rec.size < kLetterRecordSize ? rec.size : kLetterRecordSize) / kLetterValueSize;
  for (uint32_t i = 0; i < n; ++i) var_store_letter(kTokens[i], rec.data + i * kLetterValueSize);
}

void take_setup(const MemRecord& rec, char generation) {
  uint32_t n = rec.size < kSetupSize ? rec.size : kSetupSize;
  if (generation == 'u') {
    std::memcpy(g_setup_record, rec.data, n);
    return;
  }
  uint8_t imported[kSetupSize];
  std::memcpy(imported, g_setup_record, kSetupSize);  // bytes the record lacks stay
  std::memcpy(imported, rec.data, n);
  setup_import_selected(imported);
}

// Creates the item from its record: 0, -4 when it cannot be made, -44 when
// its data do not match its layout (the item is removed again).
int create_item(const MemRecord& rec, char generation) {
  uint8_t type = memfile_kind_type(rec.kind);
  if (rec.size == 0 || rec.size % 4 != 0) return kImportNoRoom;
  std::vector<uint8_t> bytes(rec.data, rec.data + rec.size);
  uint8_t kind = static_cast<uint8_t>(rec.kind);
  if (generation == '1') mem_item_fix(kind, rec.folder, rec.name, bytes.data(), rec.size);
  if (mm_write_item(rec.folder, rec.name, type, rec.size, bytes.data()) != MM_OK) return kImportNoRoom;
  if ((generation == '1' || generation == 'b') && !mem_item_upgrade(kind, rec.folder, rec.name)) {
    mm_delete_item(rec.folder, rec.name);
    return kImportNoRoom;
  }
  MmItemInfo info;
  if (mm_find_item(rec.folder, rec.name, &info) != MM_OK) return kImportNoRoom;
  ItemTypeId id = sfile_classify_item(rec.folder, rec.name, info.type);
  if (sfile_import_convert(ConvertSpan{mm_area() + info.data, info.size}, id) == kConvertStopped) {
    mm_delete_item(rec.folder, rec.name);
    return kImportDamaged;
  }
  return 0;
}

// An item already there goes only once the record is sure to fit in its
// place: a record main memory cannot hold leaves the old item as it was.
int replace_item(const MemRecord& rec, char generation) {
  MmItemInfo old;
  if (mm_find_item(rec.folder, rec.name, &old) == MM_OK) {
    if (rec.size == 0 || rec.size % 4 != 0 || !mm_new_item_fits(rec.size, old.size + kMmItemEntrySize))
      return kImportNoRoom;
    mm_delete_item(rec.folder, rec.name);
  }
  return create_item(rec, generation);
}

void remove_folder_with_items(const char* folder) {
  uint32_t index;
  if (mm_find_folder(folder, &index) != MM_OK) return;
  while (mm_folder_count(index) > 0) {
    char name[9] = {};
    std::memcpy(name, mm_area() + mm_folder_table(index), 8);
    if (mm_delete_item(folder, name) != MM_OK) return;
  }
  mm_delete_folder(folder);
}

struct Import {
  const uint8_t* bytes;
  MemFileHeader header;
  StoragePath path;
  int ask;
  int decision = kDecideWrite;
  uint32_t done = 0;
  ImportColours colours;
  GroupUndo undo;  // the state before the group being taken
};

// One record of a group: 0 to go on, or the result that ends the import.
int take_record(Import& im, MemRecord& rec) {
  if (is(rec.folder, "$GLOBAL")) {
    if (is(rec.name, "ALPHAMEM")) take_letters(rec);
    else if (is(rec.name, "SETUP")) take_setup(rec, im.header.generation);
    return 0;
  }
  if (sfile_import_skip_old_item(im.header.generation, rec.folder, rec.name)) return 0;
  const bool exists = mm_find_item(rec.folder, rec.name, nullptr) == MM_OK;
  if (im.decision == kDecidePerItem) {
    int answer = im.ask && exists ? sfile_import_ask_overwrite(rec.name) : kDecideReplace;
    if (answer == kDecideAbort) return kImportAborted;
    im.decision = answer;
    if (answer == kDecideSkip) return 0;
    return replace_item(rec, im.header.generation);
  }
  if (im.decision == kDecideSkip) return 0;
  uint32_t folder_index;
  if (mm_find_folder(rec.folder, &folder_index) != MM_OK && mm_create_folder(rec.folder, &folder_index) != MM_OK)
    return kImportNoRoom;
  if (import_colour_item(im.colours, rec)) return 0;
  if (is(rec.folder, "main"))
    if (int r = import_colour_prepare(&im.colours, rec.name)) return r;
  return replace_item(rec, im.header.generation);
}

int take_groups(Import& im) {
  size_t at = kMemFileHeaderSize;
  for (;;) {
    storage_progress_file(static_cast<int32_t>(im.done), static_cast<int32_t>(im.header.item_count), im.path);
    char group[17] = {};
    std::memcpy(group, im.bytes + at, 16);
    uint32_t records = memfile_be16(im.bytes + at + 18);
    at += kMemGroupHeaderSize;
    if (records == 0) continue;  // the check pass has bounded the walk
    MemRecord first = memfile_record_at(im.bytes, at);
    im.undo.keep();
    im.decision = sfile_import_group_decision(group, first.folder, first.name, im.ask);
    if (im.decision == kDecideAbort) return kImportAborted;
    for (uint32_t r = 0; r < records; ++r) {
      MemRecord rec = r == 0 ? first : memfile_record_at(im.bytes, at);
      at += kMemRecordHeaderSize + rec.size;
      if (int result = take_record(im, rec)) {
        if (result < 0) im.undo.undo();
        return result;
      }
      if (import_is_recursion_item(rec)) g_storage_graph.recursion_refresh();
      if (++im.done == im.header.item_count) return 0;
    }
  }
}
}  // namespace

int sfile_import_memory_file(StoragePath path, int ask, int* result_flag) {
  if (result_flag) *result_flag = 1;
  storage_show_busy_once();
  storage_arm_break();
  std::vector<uint8_t> bytes;
  MemFileHeader header;
  if (int r = read_checked_file(path, &bytes, &header)) return r;
  Import im{bytes.data(), header, path, ask, kDecideWrite, 0, {}, {}};
  if (int r = memfile_check_records(bytes.data(), bytes.size(), im.header.item_count)) return r;
  int result = take_groups(im);
  storage_progress_file(static_cast<int32_t>(im.header.item_count), static_cast<int32_t>(im.header.item_count), path);
  kglue_popup_close();
  // A declined last group is the answer, unless something else went wrong.
  if (im.decision == kDecideSkip && result == 0) result = kImportDeclined;
  if (result == 0) remove_folder_with_items("@D-LOG2");
  return result;
}
