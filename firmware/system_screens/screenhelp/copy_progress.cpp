// Copying a storage file with a progress bar, and opening a file with its
// length. The target is made exclusively; an existing target is replaced
// only after the user agreed, and then only once the new file is complete.
#include <cstring>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/dialogs/progress/progress.h"
#include "firmware/storage/fls/fls_replace.h"
#include "firmware/storage/sfile/sfile_header.h"
#include "firmware/system_screens/screenhelp/screenhelp.h"
#include "firmware/system_screens/screenhelp/screenhelp_internal.h"
#include "firmware/tokens/token_text.h"

namespace {
constexpr int32_t kPiece = 1024;
constexpr int kCreateMode = 1, kWriteMode = 2;
// Path whose replacement the user agreed to; a zero first unit means that no permission is
// pending.
StorageUnit g_replace_target[kStoragePathLimit];

// Where the bytes go: a new file, or the replacement of an existing one.
struct Target {
  StorageHandle handle = -1;
  StorageReplace replace;
  bool replacing = false;
};

int open_target(StoragePath path, int32_t length, Target& t) {
  int code = fls_create(path, kCreateMode, &length);
  // The order of the two tests matters: taking the permission clears it, so it is asked for only
  // once the create has reported an existing target.
  if (code == FLS_EXISTS && fls_take_replace_permission(path)) {
    t.replacing = true;
    code = fls_replace_open(path, &t.replace);
    if (code == 0) t.handle = t.replace.handle;
    return code;
  }
  if (code < 0) return code;
  t.handle = fls_open(path, kWriteMode);
  return t.handle < 0 ? t.handle : 0;
}

// Repeats because a write may accept fewer bytes than asked. A write of 0 bytes ends as an error,
// since the loop would otherwise never finish.
int write_all(StorageHandle handle, const uint8_t* bytes, int32_t n, int device) {
  while (n > 0) {
    if (device == FLS_DEVICE_CARD) return FLS_WRONG_DEVICE;
    int w = fls_write(handle, bytes, n);
    if (w < 0) return w;
    if (w == 0) return FLS_WRITE_FAILED;
    bytes += w, n -= w;
  }
  return 0;
}
}  // namespace

// A target ending in a backslash is a folder and gets the source's file name: source
// "\\fls0\B\X.TXT" with target "\\fls0\A\" gives "\\fls0\A\X.TXT". The cleared buffer keeps a 0 at
// the end even when the name is cut.
void fls_target_path(StoragePath source, StoragePath target, StorageUnit* out) {
  std::memset(out, 0, kStoragePathLimit * sizeof(StorageUnit));
  fls_wcopy_n(target, out, kStoragePathLimit - 1);
  int n = fls_wlen(out);
  if (n == 0 || out[n - 1] != '\\') return;
  const StorageUnit* slash = fls_wrfind(source, '\\');
  const StorageUnit* name = slash ? slash + 1 : source;
  for (int i = 0; name[i] && name[i] != 0xFFFF && n < static_cast<int>(kStoragePathLimit) - 1; ++i) out[n++] = name[i];
}

void fls_allow_replace(StoragePath path) { fls_wcopy_n(path, g_replace_target, kStoragePathLimit - 1); }
int fls_replace_allowed_pending() { return g_replace_target[0] != 0; }
// Clears the permission even when the path differs, so an old agreement cannot reach another file.
int fls_take_replace_permission(StoragePath path) {
  bool same = g_replace_target[0] && fls_wequal(g_replace_target, path);
  std::memset(g_replace_target, 0, sizeof g_replace_target);
  return same ? 1 : 0;
}

int fls_copy_with_progress(StoragePath source, StoragePath target) {
  StorageUnit path[kStoragePathLimit];
  fls_target_path(source, target, path);
  StorageHandle in = -1;
  int length = fls_open_and_length(source, &in);
  if (length < 0) {
    // The copy ends before open_target could use the permission, so it is dropped here.
    fls_take_replace_permission(path);
    return length;
  }
  if (int code = sfile_check_open_file(in, static_cast<uint32_t>(length))) {
    fls_close(in);
    fls_take_replace_permission(path);
    return code;
  }
  // The bar's total is about a tenth more than the length, so it starts partly filled: 1000 bytes
  // give 1100 and a first position of 100. Below 10 bytes the tenth is 0, hence the extra 1.
  int32_t total = length + length / 10 + (length < 10 ? 1 : 0);
  char name[kTokenTextSize] = {};
  path_display_name(source, name, sizeof name);
  popup_progress(0, name, total, 0, nullptr);

  Target t;
  int code = open_target(path, length, t);
  if (code < 0) {
    popup_close();
    fls_close(in);
    return code;
  }
  int device = fls_device_of_path(path);
  uint8_t piece[kPiece];
  for (int32_t done = 0; code == 0 && done < length;) {
    popup_progress(total - (length - done), nullptr, total, 0, nullptr);
    int32_t n = length - done < kPiece ? length - done : kPiece;
    int r = fls_read(in, -1, piece, n);
    if (r < 0) code = r;
    else if (r == 0) code = FLS_HEADER_SIZE;  // the source ended early
    else code = write_all(t.handle, piece, r, device), done += r;
  }
  popup_close();
  if (t.replacing) {
    if (code == 0) code = fls_replace_commit(&t.replace);
    else fls_replace_abandon(&t.replace);
  } else {
    // Only a newly created target is closed and, after a failure, deleted here; a replacement is
    // finished through commit or abandon instead.
    fls_close(t.handle);
    if (code != 0) fls_delete(path);
  }
  fls_close(in);
  return code;
}
