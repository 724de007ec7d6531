// Opening a strip document by name: an existing item is checked before
// anything reads it; a missing one is made with its first strips.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/noterra/docitem/doc_internal.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/stripops/stripops_internal.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/vars/vars.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

namespace {
constexpr uint32_t kTitleBytes = 8;

uint32_t refuse(uint32_t error) {
  err_report(error);
  return KEY_EXIT;
}

uint32_t create_document(const char* name) {
  const int made = var_create_in_folder(g_notr_state.doc_folder, g_notr_state.doc_item, 8, nullptr);
  if (made != VAR_OK && made != VAR_NAMED_EXISTS) return refuse(ERR_MEMORY);
  if (doc_is_notr1(name)) {
    char title[kTitleBytes + 1];
    notr_make_title(title);
    if (!stripops_store_plain(kNotrKindTitle, 384, 24, title, 0, 0)) return refuse(ERR_MEMORY);
  }
  const uint8_t kind = doc_is_run2d(name) ? kNotrKindCalc : kNotrKindLine;
  if (!stripops_store_plain(kind, 18, 24, nullptr, g_notr_state.strip_count, 0)) return refuse(ERR_MEMORY);
  return KEY_REDISPLAY;
}
}  // namespace

uint32_t notr_open_document(const char* name) {
  NotrState& s = g_notr_state;
  s.cur_strip = 0;
  s.cur_strip_y = 0;
  s.calc_done = 0;
  s.modified = 0;
  s.strip_count = 0;
  s.sel_anchor = -1;  // no selection in a document just opened
  s.sel_anchor_pos = -1;
  std::memset(s.doc_item, 0, sizeof s.doc_item);
  std::memset(s.doc_folder, 0, sizeof s.doc_folder);
  if (!name || !name[0]) return refuse(ERR_MEMORY);
  std::strncpy(s.doc_item, name, kTitleBytes);                         // ascii: fixed document names
  std::strcpy(s.doc_folder, doc_is_notr1(name) ? "@NOTR" : "@ROVUV");  // ascii

  uint32_t size = 0, data = 0;
  if (var_find_named_ex(s.doc_folder, s.doc_item, &size, &data) == VAR_OK) {
    DocRef doc;
    // A document from a file is read only once it is known to be sound.
    if (!doc_open_ref(&doc) || !notr_doc_sound(doc.item, doc.size)) {
      std::memset(s.doc_item, 0, sizeof s.doc_item);
      return refuse(ERR_DATA);
    }
    s.strip_count = doc.count;
  }
  if (s.strip_count == 0) {
    // A document made here holds nothing to save yet.
    const uint32_t made = create_document(name);
    s.modified = 0;
    return made;
  }

  notr_dir_clear_end();
  if (doc_is_run2d(name)) return kNotrOpenRun2D;
  if (doc_is_notr1(name)) {
    char title[kTitleBytes + 1];
    notr_make_title(title);
    notr_replace_strip(nullptr, 0, notr_desc(kNotrKindTitle, 384, 24), stripops_plain_line(title));
  }
  s.modified = 0;
  return kNotrOpenExisting;
}

void notr_restart_document() {
  char name[kNotrNameBuffer];
  std::memcpy(name, g_notr_state.doc_item, sizeof name);
  var_delete_by_prefix(g_notr_state.doc_folder, name);
  notr_open_document(name);
  g_notr_state.modified = 1;
}

void notr_make_title(char* out) {
  std::memset(out, 0, kTitleBytes + 1);
  const StorageUnit* path = g_notr_state.doc_path;
  uint32_t length = 0;
  while (length < kNotrPathUnits && path[length] != 0 && path[length] != 0xFFFF) ++length;
  uint32_t first = 0;
  for (uint32_t k = 0; k < length; ++k)
    if (path[k] == '\\') first = k + 1;
  const uint32_t chars = length - first;
  if (chars <= 4) return;  // nothing before the extension
  // Each unit's low byte; a unit beyond one byte cannot be shown and becomes '?'.
  char name[kNotrPathUnits + 1] = {};
  for (uint32_t k = 0; k < chars - 4; ++k) {
    const StorageUnit u = path[first + k];
    name[k] = u > 0xFF ? '?' : static_cast<char>(u);
  }
  // At most 8 bytes, and no two-byte character cut in half.
  uint32_t at = 0;
  while (name[at]) {
    const uint32_t size = str_is_lead_byte(static_cast<uint8_t>(name[at])) ? 2 : 1;
    if (at + size > kTitleBytes || (size == 2 && !name[at + 1])) break;
    std::memcpy(out + at, name + at, size);
    at += size;
  }
}
