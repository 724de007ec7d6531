// Program items of "system": names, creation, deletion and their text.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/python/proglist/proglist.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/tokens/token_text.h"
#include "registry/error_codes.h"

namespace {
// A name as a zero-ended text of at most 8 bytes.
void name9(const char* name, char* out) {
  // `out` must hold nine bytes. Clearing all of them first ends the text even when the name fills
  // eight places and has no zero of its own.
  std::memset(out, 0, 9);
  std::memcpy(out, name, pylist_name_length(name));
}
}  // namespace

bool pyapp_program_name_char(uint32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '~' || c == '\'' || c == '{' || c == '}';
}

bool pyapp_program_name_valid(const char* name) {
  if (!name || !name[0]) return false;
  // A name of full length needs no terminator, because the loop stops at kProgNameMax; bytes
  // beyond that are not checked.
  for (int i = 0; i < kProgNameMax && name[i]; ++i)
    if (!pyapp_program_name_char(static_cast<uint8_t>(name[i]))) return false;
  return true;
}

// The header holds the password in bytes 0 to 7, zero filled, and the mode in byte 8. A null
// password leaves the program without one. Returns 0 when done and 1 on failure.
int pyapp_program_create(const char* name, const char* password, uint8_t mode, PyListWindow* w) {
  uint8_t header[12] = {};
  if (password) std::memcpy(header, password, pylist_name_length(password));
  header[8] = mode;
  char n[9];
  name9(name, n);
  int r;
  if (mm_find_item(kPyProgramFolder, n, nullptr) == MM_OK) {
    // Only the first 11 bytes are replaced, so an existing program keeps its text while its
    // password and mode change.
    r = mm_overwrite_bytes(kPyProgramFolder, n, 0, 11, header);
  } else {
    // A new item gets all 12 bytes: 11 of header and one zero, which is the terminator of an empty
    // text.
    r = mm_write_item(kPyProgramFolder, n, kPyProgramType, sizeof header, header);
    if (r == MM_OK) var_current_set(kPyProgramFolder, n, kVarKindProgram);
  }
  if (r != MM_OK && var_error_code(r) > 2) return 1;
  if (w) pylist_load_window(n, w, 0, 1);
  return 0;
}

void pyapp_program_delete(const char* name) {
  char n[9];
  name9(name, n);
  MmItemInfo info;
  // An item of the same name but another type is left alone.
  if (mm_find_item(kPyProgramFolder, n, &info) != MM_OK || info.type != kPyProgramType) return;
  // The current item moves on to the following program, if any.
  var_current_set(kPyProgramFolder, n, kVarKindProgram);
  // The step to the following program starts from the current item, so the neighbour's name has to
  // be fetched before the deletion.
  bool has_next = var_step_current(1) == VAR_OK;
  char next[9] = {};
  if (has_next) var_current_name(next);
  mm_delete_item(kPyProgramFolder, n);
  if (has_next)
    var_current_set(kPyProgramFolder, next, kVarKindProgram);
  else
    var_current_clear();
}

uint8_t* pyapp_program_data(const char* name, uint32_t* size) {
  char n[9];
  name9(name, n);
  MmItemInfo info;
  // An item without at least one byte after the header has no text to point at and is refused.
  if (mm_find_item(kPyProgramFolder, n, &info) != MM_OK || info.size < kProgHeader + 1) {
    err_show_box(ERR_MEMORY, 1);
    if (size) *size = 4;
    return nullptr;
  }
  var_current_set(kPyProgramFolder, n, kVarKindProgram);
  // This points straight into main memory, so a caller must copy the text before doing anything
  // that can move items.
  uint8_t* text = mm_area() + info.data + kProgHeader;
  // The text ends at its terminator, not at Xmin's second byte 0.
  const int length = str_length_n(reinterpret_cast<const char*>(text), static_cast<int>(info.size - kProgHeader));
  // The reported size counts the 11 header bytes but not the terminator: a text of 5 bytes gives
  // 16, and saving takes the 11 off again.
  if (size) *size = static_cast<uint32_t>(length) + 11;
  return text;
}

void pyapp_program_display_name(char* name) {
  for (int i = 0; i < kProgNameMax && name[i]; ++i) {
    char glyph[kTokenTextSize] = {};
    input_token_text(glyph, static_cast<uint8_t>(name[i]));
    // Names are changed in place, one byte for one byte, so a code whose text is empty or longer
    // than one byte stays as it is.
    if (glyph[0] && !glyph[1]) name[i] = glyph[0];
  }
}
