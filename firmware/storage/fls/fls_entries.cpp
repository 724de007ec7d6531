// Files and folders of the storage memory as names: create, delete, rename,
// information, room on the host disk, the reset's delete-all and the kind
// of a name.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "firmware/kernel/kern_screen_services.h"
#include "firmware/storage/dialog_hooks/storage_dialog_hooks.h"
#include "firmware/storage/fls/fls_internal.h"
#include "platform/file_io.h"
#include "platform/fs.h"

namespace {
const char* const kReserved[] = {"AUX",  "CON",  "NUL",  "PRN",  "COM1", "COM2", "COM3", "COM4",
                                 "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                 "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

// Converts both texts to storage units and leaves the comparison to fls_wmatch, the matcher that
// folder searches use too.
bool match(const char* pattern, const std::string& name) {
  auto p = fls_path_from_text(pattern);
  auto n = fls_path_from_text(name);
  return fls_wmatch(p.data(), n.data()) != 0;
}

// Removes a folder and everything in it; links are removed, never followed.
int remove_tree(const std::string& host) {
  // Contents go before the folder itself, since a folder must be empty to be removed. The first
  // failure ends the whole walk, and what was deleted up to then stays deleted.
  std::vector<PlatEntry> list;
  if (!plat_list_dir(host, list)) return fls_errno_to_error(errno);
  for (const auto& e : list) {
    std::string child = host + "/" + e.name;
    if (e.is_dir) {
      int r = remove_tree(child);
      if (r) return r;
    } else {
      // Read-only files are made writable first. Links are left out, as a mode change could land
      // on what they lead to.
      if (!e.is_link) plat_set_writable(child, true);
      if (plat_unlink(child) != 0) return fls_errno_to_error(errno);
    }
  }
  plat_set_writable(host, true);
  if (plat_rmdir(host) != 0) return fls_errno_to_error(errno);
  return 0;
}

// Writes in blocks of at most 4096 bytes and counts down by what was really written: 10000 bytes
// go out as 4096, 4096 and 1808 when no write falls short. A write of 0 bytes counts as a failure,
// or the loop would never end.
int write_zeros(int fd, int32_t size) {
  static const char zeros[4096] = {};
  int32_t left = size;
  while (left > 0) {
    uint32_t n = left > 4096 ? 4096u : static_cast<uint32_t>(left);
    int64_t w = plat_file_write(fd, zeros, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return -1;
    left -= static_cast<int32_t>(w);
  }
  return 0;
}
}  // namespace

// Looks only at the part after the last backslash, so folders further up are not tested. Each
// reserved name is refused alone and with an extension, such as "COM1" and "COM1.txt". A null path
// is allowed.
int fls_name_allowed(StoragePath path) {
  if (!path) return 1;
  const StorageUnit* slash = fls_wrfind(path, '\\');
  const StorageUnit* name = slash ? slash + 1 : path;
  for (const char* r : kReserved) {
    auto exact = fls_path_from_text(r);
    auto dotted = fls_path_from_text(std::string(r) + ".*");  // ascii: a reserved device name
    if (fls_wmatch_exact(exact.data(), name) || fls_wmatch_exact(dotted.data(), name)) return 0;
  }
  return 1;
}

// With path_mode set, the name is split from its folder and root is worked out here, overriding
// the argument; otherwise name is a bare name and the caller's root counts. "\\fls0\x.g3a" is an
// add-in, while "\\fls0\A\x.g3a" falls through to a plain file.
uint16_t fls_classify_name(StoragePath name, int path_mode, int root) {
  std::string text = fls::narrow(name);
  if (path_mode) {
    size_t bs = text.rfind('\\');
    std::string folder = bs == std::string::npos ? "" : text.substr(0, bs);
    root = folder == "\\\\fls0";
    if (bs != std::string::npos) text = text.substr(bs + 1);
  }
  if (root) {
    if (match("*.g3a", text)) return FLS_TYPE_ADDIN;
    if (match("*.g3l", text)) return FLS_TYPE_LANGUAGE;
    if (match("NOTRWORK.tmp", text)) return FLS_TYPE_WORK_FILE;
  }
  if (match(".", text)) return FLS_TYPE_DOT;
  if (match("..", text)) return FLS_TYPE_DOTDOT;
  if (match("*.g?m", text))
    return match("*.g1m", text) || match("*.g2m", text) || match("*.g3m", text) ? FLS_TYPE_MEMORY : FLS_TYPE_FILE;
  // The wider pattern settles the whole group: "x.g1r" and "x.g2r" are memory files, but "x.g3r"
  // ends here as a plain file.
  if (match("*.g?r", text)) return match("*.g1r", text) || match("*.g2r", text) ? FLS_TYPE_MEMORY : FLS_TYPE_FILE;
  if (match("*.g?e", text))
    return match("*.g1e", text) || match("*.g2e", text) || match("*.g3e", text) ? FLS_TYPE_DOCUMENT
                                                                               : FLS_TYPE_FILE;
  if (match("*.g3p", text)) return FLS_TYPE_PICTURE;
  if (match("*.g3b", text)) return FLS_TYPE_G3B;
  return FLS_TYPE_FILE;
}

// Makes a folder or a new file, and refuses a name that already exists. The size is optional and
// gives the count of zero bytes the file starts with.
int fls_create(StoragePath path, int mode, const int32_t* size) {
  if (fls::too_long(path)) return FLS_BAD_PATH;
  int device = fls_device_of_path(path);
  if (device != FLS_DEVICE_FLASH && device != FLS_DEVICE_HOST) return FLS_WRONG_DEVICE;
  if (device == FLS_DEVICE_FLASH && !fls_name_allowed(path)) return FLS_BAD_PATH;
  fls::HostPath hp;
  int r = fls::resolve(path, hp, fls::kLinkItself, true);
  if (r) return r;
  if (hp.is_root) return FLS_EXISTS;
  if (device == FLS_DEVICE_FLASH && mode == kStorageModeFolder) {
    if (plat_mkdir(hp.host) == 0) return 0;
    // This mapping is separate from fls_errno_to_error: what it does not list becomes FLS_OTHER,
    // whereas the host device's list further down ends in FLS_NOT_FOUND.
    switch (errno) {
      case EEXIST: return FLS_EXISTS;
      case ENOENT: return FLS_BAD_PATH;
      case EACCES: return FLS_ACCESS_DENIED;
      case EINVAL: return FLS_BAD_HANDLE;
      case EMFILE: return FLS_TOO_MANY_FILES;
      default: return FLS_OTHER;
    }
  }
  int fd = plat_file_create_new(hp.host);
  if (fd < 0) {
    // errno is kept at once, before another call can change it.
    int err = errno;
    if (device == FLS_DEVICE_HOST && mode == kStorageModeFolder) {
      switch (err) {
        case EEXIST: return FLS_EXISTS;
        case ENOENT: return FLS_BAD_PATH;
        case EACCES: return FLS_ACCESS_DENIED;
        case EINVAL: return FLS_BAD_HANDLE;
        case EMFILE: return FLS_TOO_MANY_FILES;
        default: return FLS_NOT_FOUND;
      }
    }
    return fls_errno_to_error(err);
  }
  // A size counts only on the flash device; a null, zero or negative one leaves the file empty.
  int32_t fill = device == FLS_DEVICE_FLASH && size && *size > 0 ? *size : 0;
  if (fill > 0 && write_zeros(fd, fill) != 0) {
    // A file that could not get its zeros is not left half made.
    plat_file_close(fd);
    plat_unlink(hp.host);
    return FLS_WRITE_FAILED;
  }
  if (plat_file_close(fd) != 0) return errno == EBADF ? FLS_BAD_HANDLE : FLS_OTHER;
  // Drops a table entry left by an earlier file of this name, so the new file has the default
  // archive bit. If the table cannot be saved, that error is returned although the file exists.
  return device == FLS_DEVICE_FLASH ? fls::attr_forget(hp.rel) : 0;
}

// Works on a link itself, not on its target. The host device deletes files only and has no entries
// in the attribute table.
int fls_delete(StoragePath path) {
  if (fls::too_long(path)) return FLS_BAD_PATH;
  int device = fls_device_of_path(path);
  if (device != FLS_DEVICE_FLASH && device != FLS_DEVICE_HOST) return FLS_WRONG_DEVICE;
  fls::HostPath hp;
  int r = fls::resolve(path, hp, fls::kLinkItself, true);
  if (r) return r;
  // The storage root itself is never removed.
  if (hp.is_root) return FLS_ACCESS_DENIED;
  PlatEntry e;
  if (!plat_lstat(hp.host, e)) return FLS_NOT_FOUND;
  if (device == FLS_DEVICE_HOST) {
    if (e.is_dir) return FLS_ACCESS_DENIED;
    return plat_unlink(hp.host) == 0 ? 0 : fls_errno_to_error(errno);
  }
  if (e.is_dir) {
    r = remove_tree(hp.host);
  } else {
    if (!e.is_link) {
      // With protection off, a read-only file is made writable and deleted; with it on, the file
      // is refused before anything changes.
      if (fls_protect_read_only == 0) plat_set_writable(hp.host, true);
      else if (!e.writable) return FLS_ACCESS_DENIED;
    }
    r = plat_unlink(hp.host) == 0 ? 0 : fls_errno_to_error(errno);
  }
  // Drops the entries of this name and of everything below it in one save. An error from the
  // removal takes precedence over one from the table.
  const int forgotten = fls::attr_forget(hp.rel);
  return r ? r : forgotten;
}

int fls_rename(StoragePath old_path, StoragePath new_path) {
  if (fls::too_long(old_path) || fls::too_long(new_path)) return FLS_BAD_PATH;
  if (fls_device_of_path(old_path) != FLS_DEVICE_FLASH || fls_device_of_path(new_path) != FLS_DEVICE_FLASH)
    return FLS_WRONG_DEVICE;
  // Only the new name is tested, so a file that already has a reserved name can still be renamed
  // to an allowed one.
  if (!fls_name_allowed(new_path)) return FLS_BAD_PATH;
  fls::HostPath from, to;
  int r = fls::resolve(old_path, from, fls::kLinkItself);
  if (r) return r;
  PlatEntry e;
  if (from.is_root || !plat_lstat(from.host, e)) return FLS_NO_SOURCE;
  r = fls::resolve(new_path, to, fls::kLinkItself);
  if (r) return r;
  // An existing target is refused here because a host rename could replace it silently.
  if (to.is_root || plat_lstat(to.host, e)) return FLS_EXISTS;
  if (plat_rename(from.host, to.host) != 0) return fls_errno_to_error(errno);
  // Moves the entries of the name and of everything below it: renaming A to B turns "A/x.g3m" into
  // "B/x.g3m". An error here comes after the rename has taken effect.
  return fls::attr_move(from.rel, to.rel);
}

// Info may be null, which makes the call a plain test that the path exists and, for a file, opens.
int fls_get_file_info(StoragePath path, StorageFileInfo* info) {
  fls::HostPath hp;
  if (fls::resolve(path, hp) != 0) return FLS_BAD_PATH;
  struct stat st;
  if (::stat(hp.host.c_str(), &st) != 0) return FLS_NOT_FOUND;
  // Starts from the caller's record, so fields not set below keep their values.
  StorageFileInfo out = info ? *info : StorageFileInfo{};
  if (S_ISDIR(st.st_mode)) {
    out.type = FLS_TYPE_FOLDER;
    out.file_size = out.data_size = kStorageCluster;
  } else {
    int fd = fls::open_host(hp.host, 1);
    if (fd < 0) return FLS_NOT_FOUND;
    int64_t len = plat_file_length(fd);
    plat_file_close(fd);
    out.type = fls_classify_name(path, 1, 0);
    out.file_size = out.data_size = static_cast<uint32_t>(len < 0 ? 0 : len);
  }
  out.id = 0x0FFE;
  out.property = 0;
  out.address = 0x270000;
  if (info) *info = out;
  return 0;
}

int fls_stat(StoragePath path, StorageFileInfo* info) {
  if (fls::too_long(path)) return FLS_BAD_PATH;
  if (fls_device_of_path(path) != FLS_DEVICE_FLASH) return FLS_WRONG_DEVICE;
  return fls_get_file_info(path, info);
}

int fls_check_disk_room(StoragePath path, uint32_t bytes) {
  if (fls::too_long(path)) return FLS_BAD_PATH;
  int device = fls_device_of_path(path);
  if (device != FLS_DEVICE_FLASH && device != FLS_DEVICE_HOST) return FLS_WRONG_DEVICE;
  fls::HostPath hp;
  int r = fls::resolve(path, hp, fls::kLinkItself, true);
  if (r) return r;
  std::string folder = hp.host;
  size_t slash = folder.rfind('/');
  // The name may not exist yet, so the room is asked for its parent folder: "/a/b" uses "/a", and
  // "/a" uses "/".
  if (!plat_is_dir(folder)) folder = slash == 0 || slash == std::string::npos ? std::string("/") : folder.substr(0, slash);
  int64_t free_bytes = plat_free_bytes(folder);
  if (free_bytes < 0) return FLS_OTHER;
  return free_bytes < static_cast<int64_t>(bytes) ? FLS_WRITE_FAILED : 0;
}

// Returns flag bits: 0x4000 is in every result, 0x2000 means the file opened with mode 1, 0x1000
// that mode 2 or the folder refused, and 0x8000 that nothing did. An existing file that passes all
// tests gives 0xE000, a new name in a usable folder 0xC000, and an existing file that refuses mode
// 2 0x7000.
int fls_temp_name(StoragePath path) {
  if (fls::too_long(path)) return 0;
  int device = fls_device_of_path(path);
  if (device != FLS_DEVICE_FLASH && device != FLS_DEVICE_HOST) return FLS_WRONG_DEVICE;
  fls::HostPath hp;
  int r = fls::resolve(path, hp, fls::kFollow, true);
  if (r) return r;
  int result = 0x4000;
  int fd = fls::open_host(hp.host, 1);
  if (fd >= 0) {
    plat_file_close(fd);
    result |= 0x2000;
    fd = fls::open_host(hp.host, 2);
    if (fd >= 0) plat_file_close(fd);
    else result |= 0x1000;
  }
  std::string folder = hp.is_root ? hp.host : hp.host.substr(0, hp.host.rfind('/'));
  if (!plat_folder_takes_files(folder.empty() ? "/" : folder)) result |= 0x1000;
  if (!(result & 0x1000)) result |= 0x8000;
  return result;
}

// Clears only the files directly in the storage root; folders and the attribute table stay. A file
// that cannot be deleted does not stop the loop or change the result.
int fls_delete_all_files() {
  std::string root = fls::storage_root();
  std::vector<PlatEntry> list;
  // An empty root must be refused, since the paths built below would then start at the host's "/".
  if (root.empty() || !plat_list_dir(root, list)) return FLS_NO_SOURCE;
  for (const auto& e : list) {
    if (e.is_dir || e.name == fls::kAttributeTable) continue;
    plat_unlink(root + "/" + e.name);
    fls::attr_forget(e.name);
  }
  return 0;
}

int fls_optimize(StoragePath path) {
  if (fls_device_of_path(path) != FLS_DEVICE_FLASH) return FLS_WRONG_DEVICE;
  // Nothing to reorganise: the popup only shows that it ran.
  storage_progress(0, nullptr, 1, 0, nullptr);
  storage_progress(1, nullptr, 1, 0, nullptr);
  kglue_popup_close();
  return 0;
}
