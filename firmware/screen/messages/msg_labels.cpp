// Label-set lookups over the built-in sets and the language files.
#include "firmware/screen/messages/msg_labels.h"

#include <cstring>

#include "firmware/screen/messages/msg_addin_file.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/messages/msg_tables.h"
#include "host/core/host_settings.h"

// Resolves label images and message texts by entry number, first in the set or language in use,
// then in the English tables. msg_lookup hands out pointers, while msg_fkey_label and
// msg_label_from_file copy the image to the caller. Text from a language file lies in the shared
// buffer of msg_read_addin_text, so it must be used or copied before the next file read. The set
// index and the built-in header belong together and are set as a pair by msg_init_label_set.
int32_t g_msg_label_set = 0;
const MsgTableHeader* g_msg_label_header = &kMsgLabelSetHeaders[0];
uint32_t g_msg_label_words[3] = {0, 0, 0};

namespace {
const char* header_entry(const MsgTableHeader& h, int32_t n) {
  if (n < h.first || n > h.last) return nullptr;
  MsgGetter g = msg_getter_of(h.getter);
  return g ? g(n) : nullptr;
}

// Entry n of language file `file`, or null.
const char* file_entry(int32_t file, int32_t n, uint16_t* code_page) {
  uint16_t path[kMsgAddinPathUnits];
  // With only two files, asking for file 3 returns 1; the comparison catches this before the
  // unwritten path is used.
  if (file < 0 || msg_find_addin_files(1, file, path) != file) return nullptr;
  return msg_read_addin_text(path, n, code_page);
}
}  // namespace

int msg_lookup_builtin(int32_t n, const char** text, int source, uint16_t* code_page) {
  const char* t = nullptr;
  uint16_t cp = 0;
  if (source == 0) {
    t = header_entry(kMsgLanguageHeaders[0], n);
    cp = kMsgLanguageHeaders[0].code_page;
  } else if (source == 1) {
    const MsgTableHeader& h = kMsgLabelSetHeaders[0];
    t = header_entry(h, n);
    if (!t) t = header_entry(h, 1);
    cp = h.code_page;
  }
  // The outputs are written only on success, so a failed lookup leaves the caller's values alone.
  if (!t) return 0;
  if (text) *text = t;
  if (code_page) *code_page = cp;
  return 1;
}

int msg_lookup(uint16_t* code_page, int32_t n, const char** text, int source) {
  if (source == 0) {
    if (g_msg_language < 0 || !g_msg_header) return 0;
    const char* t = header_entry(*g_msg_header, n);
    uint16_t cp = g_msg_header->code_page;
    if (!t) return msg_lookup_builtin(n, text, 0, code_page);
    if (text) *text = t;
    if (code_page) *code_page = cp;
    return 1;
  }
  if (source != 1) return 0;
  if (g_msg_label_set >= 2) {
    uint16_t cp = 0;
    // Set 2 is file 0. The code page goes to a local first, since a failed file read may already
    // have written it.
    if (const char* t = file_entry(g_msg_label_set - 2, n, &cp)) {
      if (text) *text = t;
      if (code_page) *code_page = cp;
      return 1;
    }
    return msg_lookup_builtin(n, text, 1, code_page);
  }
  // Checked after the file sets, which therefore work without a chosen language.
  if (g_msg_language < 0) return 0;
  if (g_msg_label_header) {
    if (const char* t = header_entry(*g_msg_label_header, n)) {
      if (text) *text = t;
      if (code_page) *code_page = g_msg_label_header->code_page;
      return 1;
    }
  }
  return msg_lookup_builtin(n, text, 1, code_page);
}

int msg_fkey_label(int32_t label, uint8_t* image) {
  const char* t = nullptr;
  uint16_t cp = 0;
  // The upper bound keeps label + 1 from overflowing.
  if (label < 0 || label >= 0x7FFFFFFF || !msg_lookup(&cp, label + 1, &t, 1) || !t) {
    std::memset(image, 0, kMsgLabelImageBytes);
    return 0;
  }
  std::memcpy(image, t, kMsgLabelImageBytes);
  return 1;
}

void msg_init_label_set() {
  g_msg_label_set = host_region.load() == REGION_CHINA ? 1 : 0;
  g_msg_label_header = &kMsgLabelSetHeaders[g_msg_label_set];
  std::memset(g_msg_label_words, 0, sizeof g_msg_label_words);
}

int msg_label_from_file(int32_t file, int32_t n, uint8_t* image) {
  uint16_t cp = 0;
  const char* t = file_entry(file, n, &cp);
  // The image is left untouched on failure, unlike in msg_fkey_label, which blanks it.
  if (!t) return 0;
  std::memcpy(image, t, kMsgLabelImageBytes);
  return 1;
}
