// Calculator paths to host paths: the device of a path, the checks on every
// component, case-insensitive lookup as the calculator's original host did
// it, and the rule that nothing leads out of the storage root (or out of the
// folder picked for host paths).
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/charset_map.h"
#include "firmware/storage/fls/fls_internal.h"
#include "host/core/host_folder_picker.h"
#include "host/core/host_storage_paths.h"
#include "platform/file_io.h"

namespace {
std::string g_picked_real;  // real path of the folder picked in this run

// The bytes of the character at c[i]: two for a lead byte with its partner.
size_t char_width(const std::string& c, size_t i) {
  return str_is_lead_byte(static_cast<uint8_t>(c[i])) && i + 1 < c.size() ? 2 : 1;
}

// A name component in calculator bytes as UTF-8, character by character
// through the charset map; false for a character without a counterpart, a
// lead byte without its partner, or one whose text could lead elsewhere.
bool calc_to_host(const std::string& c, std::string& out) {
  for (size_t i = 0; i < c.size();) {
    const size_t w = char_width(c, i);
    const auto b = static_cast<uint8_t>(c[i]);
    if (w == 1 && b < 0x80) {
      out += c[i++];
      continue;
    }
    if (w == 1 && str_is_lead_byte(b)) return false;
    const char* u = charset_code_to_utf8(w == 2 ? (unsigned{b} << 8 | static_cast<uint8_t>(c[i + 1])) : b);
    if (!u || !*u) return false;
    for (const char* k = u; *k; ++k)
      if (static_cast<unsigned char>(*k) < 0x20 || std::strchr("/\\<>:\"|*?", *k)) return false;  // utf-8
    out += u;                                                                                     // utf-8
    i += w;
  }
  return true;
}

// The checks of one component, on its one-byte characters: a partner byte
// is never a separator, a quote or a wildcard.
bool component_ok(const std::string& c, bool pattern) {
  if (c.empty() || c == "." || c == "..") return false;
  for (size_t i = 0; i < c.size(); i += char_width(c, i)) {
    if (char_width(c, i) == 2) continue;
    const auto b = static_cast<unsigned char>(c[i]);
    if (b < 0x20 || b == '/' || b == 0x7F) return false;
    if (std::strchr("<>:\"|", b)) return false;  // ascii: b is a one-byte character, never 0
    if (!pattern && (b == '*' || b == '?')) return false;
  }
  return true;
}

bool inside(const std::string& real, const std::string& base) {
  return real == base || (real.size() > base.size() && real.compare(0, base.size(), base) == 0 &&
                          real[base.size()] == '/');
}

// The existing name in `folder` for `name`: itself, else the first one
// (in listing order) that equals it without case.
std::string find_name(const std::string& folder, const std::string& name) {
  PlatEntry e;
  if (plat_lstat(folder + "/" + name, e)) return name;
  std::vector<PlatEntry> list;
  if (!plat_list_dir(folder, list)) return name;
  std::string best;
  for (const auto& entry : list)
    if (fls::same_without_case(entry.name, name) && (best.empty() || fls::name_before(entry.name, best)))
      best = entry.name;
  return best.empty() ? name : best;
}

// Checks that `host` (or, for a link acted on itself or a missing name, its
// folder) resolves inside `base_real`.
bool contained(const std::string& host, const std::string& base_real, bool link_itself) {
  PlatEntry e;
  std::string probe = host;
  if (plat_lstat(host, e)) {
    if (!(link_itself && e.is_link)) {
      std::string real = plat_real_path(host);
      return !real.empty() && inside(real, base_real);
    }
  }
  size_t slash = probe.rfind('/');
  while (slash != std::string::npos && slash > 0) {
    probe.resize(slash);
    if (plat_lstat(probe, e)) {
      std::string real = plat_real_path(probe);
      return !real.empty() && inside(real, base_real);
    }
    slash = probe.rfind('/');
  }
  return false;
}
}  // namespace

namespace fls {

bool too_long(StoragePath p) {
  if (!p) return true;
  for (uint32_t i = 0; i < kStoragePathLimit; ++i)
    if (p[i] == 0 || p[i] == 0xFFFF) return false;
  return true;
}

std::string narrow(StoragePath p) {
  std::string s;
  for (int i = 0; p && p[i] != 0 && p[i] != 0xFFFF; ++i) s += static_cast<char>(p[i] & 0xFF);
  return s;
}

std::string storage_root() {
  std::string root = host_storage_root();
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

std::string host_to_calc(const std::string& host_name) { return charset_utf8_to_calc(host_name, '?'); }

bool same_without_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool name_before(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int x = std::toupper(static_cast<unsigned char>(a[i])), y = std::toupper(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

int resolve(StoragePath p, HostPath& out, int flags, bool allow_host, std::string* last) {
  if (too_long(p)) return FLS_BAD_PATH;
  int device = fls_device_of_path(p);
  std::string text = narrow(p);
  std::string base, rest;
  if (device == FLS_DEVICE_FLASH) {
    if (text.compare(0, 7, "\\\\fls0\\") != 0) return FLS_BAD_PATH;
    rest = text.substr(7);
    base = storage_root();
  } else if (device == FLS_DEVICE_HOST && allow_host) {
    // Host paths: only "Z:\" and the folder picked in this run.
    if (g_picked_real.empty() || text.compare(0, 3, "Z:\\") != 0) return FLS_WRONG_DEVICE;
    rest = text.substr(3);
    base = "";
  } else {
    return FLS_WRONG_DEVICE;
  }
  // Split at backslashes, character by character; a trailing backslash
  // names the folder itself.
  std::vector<std::string> parts;
  bool trailing = false;
  if (!rest.empty()) {
    parts.emplace_back();
    for (size_t i = 0; i < rest.size();) {
      const size_t w = char_width(rest, i);
      if (w == 1 && rest[i] == '\\')
        parts.emplace_back();
      else
        parts.back().append(rest, i, w);
      i += w;
    }
    trailing = parts.size() > 1 && parts.back().empty();
    if (trailing) parts.pop_back();
    if (trailing && parts.size() == 1 && parts[0].empty()) parts.clear();  // the root itself
  }
  const bool pattern = (flags & kPattern) != 0;
  if (pattern) {
    if (trailing || parts.empty()) {
      if (last) *last = "";  // a pattern ending in a backslash finds nothing
    } else {
      if (last) *last = parts.back();
      parts.pop_back();
    }
  }
  std::string host_rest;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!component_ok(parts[i], false)) return FLS_BAD_PATH;
    std::string h;
    if (!calc_to_host(parts[i], h)) return FLS_BAD_PATH;
    if (h.size() > 255) return FLS_BAD_PATH;
    parts[i] = h;
    host_rest += (i ? "/" : "") + h;
  }
  size_t pattern_bytes = 0;
  if (pattern && last && !last->empty()) {
    if (!component_ok(*last, true)) return FLS_BAD_PATH;
    pattern_bytes = 1 + last->size();
  }
  if (7 + host_rest.size() + pattern_bytes >= kStoragePathLimit) return FLS_BAD_PATH;

  std::string base_real;
  if (device == FLS_DEVICE_FLASH) {
    if (base.empty()) return FLS_NOT_FOUND;
    base_real = plat_real_path(base);
    if (base_real.empty()) return FLS_NOT_FOUND;
  } else {
    base_real = g_picked_real;
  }
  // Existing names are found without regard to case.
  std::string host = device == FLS_DEVICE_FLASH ? base : "";
  std::string rel;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string name = device == FLS_DEVICE_FLASH ? find_name(host, parts[i]) : parts[i];
    if (device == FLS_DEVICE_FLASH && i == 0 && same_without_case(name, kAttributeTable)) return FLS_BAD_PATH;
    host += "/" + name;
    rel += (i ? "/" : "") + name;
  }
  if (device == FLS_DEVICE_HOST && host.empty()) host = "/";
  bool link_itself = (flags & kLinkItself) != 0 && !pattern;
  if (!contained(host, base_real, link_itself))
    return device == FLS_DEVICE_FLASH ? FLS_BAD_PATH : FLS_WRONG_DEVICE;
  out.host = host;
  out.rel = device == FLS_DEVICE_FLASH ? rel : "";
  out.device = device;
  out.is_root = parts.empty();
  return 0;
}

int open_host(const std::string& host, int mode) {
  int flags = mode == 1 || mode == 0x80 ? O_RDONLY : mode == 2 ? O_WRONLY : O_RDWR;
  struct stat st;
  // The storage memory's host refuses to open folders, and read-only files
  // for writing, whoever runs the program.
  if (::stat(host.c_str(), &st) == 0 &&
      (S_ISDIR(st.st_mode) || (flags != O_RDONLY && !(st.st_mode & S_IWUSR)))) {
    errno = EACCES;
    return -1;
  }
  return plat_file_open(host, flags == O_RDONLY ? PLAT_READ : flags == O_WRONLY ? PLAT_WRITE : PLAT_READ_WRITE);
}

}  // namespace fls

int fls_errno_to_error(int err) {
  switch (err) {
    case ENOENT: return FLS_NOT_FOUND;
    case EBADF: return FLS_BAD_HANDLE;
    case EACCES: return FLS_ACCESS_DENIED;
    case EEXIST: return FLS_EXISTS;
    case EINVAL: return FLS_INVALID;
    case EMFILE: return FLS_TOO_MANY_FILES;
    case ENOSPC: return FLS_WRITE_FAILED;
    default: return FLS_OTHER;
  }
}

int fls_device_of_path(StoragePath path) {
  if (!path || path[0] == 0 || path[0] == 0xFFFF) return FLS_DEVICE_NONE;
  int len = 0;
  while (len < 8 && path[len] != 0 && path[len] != 0xFFFF) ++len;
  if (len < 3) return FLS_DEVICE_NONE;
  bool two = path[0] == '\\' && path[1] == '\\';
  const StorageUnit* four = two ? path + 2 : path;
  char c[5] = {};
  for (int i = 0; i < 4; ++i) {
    if (four[i] == 0 || four[i] == 0xFFFF) break;
    c[i] = static_cast<char>(four[i] & 0xFF);
  }
  if (std::strcmp(c, "fls0") == 0) return FLS_DEVICE_FLASH;  // path: the device name
  if (std::strcmp(c, "crd0") == 0) return FLS_DEVICE_CARD;   // path: the device name
  if ((c[1] == ':' && c[2] == '\\') || two) return FLS_DEVICE_HOST;
  return FLS_DEVICE_NONE;
}

int fls_pick_host_folder(const std::string& initial, std::string& out) {
  std::string chosen;
  if (!host_pick_folder(initial, chosen)) return 0;
  std::string real = plat_real_path(chosen);
  if (real.empty()) return 0;
  g_picked_real = real;
  out = real;
  return 1;
}

std::string fls_host_folder_path(const std::string& host_folder) {
  std::string out = "Z:\\";
  for (size_t i = host_folder.empty() || host_folder[0] != '/' ? 0 : 1; i < host_folder.size(); ++i)
    out += host_folder[i] == '/' ? '\\' : host_folder[i];
  return out;
}
