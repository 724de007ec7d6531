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
#include <unordered_map>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/charset_map.h"
#include "firmware/storage/fls/fls_internal.h"
#include "host/core/host_folder_picker.h"
#include "host/core/host_storage_paths.h"
#include "platform/file_io.h"

namespace {
std::string g_picked_real;  // real path of the folder picked in this run

// UTF-8 of the calculator's one-byte characters; empty when there is none.
bool calc_byte_to_host(uint8_t b, std::string& out) {
  if (b < 0x80) {
    out += static_cast<char>(b);
    return true;
  }
  if (str_is_lead_byte(b)) return false;
  const char* u = charset_code_to_utf8(b);
  if (!u || !*u || std::strchr(u, '/')) return false;
  out += u;
  return true;
}

const std::unordered_map<char32_t, uint8_t>& host_to_calc_table() {
  static const std::unordered_map<char32_t, uint8_t> table = [] {
    std::unordered_map<char32_t, uint8_t> t;
    for (unsigned i = 0; i < kCharsetRowCount; ++i) {
      const CharsetRow& r = kCharsetRows[i];
      if (r.code < 0x80 || r.code > 0xFF || str_is_lead_byte(static_cast<uint8_t>(r.code))) continue;
      if (r.cps[0] && !r.cps[1]) t.emplace(r.cps[0], static_cast<uint8_t>(r.code));
    }
    return t;
  }();
  return table;
}

bool component_ok(const std::string& c, bool pattern) {
  if (c.empty() || c == "." || c == "..") return false;
  for (unsigned char b : c) {
    if (b < 0x20 || b == '/' || b == 0x7F) return false;
    if (std::strchr("<>:\"|", b)) return false;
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

std::string host_to_calc(const std::string& host_name) {
  std::string out;
  const auto& table = host_to_calc_table();
  for (size_t i = 0; i < host_name.size();) {
    unsigned char b = static_cast<unsigned char>(host_name[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    char32_t cp = len == 1 ? 0 : (b & (0x7F >> len));
    bool good = len > 1 && i + len <= host_name.size();
    for (int k = 1; good && k < len; ++k) {
      unsigned char c = static_cast<unsigned char>(host_name[i + k]);
      if ((c & 0xC0) != 0x80) good = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!good) len = 1;
    auto it = good ? table.find(cp) : table.end();
    out += it != table.end() ? static_cast<char>(it->second) : '?';
    i += len;
  }
  return out;
}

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
  // Split at backslashes; a trailing backslash names the folder itself.
  std::vector<std::string> parts;
  bool trailing = !rest.empty() && rest.back() == '\\';
  if (trailing) rest.pop_back();
  size_t start = 0;
  while (!rest.empty() && start <= rest.size()) {
    size_t bs = rest.find('\\', start);
    parts.push_back(rest.substr(start, bs == std::string::npos ? std::string::npos : bs - start));
    if (bs == std::string::npos) break;
    start = bs + 1;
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
    for (unsigned char b : parts[i])
      if (!calc_byte_to_host(b, h)) return FLS_BAD_PATH;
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
  if (std::strcmp(c, "fls0") == 0) return FLS_DEVICE_FLASH;
  if (std::strcmp(c, "crd0") == 0) return FLS_DEVICE_CARD;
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
