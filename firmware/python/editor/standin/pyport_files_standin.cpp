// Stand-in of the script file layer (see the header): the storage memory and
// the main-memory folder "@PYTHON", without the handle table.
#include "firmware/python/editor/standin/pyport_files_standin.h"

#include <cstring>

#include "firmware/storage/vars/vars.h"
#include "host/core/host_settings.h"

// Routes every script file call to one of two stores, chosen by asking pyport_exam_mode() anew in
// nearly every call: storage memory through the fls calls, or items of a main-memory folder. A
// main-memory handle is kPyportMainMemoryHandle plus an index into g_records, where the record
// keeps the item's name and the text position. Reads and writes find the item again by name each
// time, because var_read_current and var_write_current take no name and work on the item found
// last. Callers must open before they read, write or ask for a length, and close to free the
// record.
#define PYPORT_STANDIN __attribute__((weak))

char g_pyport_current_folder[267] PYPORT_STANDIN = {};

namespace {
constexpr char kFolder[] = "@PYTHON";
constexpr int kRecords = 40;
// One open main-memory script. The position counts text bytes only, so the item's 4-byte length
// head is added at each access. The name buffer fits the longest result of pyport_lower_name, 12
// characters and the terminator.
struct Record {
  char name[13];
  int32_t position;  // -1 free
};
Record g_records[kRecords] = {};
bool g_records_ready = false;

// Static records start with position 0, which would count as open, so they are marked free once
// before the first use.
void ready() {
  if (g_records_ready) return;
  for (auto& r : g_records) r.position = -1;
  g_records_ready = true;
}

// Turns a handle into its open record: 0x200003 gives record 3. The sign is tested first because a
// negative result such as -1 also has the handle bit set. An index past the table or a closed
// record gives null.
Record* record_of(int handle) {
  ready();
  if (handle < 0 || !(handle & kPyportMainMemoryHandle)) return nullptr;
  int i = handle & 0xFFFF;
  if (i >= kRecords || g_records[i].position < 0) return nullptr;
  return &g_records[i];
}

uint32_t be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// The item's text length, or -1 when it is missing.
int64_t item_length(const char* name) {
  uint32_t size = 0;
  // The find must come before the read, which works on the item just found. An item under 4 bytes
  // cannot hold the length head.
  if (var_find_named(kFolder, name, &size) != 0 || size < 4) return -1;
  uint8_t head[4];
  if (var_read_current(0, 4, head) != 0) return -1;
  return be32(head);
}
}  // namespace

int PYPORT_STANDIN pyport_exam_mode() { return host_exam_state.load() == 1 ? 1 : 0; }

void PYPORT_STANDIN pyport_lower_name(const char* name, char* out) {
  size_t n = std::strlen(name);
  if (n >= 13) {
    out[0] = 0;
    return;
  }
  // Runs up to and including n so that the terminator is copied too.
  for (size_t i = 0; i <= n; ++i) out[i] = (name[i] >= 'A' && name[i] <= 'Z') ? char(name[i] + 32) : name[i];
}

int PYPORT_STANDIN pyport_storage_path(const char* name, StorageUnit* path) {
  static const char kRoot[] = "\\\\fls0\\";
  std::string full = kRoot;
  const char* rest = name;
  // A leading root is dropped in either case, so it does not appear twice. With folder "A", both
  // "b.py" and "\\FLS0\b.py" give "\\fls0\A\b.py".
  if (std::strlen(name) >= 7 && strncasecmp(name, kRoot, 7) == 0) rest += 7;
  std::string folder = g_pyport_current_folder;
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  full += folder + rest;
  // Leaves at most 265 units and the terminator.
  if (full.size() >= 266) return 0;
  for (size_t i = 0; i < full.size(); ++i) path[i] = static_cast<uint8_t>(full[i]);
  path[full.size()] = 0;
  return 1;
}

int PYPORT_STANDIN pyport_open(int mode, const char* name) {
  if (pyport_exam_mode()) {
    ready();
    // With at most 8 characters the lower-cased name fits, so pyport_lower_name does not return it
    // empty.
    if (std::strlen(name) > 8) return -1;
    char lower[13];
    pyport_lower_name(name, lower);
    uint32_t size = 0;
    if (var_find_named(kFolder, lower, &size) != 0) return -1;
    for (int i = 0; i < kRecords; ++i) {
      // Takes the lowest free record; with all of them open the result is -12.
      if (g_records[i].position >= 0) continue;
      g_records[i].position = 0;
      std::strcpy(g_records[i].name, lower);
      return static_cast<int>(kPyportMainMemoryHandle) + i;
    }
    return -12;
  }
  StorageUnit path[kStoragePathLimit + 1];
  if (!pyport_storage_path(name, path)) return -3;
  int h = fls_open(path, mode);
  // Bit 0 is set in modes 1 and 3, the ones that can read; a write-only handle is returned without
  // looking for a byte order mark.
  if (h < 0 || !(mode & 1)) return h;
  uint8_t bom[3];
  // With a UTF-8 byte order mark the handle is kept as it stands, past the 3 bytes, so reading
  // begins at the text. Otherwise the file is closed and opened again to return to its first byte.
  if (fls_read(h, -1, bom, 3) == 3 && bom[0] == 0xEF && bom[1] == 0xBB && bom[2] == 0xBF) return h;
  fls_close(h);
  return fls_open(path, mode);
}

int PYPORT_STANDIN pyport_close(int handle) {
  // Goes by the handle and not by the mode, so a main-memory handle still frees its record after
  // Examination Mode has ended.
  if (handle >= 0 && (handle & kPyportMainMemoryHandle)) {
    Record* r = record_of(handle);
    if (!r) return -1;
    r->position = -1;
    return 0;
  }
  return fls_close(handle);
}

int PYPORT_STANDIN pyport_read(int handle, void* buffer, int count) {
  if (!pyport_exam_mode()) {
    int r = fls_read(handle, -1, buffer, count);
    return r;
  }
  if (count == 0) return 0;
  Record* r = record_of(handle);
  if (!r) return -1;
  int64_t length = item_length(r->name);
  if (length < 0) return -1;
  // At the end of the text the buffer gets a terminator and the count is 0, so the buffer needs at
  // least one byte.
  if (r->position >= length) {
    static_cast<char*>(buffer)[0] = 0;
    return 0;
  }
  // Clips to what is left: length 10, position 8 and count 16 read 2 bytes.
  int n = static_cast<int>(std::min<int64_t>(count, length - r->position));
  if (var_read_current(4 + r->position, n, buffer) != 0) return -1;
  r->position += n;
  return n;
}

// In Examination Mode the result is the text position after the write, not the number of bytes
// written. Results of var_write_current up to 2 count as success.
int PYPORT_STANDIN pyport_write(int handle, const void* buffer, int count) {
  if (!pyport_exam_mode()) return fls_write(handle, buffer, count);
  if (count == 0) return 0;
  Record* r = record_of(handle);
  if (!r) return -1;
  int64_t length = item_length(r->name);
  if (length < 0) return -1;
  const uint32_t p = static_cast<uint32_t>(r->position);
  const uint32_t end = p + static_cast<uint32_t>(count);
  if (var_write_current(count, buffer, 4 + p) > 2) return -1;
  // Pads to a multiple of 4: an end of 10 takes 2 zero bytes.
  if (end % 4) {
    static const uint8_t kZeros[4] = {};
    if (var_write_current(4 - end % 4, kZeros, 4 + end) > 2) return -1;
  }
  r->position = static_cast<int32_t>(end);
  // The stored length grows with the write but does not shrink: length 20 and end 12 keep 20.
  uint32_t stored = std::max<uint32_t>(static_cast<uint32_t>(length), end);
  uint8_t head[4] = {uint8_t(stored >> 24), uint8_t(stored >> 16), uint8_t(stored >> 8), uint8_t(stored)};
  if (var_write_current(4, head, 0) > 2) return -1;
  return static_cast<int>(end);
}

int PYPORT_STANDIN pyport_length(int handle) {
  if (pyport_exam_mode()) {
    Record* r = record_of(handle);
    if (!r) return -1;
    int64_t length = item_length(r->name);
    return length < 0 ? -1 : static_cast<int>(length);
  }
  int n = fls_file_size(handle);
  return n < 0 ? -2 : n;
}

int PYPORT_STANDIN pyport_create(const char* name) {
  if (pyport_exam_mode()) {
    char lower[13];
    pyport_lower_name(name, lower);
    // Four zero bytes are a length head of 0, an empty script.
    static const uint8_t kEmpty[4] = {};
    return var_create_in_folder(kFolder, lower, 4, kEmpty) > 2 ? -13 : 0;
  }
  StorageUnit path[kStoragePathLimit + 1];
  if (!pyport_storage_path(name, path)) return -3;
  return fls_create(path, 1, nullptr);
}

int PYPORT_STANDIN pyport_delete_script(const char* name) {
  if (pyport_exam_mode()) {
    ready();
    char lower[13];
    pyport_lower_name(name, lower);
    // A script that is still open is refused with -8, since its record finds the item by name.
    for (const auto& r : g_records)
      if (r.position >= 0 && std::strcmp(r.name, lower) == 0) return -8;
    return var_delete_named(kFolder, lower) != 0 ? -1 : 0;
  }
  StorageUnit path[kStoragePathLimit + 1];
  if (!pyport_storage_path(name, path)) return -3;
  return fls_delete(path);
}

uint32_t PYPORT_STANDIN pyport_free_space() {
  if (pyport_exam_mode()) {
    uint32_t total = 0, used = 0, free_bytes = 0;
    var_memory_usage(&total, &used, &free_bytes);
    return free_bytes;
  }
  uint32_t free_bytes = 0;
  // A failed query reports no room at all, so callers need no error case.
  return fls_free_space(&free_bytes) < 0 ? 0 : free_bytes;
}
