// The deletion walk of the Add-In and Initialize All resets: the shadow
// folders are copied back into "_chkFdr" first, then the storage root's
// entries are deleted by kind with read-only protection off. AC/ON stops
// the walk; what is not reached stays.
#include <cstring>
#include <string>

#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/system_screens/sysapp/sysapp.h"
#include "host/core/key_queue.h"

namespace {
constexpr const char* kRoot = "\\\\fls0";
constexpr const char* kShadow[] = {"", "\\1Pict", "\\2Txt", "\\3CSV", "\\4Memory", "\\5Others", "\\ATypePict",
                                   "\\BTypePict"};

void copy_shadow_folders() {
  for (const char* sub : kShadow) {
    const std::string tail = sub;  // path
    const auto source = fls_path_from_text(std::string(kRoot) + "\\_tmpFdr" + tail);
    const auto target = fls_path_from_text(std::string(kRoot) + "\\_chkFdr" + tail);
    StorageFileInfo info{};
    if (fls_get_file_info(target.data(), &info) != 0) continue;
    if (fls_device_of_path(source.data()) != FLS_DEVICE_FLASH || fls_device_of_path(target.data()) != FLS_DEVICE_FLASH)
      continue;
    fls_copy_tree(source.data(), target.data());
  }
}

bool dot_or_label(uint16_t type) {
  const uint16_t t = type & 0x0F;
  return t == FLS_TYPE_DOT || t == FLS_TYPE_DOTDOT || t == FLS_TYPE_VOLUME;
}

// One entry: false when a deletion failed (the walk goes on).
bool delete_entry(uint32_t kind, uint16_t type, const StorageUnit* name) {
  std::vector<StorageUnit> path = fls_path_from_text(std::string(kRoot) + "\\");
  path.pop_back();
  for (const StorageUnit* p = name; *p && *p != 0xFFFF; ++p) path.push_back(*p);
  path.push_back(0);
  if ((type & 0x0F) == FLS_TYPE_FOLDER) {
    if (kind != SYSAPP_DELETE_ALL) return true;
    if (fls_wequal(path.data(), fls_path_from_text(std::string(kRoot) + "\\_chkFdr").data())) return true;
    return fls_delete(path.data()) == 0;
  }
  const uint32_t file = sysapp_file_kind(path.data());
  const bool wanted = kind == SYSAPP_DELETE_ADDINS ? file == SYSAPP_ADDIN : file != SYSAPP_LANGUAGE;
  return !wanted || fls_delete(path.data()) == 0;
}
}  // namespace

uint32_t sysapp_file_kind(StoragePath path) {
  const StorageUnit* dot = fls_wrfind(path, '.');
  if (!dot || fls_wlen(dot + 1) != 3) return SYSAPP_OTHER;
  char ext[4] = {};
  for (int i = 0; i < 3; ++i) {
    const StorageUnit u = dot[1 + i];
    ext[i] = static_cast<char>(u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u < 0x80 ? u : '?');
  }
  if (std::strcmp(ext, "g3a") == 0) return SYSAPP_ADDIN;     // ascii
  if (std::strcmp(ext, "g3l") == 0) return SYSAPP_LANGUAGE;  // ascii
  return SYSAPP_OTHER;
}

int32_t sysapp_delete_files(uint32_t kind) {
  copy_shadow_folders();
  break_arm();
  sbar_busy_show();
  const auto pattern = fls_path_from_text(std::string(kRoot) + "\\*.*");
  // Globals: the walk polls keys and may be left by a break.
  static StorageFileInfo info;
  static StorageUnit name[kStoragePathLimit + 2];
  int32_t search = -1;
  fls_protect_read_only = 0;
  int r = fls_find_first(pattern.data(), &info, name, &search);
  while (r == 0) {
    key_flush();
    if (uint32_t frame = sbar_busy_tick()) sbar_busy_draw(frame);
    if ((g_breaks_armed.load() & 1) && g_break_request.load()) {
      g_break_request = 0;
      fls_find_close(search);
      fls_protect_read_only = 1;
      return kSysappBreak;
    }
    // An entry that cannot be deleted stays; the walk goes on.
    if (!dot_or_label(info.type)) delete_entry(kind, info.type, name);
    r = fls_find_next(search, &info, name, 0);
  }
  fls_find_close(search);
  fls_protect_read_only = 1;
  return r;
}
