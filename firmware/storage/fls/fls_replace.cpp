// Whole-file replacement in the storage memory and in picked host folders.
#include "firmware/storage/fls/fls_replace.h"

#include <cerrno>

#include "firmware/storage/fls/fls_internal.h"
#include "platform/file_io.h"

namespace {
// Replacements under way in this process; leftovers of a killed run are
// swept only when none is, so a sweep never takes a live temporary file.
int g_open = 0;

// A link whose target lies inside the root (the listings show it as its
// target) is saved through: `hp` and `entry` become the target's, so that
// the target is replaced in its own folder and the link stays. A link that
// leads out or nowhere is left as it is, to be replaced itself.
void follow_link_inside(StoragePath target, fls::HostPath& hp, PlatEntry& entry) {
  fls::HostPath through;
  if (fls::resolve(target, through, fls::kFollow, true) != 0) return;
  const std::string real = plat_real_path(through.host);
  PlatEntry e;
  if (real.empty() || !plat_lstat(real, e)) return;
  std::string rel;
  if (hp.device == FLS_DEVICE_FLASH) {
    const std::string root = plat_real_path(fls::storage_root());
    if (root.empty() || real.size() <= root.size() + 1) return;
    rel = real.substr(root.size() + 1);
  }
  hp.host = real;
  hp.rel = rel;
  entry = e;
}
}  // namespace

int fls_replace_open(StoragePath target, StorageReplace* r) {
  *r = StorageReplace{};
  fls_host_error = 0;
  if (fls::too_long(target)) return FLS_BAD_PATH;
  int device = fls_device_of_path(target);
  if (device != FLS_DEVICE_FLASH && device != FLS_DEVICE_HOST) return FLS_WRONG_DEVICE;
  if (device == FLS_DEVICE_FLASH && !fls_name_allowed(target)) return FLS_BAD_PATH;
  fls::HostPath hp;
  int res = fls::resolve(target, hp, fls::kLinkItself, true);
  if (res) return res;
  if (hp.is_root) return FLS_ACCESS_DENIED;
  PlatEntry old;
  if (plat_lstat(hp.host, old)) {
    if (old.is_link) follow_link_inside(target, hp, old);
    if (old.is_dir) return FLS_ACCESS_DENIED;
    if (device == FLS_DEVICE_FLASH && !old.is_link && !old.writable && fls_protect_read_only)
      return FLS_ACCESS_DENIED;
  }
  // The storage folder belongs to this simulator alone (its lock), so what
  // is left of a killed replacement there is swept before a new one.
  if (device == FLS_DEVICE_FLASH && g_open == 0) plat_replace_sweep(plat_folder_of(hp.host));
  if (plat_replace_begin(hp.host, r->host) != 0) {
    fls_host_error = errno;
    return fls_errno_to_error(errno);
  }
  r->handle = fls::make_handle(r->host.fd, device);
  if (r->handle < 0) {
    r->host.fd = -1;  // make_handle closed it
    plat_replace_abandon(r->host);
    return r->handle;
  }
  r->rel = hp.rel;
  r->device = device;
  ++g_open;
  return 0;
}

int fls_replace_commit(StorageReplace* r) {
  if (r->handle < 0) return FLS_BAD_HANDLE;
  r->handle = -1;
  --g_open;
  int res = 0;
  if (plat_replace_commit(r->host) != 0) {
    fls_host_error = errno;
    res = fls_errno_to_error(errno);
  }
  // Once renamed, the new file is the target, with normal attributes (a
  // folder that could not be synced afterwards is still reported).
  if (r->host.renamed && r->device == FLS_DEVICE_FLASH) fls::attr_forget(r->rel);
  return res;
}

void fls_replace_abandon(StorageReplace* r) {
  if (r->handle >= 0) --g_open;
  r->handle = -1;
  plat_replace_abandon(r->host);
}

int fls_replace_file(StoragePath target, const void* data, int32_t count) {
  StorageReplace r;
  int res = fls_replace_open(target, &r);
  if (res) return res;
  if (count > 0 && fls_write(r.handle, data, count) != count) {
    fls_replace_abandon(&r);
    return FLS_WRITE_FAILED;
  }
  return fls_replace_commit(&r);
}

int fls_save_error(int fallback) {
  switch (fls_host_error) {
    case 0:
      return fallback;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FLS_SAVE_FULL;
    case EACCES:
    case EPERM:
    case EROFS:
      return FLS_SAVE_PROTECTED;
    default:
      return FLS_SAVE_DEVICE;
  }
}

int fls_replace_commit_outcome(StorageReplace* r, int fallback) {
  if (fls_replace_commit(r) == 0) return 0;
  return r->host.renamed ? FLS_SAVE_NOT_SYNCED : fls_save_error(fallback);
}

int fls_replace_finish(StorageReplace* r, int failed, int fallback) {
  if (failed == 0) return fls_replace_commit_outcome(r, fallback);
  fls_replace_abandon(r);
  return fls_save_error(failed);
}
