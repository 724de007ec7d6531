// Copies of files, patterns and folder trees inside the storage memory, and
// the shadow of "\\fls0\_chkFdr" taken before its files are first written.
#include <cerrno>
#include <cstring>

#include "firmware/storage/fls/fls_internal.h"
#include "firmware/storage/fls/fls_replace.h"
#include "platform/file_io.h"
#include "platform/fs.h"

namespace {
constexpr uint32_t kCopyBlock = 4096;

bool has_wildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

std::string last_component(const std::string& s) {
  size_t bs = s.rfind('\\');
  return bs == std::string::npos ? s : s.substr(bs + 1);
}

// Cuts at the last backslash: "\\fls0\A\*.g3m" gives "\\fls0\A", and a text without a backslash
// gives an empty folder.
std::string folder_of(const std::string& s) {
  size_t bs = s.rfind('\\');
  return bs == std::string::npos ? "" : s.substr(0, bs);
}

// The converted paths are kept in named locals because fls_copy_file gets bare pointers into them,
// so both must live until it returns.
int copy_text(const std::string& source, const std::string& target) {
  auto s = fls_path_from_text(source);
  auto t = fls_path_from_text(target);
  return fls_copy_file(s.data(), t.data());
}
}  // namespace

namespace fls {

// Checks both paths, opens the source, streams it into a replacement file and commits that at the
// end. When saved is given, it stays 0 for refusals made before the replacement is opened; those
// show only in the return value.
int copy_one(StoragePath source, StoragePath target, int* saved) {
  if (saved) *saved = 0;
  if (too_long(source) || too_long(target)) return FLS_BAD_PATH;
  if (fls_device_of_path(source) != FLS_DEVICE_FLASH || fls_device_of_path(target) != FLS_DEVICE_FLASH)
    return FLS_WRONG_DEVICE;
  if (!fls_name_allowed(target)) return FLS_BAD_PATH;
  HostPath from, to;
  int r = resolve(source, from);
  if (r) return r;
  r = resolve(target, to, kLinkItself);
  // With kLinkItself the checks below see a link at the target as a link, not as the file it leads
  // to.
  if (r) return r;
  if (to.is_root) return FLS_EXISTS;
  PlatEntry old;
  bool had_target = plat_lstat(to.host, old);
  // A folder is never overwritten, and a read-only file only while fls_protect_read_only is 0; a
  // link skips the writable test.
  if (had_target && (old.is_dir || (!old.is_link && !old.writable && fls_protect_read_only)))
    return FLS_ACCESS_DENIED;
  // Opened before the replacement, so a missing source ends the call with nothing to abandon.
  int in = plat_file_open(from.host, PLAT_READ);
  if (in < 0) return fls_errno_to_error(errno);
  // The copy replaces the target only when complete (fls_replace.h), so a
  // failed copy keeps the old target.
  StorageReplace out;
  r = fls_replace_open(target, &out);
  if (r) {
    plat_file_close(in);
    if (saved && fls_host_error) *saved = fls_save_error(4);
    return r;
  }
  char block[kCopyBlock];
  while (r == 0) {
    int64_t n = plat_file_read(in, block, kCopyBlock);
    if (n < 0) {
      if (errno == EINTR) continue;
      r = fls_errno_to_error(errno);
      break;
    }
    if (n == 0) break;
    // fls_write stores the whole block or returns a negative code, so no count needs checking
    // here; a negative code ends the loop through r.
    int w = fls_write(out.handle, block, static_cast<int32_t>(n));
    if (w < 0) r = w;
  }
  plat_file_close(in);
  if (r != 0) {
    fls_replace_abandon(&out);
    if (saved) *saved = fls_save_error(r == FLS_WRITE_FAILED ? FLS_SAVE_FULL : 4);
    return r;
  }
  r = fls_replace_commit(&out);
  // renamed tells that the new file already had the target's name when the commit failed, so that
  // case is reported apart from a plain failure.
  if (saved && r) *saved = out.host.renamed ? FLS_SAVE_NOT_SYNCED : fls_save_error(4);
  return r;
}

// The path must begin with the 14 characters of "\\fls0\_chkFdr", which fls_open checks before it
// calls; a shorter text would make substr throw. "\\fls0\_chkFdr\2Txt\a.txt" is shadowed as
// "\\fls0\_tmpFdr\2Txt\a.txt".
void shadow_copy(StoragePath path) {
  std::string text = narrow(path);
  std::string shadow = "\\\\fls0\\_tmpFdr" + text.substr(14);
  auto s = fls_path_from_text(shadow);
  // An existing shadow is kept: a second copy would replace the state from before the first write
  // with a later one.
  if (fls_stat(s.data(), nullptr) >= 0) return;
  static const char* const kShadowFolders[] = {
      "\\\\fls0\\_tmpFdr",          "\\\\fls0\\_tmpFdr\\1Pict",      "\\\\fls0\\_tmpFdr\\2Txt",
      "\\\\fls0\\_tmpFdr\\3CSV",     "\\\\fls0\\_tmpFdr\\4Memory",    "\\\\fls0\\_tmpFdr\\5Others",
      "\\\\fls0\\_tmpFdr\\ATypePict", "\\\\fls0\\_tmpFdr\\BTypePict"};
  // The parent comes first in the list, since the folders below need it. Results are ignored,
  // because after the first shadow the folders already exist.
  for (const char* folder : kShadowFolders) {
    auto f = fls_path_from_text(folder);
    fls_create(f.data(), kStorageModeFolder, nullptr);
    fls_set_attributes(f.data(), 0x02);
  }
  fls_copy_tree(path, s.data());
}

}  // namespace fls

int fls_copy_file(StoragePath source, StoragePath target) { return fls::copy_one(source, target, nullptr); }

int fls_copy_file_told(StoragePath source, StoragePath target, int* saved) {
  return fls::copy_one(source, target, saved);
}

// Without a wildcard, a dot anywhere in the target text makes it a file name; otherwise it is
// taken as a folder and the source's last component is added, so "\\fls0\A\x.g3m" to "\\fls0\B"
// writes "\\fls0\B\x.g3m". With a wildcard the target is a folder and only matching files are
// copied.
int fls_copy_files(StoragePath source, StoragePath target) {
  if (fls::too_long(source) || fls::too_long(target)) return FLS_BAD_PATH;
  std::string src = fls::narrow(source), dst = fls::narrow(target);
  if (!has_wildcard(src)) {
    if (dst.find('.') != std::string::npos) return fls_copy_file(source, target);
    return copy_text(src, dst + "\\" + last_component(src));
  }
  StorageFileInfo info{};
  std::vector<StorageUnit> name(kStoragePathLimit + 1, 0);
  int32_t search = -1;
  int r = fls_host_find_first(source, &info, name.data(), &search);
  if (r) return r;
  std::string folder = folder_of(src);
  do {
    uint16_t low = info.type & 0x0F;
    // In a do-while loop, continue still runs the fls_find_next condition, so skipped entries move
    // the search on.
    if (low == FLS_TYPE_FOLDER || low == FLS_TYPE_DOT || low == FLS_TYPE_DOTDOT) continue;
    std::string entry = fls::narrow(name.data());
    copy_text(folder + "\\" + entry, dst + "\\" + entry);  // a file that fails is skipped
  } while (fls_find_next(search, &info, name.data(), 1) == 0);
  return fls_find_close(search);
}

int fls_copy_folder(StoragePath source, StoragePath target) {
  if (fls::too_long(source) || fls::too_long(target)) return FLS_BAD_PATH;
  int r = fls_create(target, kStorageModeFolder, nullptr);
  // An existing target folder is accepted, so the copy merges into it.
  if (r != 0 && r != FLS_EXISTS) return r;
  auto pattern = fls_path_from_text(fls::narrow(source) + "\\*.*");
  return fls_copy_files(pattern.data(), target);
}

// Gives the subfolder listed after the one named by after; a null or empty after gives the first.
// Each call runs a new search and closes it, so a deep recursion holds no searches open. If after
// is no longer listed, the result is FLS_NO_MORE.
int fls_next_subfolder(StoragePath folder, StoragePath after, StorageUnit* found) {
  if (fls::too_long(folder) || !found) return FLS_BAD_PATH;
  std::string prev = after ? fls::narrow(after) : "";
  auto pattern = fls_path_from_text(fls::narrow(folder) + "\\*.*");
  StorageFileInfo info{};
  std::vector<StorageUnit> name(kStoragePathLimit + 1, 0);
  int32_t search = -1;
  int r = fls_host_find_first(pattern.data(), &info, name.data(), &search);
  if (r) return r;
  bool passed = prev.empty();
  int result = FLS_NO_MORE;
  do {
    if ((info.type & 0x0F) != FLS_TYPE_FOLDER) continue;
    std::string entry = fls::narrow(name.data());
    if (passed) {
      fls_wcopy(name.data(), found);
      result = 0;
      break;
    }
    if (entry == prev) passed = true;
  } while (fls_find_next(search, &info, name.data(), 0) == 0);
  fls_find_close(search);
  return result;
}

namespace {
// Depth first: the folder's files, then each subfolder in listing order.
int copy_tree_folder(const std::string& source, const std::string& target) {
  auto s = fls_path_from_text(source);
  auto t = fls_path_from_text(target);
  int r = fls_copy_folder(s.data(), t.data());
  if (r) return r;
  // A single zero unit is the empty name, which makes fls_next_subfolder start with the first
  // subfolder.
  std::vector<StorageUnit> child(kStoragePathLimit + 1, 0), after(1, 0);
  while (fls_next_subfolder(s.data(), after.data(), child.data()) == 0) {
    std::string name = fls::narrow(child.data());
    r = copy_tree_folder(source + "\\" + name, target + "\\" + name);
    if (r) return r;
    after = fls_path_from_text(name);
  }
  return 0;
}
}  // namespace

// Only a source that names a folder is copied with its subfolders; a pattern or a single file goes
// to fls_copy_files, which skips folders.
int fls_copy_tree(StoragePath source, StoragePath target) {
  if (fls::too_long(source) || fls::too_long(target)) return FLS_BAD_PATH;
  std::string src = fls::narrow(source), dst = fls::narrow(target);
  if (has_wildcard(dst)) return FLS_BAD_PATH;
  if (has_wildcard(src)) return fls_copy_files(source, target);
  StorageFileInfo info{};
  int r = fls_get_file_info(source, &info);
  if (r) return r;
  if ((info.type & 0x0F) != FLS_TYPE_FOLDER) return fls_copy_files(source, target);
  return copy_tree_folder(src, dst);
}
