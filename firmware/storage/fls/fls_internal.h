#pragma once
// Shared pieces of the storage layer: calculator paths turned into host
// paths under the storage root, errno mapping, the search table and the
// attribute table. Firmware thread only.
#include <map>
#include <string>
#include <vector>

#include "firmware/storage/fls/fls.h"

namespace fls {

// The table of hidden and archive bits, in the storage root; never listed.
constexpr char kAttributeTable[] = ".orvantis-attributes";

// Units before the end mark, counting no further than the limit; a null
// path counts as too long.
bool too_long(StoragePath p);
// Low bytes of the units before the end mark.
std::string narrow(StoragePath p);

// A translated path. `rel` is the path below the storage root with "/"
// separators ("" for the root itself); for device 3 it is empty.
struct HostPath {
  std::string host;
  std::string rel;
  int device = FLS_DEVICE_NONE;
  bool is_root = false;
};

enum ResolveFlags {
  kFollow = 0,
  kLinkItself = 1,   // the last component is acted on itself (delete, rename)
  kPattern = 2,      // the last component is a search pattern, returned in `last`
};

// Translates a path of device 1 (or of device 3 when `allow_host` is set):
// checks every component, finds existing names without regard to case and
// makes sure the result stays under the root. 0, -3 (unsafe or too long),
// -5 (device not allowed), -1 (no storage root).
int resolve(StoragePath p, HostPath& out, int flags = kFollow, bool allow_host = false, std::string* last = nullptr);

// The storage root on the host, without a trailing slash.
std::string storage_root();
// A host name of the storage memory as calculator bytes (ASCII as is,
// other characters through the charset map, '?' when there is none).
std::string host_to_calc(const std::string& host_name);
// The case-insensitive order of the host's listings.
bool name_before(const std::string& a, const std::string& b);
bool same_without_case(const std::string& a, const std::string& b);

// Opens a host file the way the storage memory does: a folder or a
// read-only file refuses writing with EACCES. -1 with errno set.
int open_host(const std::string& host, int mode);

// Attribute table (paths relative to the root).
using AttrTable = std::map<std::string, int>;
AttrTable attr_load();
int attr_bits(const AttrTable& table, const std::string& rel, bool is_dir);  // 0x02 hidden, 0x20 archive
int attr_bits(const std::string& rel, bool is_dir);
// The writers of the table: 0, or the save error of a table not written
// (FLS_SAVE_FULL, FLS_SAVE_PROTECTED, FLS_SAVE_DEVICE).
int attr_store(const std::string& rel, int bits);
int attr_forget(const std::string& rel);  // the path and everything under it
int attr_move(const std::string& from, const std::string& to);
int attr_note_write(const std::string& rel);

// A copy of one storage file through a temporary name in the target's
// folder; the old target survives any failure. `saved` (when given): see
// fls_copy_file_told.
int copy_one(StoragePath source, StoragePath target, int* saved);
// The "_chkFdr" shadow taken before a file under it is first written.
void shadow_copy(StoragePath path);
// Keeps a descriptor as a handle of a device, or closes it (-8).
StorageHandle make_handle(int fd, int device);
int handle_fd(StorageHandle h);
int handle_device(StorageHandle h);

}  // namespace fls
