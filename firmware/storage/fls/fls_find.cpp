// Folder searches of the storage memory. The listing is taken when the
// search starts: "." and ".." first, then the entries in the order of the
// calculator's original host (by name, without regard to case), since a
// Linux folder has no stable order of its own.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/fls/fls_internal.h"
#include "platform/file_io.h"

namespace {
struct Found {
  std::string name;  // calculator bytes
  uint16_t type;
  uint32_t size;
};
struct Search {
  std::vector<Found> entries;
  size_t next = 0;
};

constexpr size_t kMaxSearches = 256;
std::map<int32_t, Search> g_searches;
int32_t g_next_search = 1;

// A link is listed as what it leads to, and only when that lies inside the
// storage root; a link that leads out (or nowhere) is not listed at all.
bool follow_inside(const std::string& host, const std::string& root, PlatEntry& e) {
  const std::string target = plat_real_path(host);
  if (root.empty() || target.size() <= root.size() || target.compare(0, root.size() + 1, root + "/") != 0) return false;
  PlatEntry t;
  if (!plat_lstat(target, t)) return false;
  e.is_dir = t.is_dir;
  e.size = t.size;
  e.writable = t.writable;
  return true;
}

void report(const Found& f, StorageFileInfo* info, StorageUnit* name, bool cut) {
  if (info) {
    info->type = f.type;
    info->file_size = info->data_size = f.size;
  }
  if (!name) return;
  std::string text = f.name;
  // The cut keeps every calculator character, one byte or two: a name
  // without its accented letters would name no file.
  if (cut && f.type != FLS_TYPE_DOT && f.type != FLS_TYPE_DOTDOT) {
    for (size_t i = 0; i < text.size();) {
      const auto c = static_cast<uint8_t>(text[i]);
      if (str_is_lead_byte(c) && i + 1 < text.size()) {
        i += 2;
        continue;
      }
      if (c < 32 || str_is_lead_byte(c)) {
        text.resize(i);
        break;
      }
      ++i;
    }
  }
  if (text.size() > kStoragePathLimit - 1) text.resize(kStoragePathLimit - 1);
  fls_narrow_to_wide(text.c_str(), name, static_cast<int>(kStoragePathLimit));
}

int start(StoragePath pattern, StorageFileInfo* info, StorageUnit* name, int32_t* search, bool cut) {
  if (search) *search = -1;
  if (fls::too_long(pattern)) return FLS_BAD_PATH;
  if (fls_device_of_path(pattern) != FLS_DEVICE_FLASH) return FLS_WRONG_DEVICE;
  fls::HostPath folder;
  std::string last;
  int r = fls::resolve(pattern, folder, fls::kPattern, false, &last);
  if (r) return r;
  if (last.empty()) return FLS_NOT_FOUND;
  std::vector<PlatEntry> list;
  if (!plat_list_dir(folder.host, list)) return fls_errno_to_error(errno == ENOTDIR ? ENOENT : errno);
  std::sort(list.begin(), list.end(), [](const PlatEntry& a, const PlatEntry& b) { return fls::name_before(a.name, b.name); });
  auto pat = fls_path_from_text(last);
  const fls::AttrTable attrs = fls::attr_load();
  Search s;
  for (const char* dot : {".", ".."}) {
    auto n = fls_path_from_text(dot);
    if (fls_wmatch(pat.data(), n.data()))
      s.entries.push_back({dot, static_cast<uint16_t>(dot[1] ? FLS_TYPE_DOTDOT : FLS_TYPE_DOT), 0});
  }
  const std::string root = plat_real_path(fls::storage_root());
  for (PlatEntry e : list) {
    if (folder.is_root && e.name == fls::kAttributeTable) continue;
    if (e.is_link && !follow_inside(folder.host + "/" + e.name, root, e)) continue;
    std::string calc = fls::host_to_calc(e.name);
    auto n = fls_path_from_text(calc);
    if (!fls_wmatch(pat.data(), n.data())) continue;
    uint16_t type = e.is_dir ? static_cast<uint16_t>(FLS_TYPE_FOLDER) : fls_classify_name(n.data(), 0, 1);
    int bits = fls::attr_bits(attrs, folder.rel.empty() ? e.name : folder.rel + "/" + e.name, e.is_dir);
    // A host name beginning with "." is hidden, as the attribute hides a file
    // on the calculator's original host ("._" companions among them).
    if ((bits & 0x02) || e.name[0] == '.') type |= FLS_FLAG_HIDDEN;
    if (!e.writable) type |= FLS_FLAG_READ_ONLY;
    if (bits & 0x20) type |= FLS_FLAG_ARCHIVE;
    s.entries.push_back({calc, type, static_cast<uint32_t>(e.is_dir ? 0 : e.size)});
  }
  if (s.entries.empty()) return FLS_NOT_FOUND;
  if (g_searches.size() >= kMaxSearches) return FLS_TOO_MANY_FILES;
  report(s.entries[0], info, name, cut);
  s.next = 1;
  int32_t id = g_next_search;
  g_next_search = g_next_search == INT32_MAX ? 1 : g_next_search + 1;
  g_searches[id] = std::move(s);
  if (search) *search = id;
  return 0;
}
}  // namespace

int fls_find_first(StoragePath pattern, StorageFileInfo* info, StorageUnit* name, int32_t* search) {
  return start(pattern, info, name, search, true);
}

int fls_host_find_first(StoragePath pattern, StorageFileInfo* info, StorageUnit* name, int32_t* search) {
  return start(pattern, info, name, search, false);
}

int fls_find_next(int32_t search, StorageFileInfo* info, StorageUnit* name, int cut) {
  auto it = g_searches.find(search);
  if (it == g_searches.end()) return FLS_BAD_HANDLE;
  Search& s = it->second;
  if (s.next >= s.entries.size()) return FLS_NO_MORE;
  report(s.entries[s.next++], info, name, cut != 0);
  return 0;
}

int fls_find_close(int32_t search) { return g_searches.erase(search) ? 0 : FLS_OTHER; }

int fls_used_space(StoragePath pattern, uint32_t* total) {
  if (!total) return FLS_INVALID;
  StorageFileInfo info{};
  std::vector<StorageUnit> name(kStoragePathLimit + 1, 0);
  int32_t search = -1;
  int r = fls_host_find_first(pattern, &info, name.data(), &search);
  if (r) return r;
  std::string folder = fls::narrow(pattern);
  folder = folder.substr(0, folder.rfind('\\'));
  do {
    uint16_t low = info.type & 0x0F;
    if (low == FLS_TYPE_DOT || low == FLS_TYPE_DOTDOT || low == FLS_TYPE_VOLUME) continue;
    if (low == FLS_TYPE_FOLDER) {
      *total += kStorageCluster;
      auto sub = fls_path_from_text(folder + "\\" + fls::narrow(name.data()) + "\\*.*");
      fls_used_space(sub.data(), total);
    } else {
      *total += (info.file_size + kStorageCluster - 1) / kStorageCluster * kStorageCluster;
    }
  } while (fls_find_next(search, &info, name.data(), 0) == 0);
  fls_find_close(search);
  return 0;
}

int fls_free_space(uint32_t* out) {
  uint32_t used = 0;
  auto root = fls_path_from_text("\\\\fls0\\*.*");
  fls_used_space(root.data(), &used);
  if (out) *out = used > kStorageCapacity ? 0 : kStorageCapacity - used;
  return 0;
}
