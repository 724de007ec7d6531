// The language-file reader: the entry parser over a byte source, its use on
// files of the storage memory, and the listing of "_chkFdr".
#include "firmware/screen/messages/msg_addin_file.h"

#include <cstring>
#include <string>
#include <vector>

#include "host/core/host_storage_paths.h"
#include "platform/file_io.h"

namespace {
// Fetches one numbered entry from a language file and finds such files by number.
// msg_find_addin_files turns a file number into a calculator path, and msg_read_addin_text opens
// that path, runs msg_addin_parse_entry over storage_read and closes the file. The storage
// operations must be put into g_msg_storage before any read. The listing goes through the host
// folder instead and does not need them.
constexpr uint32_t kFirstField = 0x100A;
constexpr uint32_t kOffsetTable = 0x1010;
constexpr uint32_t kNoEntry = 0xFFFFFFFF;

// Exactly `count` bytes at `position`, or false.
bool read_exact(const MsgByteSource& s, uint32_t position, uint8_t* out, uint32_t count) {
  // A short read fails here, which suits the header fields; entry data is read without this helper
  // because it may be cut off by the end of the file.
  int64_t got = s.read(s.context, position, out, count);
  return got == static_cast<int64_t>(count);
}

uint32_t be16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 8 | p[1]; }
uint32_t be32(const uint8_t* p) { return be16(p) << 16 | be16(p + 2); }

uint8_t g_entry[kMsgAddinEntryBytes + 1];  // the 193rd byte stays 0

struct StorageFile {
  int32_t handle;
};

int64_t storage_read(void* context, uint32_t position, void* buffer, uint32_t count) {
  auto* f = static_cast<StorageFile*>(context);
  if (position > 0x7FFFFFFF) return 0;  // past any file of the storage memory
  return g_msg_storage.read(f->handle, static_cast<int32_t>(position), buffer, static_cast<int32_t>(count));
}

// Only ASCII capitals are lowered, so "A.G3L" matches, and so does a name that is just ".g3l".
bool is_g3l(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return ext == ".g3l";
}

const char kChkFdrPath[] = "\\\\fls0\\_chkFdr\\";
}  // namespace

MsgStorageOps g_msg_storage = {nullptr, nullptr, nullptr};

int msg_addin_parse_entry(const MsgByteSource& source, int32_t n, uint8_t* entry, uint16_t* code_page) {
  // Clearing first leaves zeros behind the data when the final read is short.
  std::memset(entry, 0, kMsgAddinEntryBytes);
  uint8_t b[4];
  if (!read_exact(source, kFirstField, b, 4)) return 0;
  int32_t first = static_cast<int32_t>(be16(b)), last = static_cast<int32_t>(be16(b + 2));
  // This also rejects every n when last is below first, so neither n - first nor last - first can
  // be negative below.
  if (n < first || n > last) return 0;
  if (!read_exact(source, kFirstField + 4, b, 2)) return 0;
  // Written before the offset is checked, so the code page may be set although the result is 0.
  if (code_page) *code_page = static_cast<uint16_t>(be16(b));
  if (!read_exact(source, kOffsetTable + 4u * static_cast<uint32_t>(n - first), b, 4)) return 0;
  uint32_t offset = be32(b);
  if (offset == kNoEntry) return 0;
  // With first 1, last 3 and offset 0x20 the data starts at 0x1014 + 8 + 0x20 = 0x103C. The sum is
  // 64-bit because a large offset would wrap in 32 bits.
  uint64_t start = kOffsetTable + 4u + 4ull * static_cast<uint32_t>(last - first) + offset;
  if (start > 0xFFFFFFFFull) return 1;  // lies past the end of any file: read short
  int64_t got = source.read(source.context, static_cast<uint32_t>(start), entry, kMsgAddinEntryBytes);
  // Zero bytes is not a failure: the entry counts as found and stays blank.
  if (got < 0) {
    std::memset(entry, 0, kMsgAddinEntryBytes);
    return 0;
  }
  return 1;
}

const char* msg_read_addin_text(const uint16_t* path, int32_t n, uint16_t* code_page) {
  std::memset(g_entry, 0, sizeof g_entry);
  if (!path || !g_msg_storage.open || !g_msg_storage.read || !g_msg_storage.close) return nullptr;
  StorageFile f{g_msg_storage.open(path)};
  if (f.handle < 0) return nullptr;
  MsgByteSource source{&f, storage_read};
  int found = msg_addin_parse_entry(source, n, g_entry, code_page);
  // Closed before the result is looked at, so a missing entry does not leave the handle open.
  g_msg_storage.close(f.handle);
  g_entry[kMsgAddinEntryBytes] = 0;
  return found ? reinterpret_cast<const char*>(g_entry) : nullptr;
}

int msg_find_addin_files(int mode, int wanted, uint16_t* path) {
  if (mode != 0 && mode != 1) return -1;
  std::vector<PlatEntry> entries;
  std::string root = host_storage_root();
  if (root.empty() || root[0] != '/') return -1;  // no Documents folder known yet
  std::string folder = root + "_chkFdr";
  if (!plat_list_dir(folder, entries)) return -1;
  const size_t prefix = sizeof kChkFdrPath - 1;
  int index = -1;
  for (const PlatEntry& e : entries) {
    if (e.is_dir || e.is_link || !is_g3l(e.name)) continue;
    // The prefix has 15 units, so a name may have at most 250 bytes, which leaves one unit for the
    // fill. Skipped files take no number, in either mode.
    if (prefix + e.name.size() >= kMsgAddinPathUnits) continue;  // no calculator path can name it
    ++index;
    if (mode == 1 && index == wanted) {
      uint16_t fill = 0;
      size_t at = 0;
      for (; at < prefix; ++at) path[at] = static_cast<uint8_t>(kChkFdrPath[at]);
      for (unsigned char c : e.name) {
        if (c == 0xFF) {
          fill = 0xFFFF;
          break;
        }
        path[at++] = c;
      }
      for (; at < kMsgAddinPathUnits; ++at) path[at] = fill;
      return index;
    }
  }
  return index;
}
