// Where a selected Memory-manager entry is saved as a memory file: the base
// folder, the group's subfolder, a file name made from the entry, ".g3m".
#include <cstring>
#include <string>

#include "firmware/storage/fls/fls_names.h"
#include "firmware/storage/memgroups/group_names.h"
#include "firmware/storage/memgroups/memgroups.h"

namespace {
struct Pair {
  const char *group, *value;
};
constexpr Pair kSubfolders[] = {
    {"D-LOG4", "DLOG4"},       {"F-MEM", "F-MEM"},     {"G-MEM", "GMEM"},    {"LISTFILE", "LISTFILE"},
    {"MAT_VCT", "MAT_VCT"},    {"PROGRAM", "PROGRAM"}, {"S-SHEET", "SSHEET"}, {"V-WIN", "V-WIN"},
    {"STRING", "STRING"},      {"ALPHA MEM", ""},      {"RECURSION", ""},    {"SETUP", ""},
    {"CONICS", ""},            {"DYNA MEM", ""},       {"EQUATION", ""},     {"FINANCE", ""},
    {"STAT", ""},              {"SYSTEM", ""},         {"TABLE", ""},        {"Y=DATA", ""},
    {"@GEOM", "@GEOM"},        {"3DGRAPH", "@3DGRAPH"},
};
// Groups whose entries are a prefix and a tail: the file name is the new
// prefix and the tail.
constexpr struct {
  const char *group, *prefix, *file;
} kPrefixed[] = {
    {"F-MEM", "F-MEM ", "F-MEM"}, {"G-MEM", "G-MEM ", "GMEM"},     {"LISTFILE", "LISTFILE ", "FILE"},
    {"LISTFILE", "LIST ", "LIST"}, {"MAT_VCT", "MAT ", "MAT"},    {"MAT_VCT", "VCT ", "VCT"},
    {"V-WIN", "V-WIN ", "VMEM"},  {"STRING", "STRING ", "STRING"},
};
constexpr Pair kFixedNames[] = {
    {"ALPHA MEM", "ALPHAMEM"}, {"RECURSION", "RECUR"}, {"DYNA MEM", "DYNAMEM"}, {"SETUP", "SETUP"},
    {"CONICS", "CONICS"},      {"EQUATION", "EQUATION"}, {"FINANCE", "FINANCE"}, {"STAT", "STAT"},
    {"SYSTEM", "SYSTEM"},      {"TABLE", "TABLE"},       {"Y=DATA", "Y=DATA"},
};

// The group and entry names, 12 bytes each, kept with a terminator.
constexpr int kNameBytes = 13;

bool is(const char* a, const char* b) { return group_name_is(a, b); }

std::string subfolder(const char* g) {
  for (const Pair& p : kSubfolders)
    if (is(g, p.group)) return *p.value ? std::string(p.value) + "\\" : std::string();  // path
  return g[0] == '@' ? std::string(g) + "\\" : std::string();                           // path
}

std::string file_name(const char* g, const char* e) {
  for (const auto& p : kPrefixed) {
    if (is(g, p.group) && group_name_starts(e, p.prefix))
      return p.file + std::string(e + str_length(p.prefix));  // path: an item's name
  }
  for (const Pair& p : kFixedNames)
    if (is(g, p.group)) return p.value;
  if (is(g, "PROGRAM") || is(g, "S-SHEET") || is(g, "@GEOM") || is(g, "3DGRAPH")) {
    uint8_t out[kStoragePathLimit * 4] = {};
    if (static_cast<uint32_t>(str_length_n(e, kNameBytes)) < kStoragePathLimit) {
      fls_host_file_name(reinterpret_cast<const uint8_t*>(e), out);  // every result leaves a name
      return reinterpret_cast<const char*>(out);
    }
  }
  return e;
}
}  // namespace

int mm_entry_storage_path(StoragePath base, StorageUnit* out, const char* group, const char* entry) {
  if (!base || !out || !group || !entry) return 22;
  // An entry may be an item name in tokens (Xmin's second byte is 0): both
  // are taken in whole characters, never more than their 12 bytes.
  char g[kNameBytes] = {}, e[kNameBytes] = {};
  std::memcpy(g, group, static_cast<size_t>(str_length_n(group, kNameBytes - 1)));
  std::memcpy(e, entry, static_cast<size_t>(str_length_n(entry, kNameBytes - 1)));
  std::string path;
  int n = fls_wlen(base);
  for (int i = 0; i < n; ++i) path += static_cast<char>(base[i] & 0xFF);
  path += "\\" + subfolder(g) + file_name(g, e) + ".g3m";
  // A path that would reach the limit is not written.
  if (path.size() >= kStoragePathLimit) return 22;
  StorageUnit fill = 0;
  size_t i = 0;
  for (; i < path.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(path[i]);
    if (b == 0 || b == 0xFF) {
      fill = b == 0xFF ? 0xFFFF : 0;
      break;
    }
    out[i] = b;
  }
  for (; i < kStoragePathLimit; ++i) out[i] = fill;
  return 0;
}
