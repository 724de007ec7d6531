// Chosen paths of the browser split into the current folder and the name.
#include <strings.h>

#include <cstring>

#include "firmware/python/files/pyfiles.h"
#include "firmware/python/scriptlist/scriptlist.h"
#include "firmware/screen/calcstring/calc_string.h"

char g_pyapp_script_name[267];

namespace {
// The 8-bit form of a path, at most 267 characters.
void narrow(const StorageUnit* path, char* out) {
  int n = 0;
  while (n < kPyPathBufferSize - 1 && path[n] != 0 && path[n] != 0xFFFF) {
    out[n] = static_cast<char>(path[n]);
    ++n;
  }
  out[n] = 0;
}

// The path after "\\fls0\" (any letter case) and one separator after it.
const char* below_root(const char* text) {
  static const char kPrefix[] = "\\\\fls0\\";
  if (strncasecmp(text, kPrefix, 7) == 0) {  // path: the root in any letter case
    text += 7;
    if (*text == '\\' || *text == '/') ++text;
  }
  return text;
}
}  // namespace

void pyapp_folder_from_path(const StorageUnit* path) {
  char text[kPyPathBufferSize];
  narrow(path, text);
  std::strcpy(g_pyapp_folder, below_root(text));  // path
}

int pyapp_split_script_path(const StorageUnit* path, char* name) {
  char text[kPyPathBufferSize];
  narrow(path, text);
  const char* rest = below_root(text);
  // The last separator, stepping whole characters: a partner byte (the
  // 0x2F of a two-byte letter) separates nothing.
  const char* last = nullptr;
  for (const char* p = rest; *p; ++p) {
    if (str_is_lead_byte(static_cast<uint8_t>(*p)) && p[1])
      ++p;
    else if (*p == '\\' || *p == '/')
      last = p;
  }
  if (last) {
    size_t n = static_cast<size_t>(last - rest);
    std::memcpy(g_pyapp_folder, rest, n);
    g_pyapp_folder[n] = 0;
    std::strcpy(name, last + 1);  // path
  } else {
    g_pyapp_folder[0] = 0;
    std::strcpy(name, rest);  // path
  }
  return 0;
}

int pyapp_create_script(const char* name) {
  int32_t h = pyport_open(2, name);
  if (h >= 0) {
    // Taken already; the handle is closed at once rather than left open.
    pyport_close(h);
    return -8;
  }
  return pyport_create(name);
}
