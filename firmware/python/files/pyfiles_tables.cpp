// The tables behind script handles, the names and paths of scripts.
#include <cstring>

#include "firmware/python/files/pyfiles.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "host/core/host_settings.h"

PyFileTables g_pyfiles = [] {
  PyFileTables t{};
  for (int i = 0; i < kPyFileSlots; ++i) {
    t.handles[i] = -1;
    t.records[i].position = -1;
  }
  return t;
}();
char g_pyapp_folder[kPyPathBufferSize];

bool pyfiles_exam_store() { return host_exam_state.load() == EXAM_ON; }

void pyfiles_reset() {
  pyport_handle_table(0, 0);
  for (PyFileRecord& r : g_pyfiles.records) {
    r.name[0] = 0;
    r.position = -1;
  }
}

int pyport_handle_table(int32_t handle, int operation) {
  switch (operation) {
    case 0:
      for (int32_t& h : g_pyfiles.handles) h = -1;
      return 0;
    case 1:
      if (handle < 0) return 0;
      for (int32_t& h : g_pyfiles.handles)
        if (h == -1) {
          h = handle;
          return 0;
        }
      return -1;
    case 2:
      for (int32_t& h : g_pyfiles.handles)
        if (h == handle) {
          h = -1;
          return 0;
        }
      return 0;
    default:
      return 0;
  }
}

void pyport_lower_name(const char* name, char* out) {
  size_t n = static_cast<size_t>(str_length(name));
  if (n >= 13) {
    out[0] = 0;
    return;
  }
  // A two-byte character keeps its partner byte as it is.
  for (size_t i = 0; i <= n; ++i) {
    char c = name[i];
    if (str_is_lead_byte(static_cast<uint8_t>(c)) && name[i + 1]) {
      out[i] = c;
      out[i + 1] = name[i + 1];
      ++i;
      continue;
    }
    out[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
  }
}

namespace {
constexpr char kPrefix[] = "\\\\fls0\\";
constexpr size_t kPrefixLength = 7;

bool has_prefix(const char* name) {
  for (size_t i = 0; i < kPrefixLength; ++i) {
    char a = name[i], b = kPrefix[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
    if (a != b) return false;
  }
  return true;
}

// A script name stays inside its folder: no "." or ".." component, no "/"
// and no control byte. Two-byte characters are stepped whole: their partner
// byte is never a separator or a control.
bool name_stays_inside(const char* name) {
  const char* part = name;
  for (const char* p = name;; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (str_is_lead_byte(c) && p[1]) {
      ++p;
      continue;
    }
    if (c == 0 || c == '\\') {
      size_t n = static_cast<size_t>(p - part);
      if ((n == 1 && part[0] == '.') || (n == 2 && part[0] == '.' && part[1] == '.')) return false;
      if (c == 0) return true;
      part = p + 1;
      continue;
    }
    if (c < 0x20 || c == '/') return false;
  }
}
}  // namespace

int pyport_storage_path(const char* name, StorageUnit* path) {
  if (has_prefix(name)) name += kPrefixLength;
  if (!name_stays_inside(name)) return 0;
  const char* folder = g_pyapp_folder;
  size_t folder_length = static_cast<size_t>(str_length(folder));
  // Whether the folder ends in a separator of its own: its last character
  // (a partner byte such as the 0x2F of S acute is none).
  char last = 0;
  for (size_t i = 0; i < folder_length; i += str_is_lead_byte(static_cast<uint8_t>(folder[i])) && folder[i + 1] ? 2 : 1)
    last = str_is_lead_byte(static_cast<uint8_t>(folder[i])) && folder[i + 1] ? 0 : folder[i];
  bool separator = folder_length && last != '\\' && last != '/';
  size_t total = kPrefixLength + folder_length + (separator ? 1 : 0) + static_cast<size_t>(str_length(name));
  if (total >= kStoragePathLimit) return 0;
  size_t k = 0;
  auto put = [&](const char* s) {
    for (; *s; ++s) path[k++] = static_cast<unsigned char>(*s);
  };
  put(kPrefix);
  put(folder);
  if (separator) path[k++] = '\\';
  put(name);
  path[k] = 0;
  return 1;
}
