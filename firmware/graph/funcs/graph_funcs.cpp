#include "firmware/graph/funcs/graph_funcs.h"

#include <cstring>
#include <string>
#include <vector>

#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/state/recur_formulas.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "registry/error_codes.h"

const uint16_t kGraphFuncTypes[12] = {264, 1034, 1033, 520, 408, 392, 440, 424, 664, 648, 696, 680};

namespace {
constexpr uint32_t kMaxItem = kGraphFuncHeader + kGraphFuncMaxText;
constexpr uint8_t kColon = 0x3A, kReturn = 0x0D, kDisplayResult = 0x0C, kSeparator = 0xF6;

std::string func_name(int n) { return std::to_string(n); }
bool valid(int n) { return n >= 1 && n <= kGraphFuncCount; }

// Function n's item with at least its header, or null.
const uint8_t* func_item(int n, uint32_t* size) {
  return valid(n) ? gfunc_item(kGraphMainFolder, func_name(n).c_str(), size) : nullptr;
}

// Bytes of the text to store, two-byte tokens whole, its last byte the one
// that becomes the terminator. Nothing at or past `size` is read: a text
// without a terminator ends with the buffer, and a lead byte whose second
// byte would be the buffer's last (Xmin ends in a 0: the terminator after a
// lone lead byte would be taken for it) ends the text in its place.
uint32_t stored_length(const uint8_t* text, size_t size, int whole) {
  uint32_t k = 0;
  for (;;) {
    if (k > kGraphFuncMaxText) return k + 1;  // too long already: no need to find its end
    if (k >= size) return k;
    const uint8_t b = text[k];
    if (b == 0) return k + 1;
    if (!whole && (b == kColon || b == kReturn || b == kDisplayResult)) return k + 1;
    if (str_is_lead_byte(b) && size - k <= 2) return k + 1;
    k += str_is_lead_byte(b) ? 2 : 1;
  }
}

bool is_recursion_formula(const char* name) {
  for (int n = 1; n <= 3; ++n)
    if (std::strcmp(name, recur_formula_name(n)) == 0) return true;  // ascii: item names
  return false;
}

// The item `name` of the kind's folder with its header kept (a new one's
// made) and the first `length` bytes of text, the last made its terminator.
int store_text(uint8_t kind, const char* name, const uint8_t* text, uint32_t length) {
  const char* folder = var_kind_folder(kind);
  std::vector<uint8_t> record(kGraphFuncHeader + length, 0);
  uint32_t size = 0;
  if (const uint8_t* item = gitem_data(folder, name, 0, &size); item && size >= kGraphFuncHeader) {
    std::memcpy(record.data(), item, kGraphFuncHeader);
  } else {
    record[3] = kGraphFuncNewStyle;
    if (is_recursion_formula(name)) {
      record[0] = kRecurFormulaType & 0xFF;
      record[1] = kRecurFormulaType >> 8;
    }
  }
  std::memcpy(record.data() + kGraphFuncHeader, text, length);
  record[kGraphFuncHeader + length - 1] = 0;  // the separator or terminator ends the text
  const uint8_t type = kind == kVarKindWork ? kGraphTypeWork : kGraphTypeFunction;
  return gitem_store(folder, name, type, record.data(), static_cast<uint32_t>(record.size()));
}

// Rewrites an item's text in its `room` bytes as the list reads it: a 0 in
// place of a dropped lead byte moves nothing; a text filling its item grows
// it by its terminator.
int seal(uint8_t kind, const char* name, const uint8_t* text, uint32_t room) {
  const uint32_t length = str_length_n(reinterpret_cast<const char*>(text), static_cast<int>(room));
  if (length < room) {
    const uint8_t zero = 0;
    return mm_overwrite_bytes(var_kind_folder(kind), name, kGraphFuncHeader + length, 1, &zero) == MM_OK ? 0
                                                                                                         : ERR_MEMORY;
  }
  if (length >= kGraphFuncMaxText) return ERR_MEMORY;  // no room left for the terminator
  uint8_t copy[kGraphFuncMaxText] = {};
  std::memcpy(copy, text, length);
  return store_text(kind, name, copy, length + 1);
}

void clean(GraphClear clear) {
  if (clear == GraphClear::full)
    gscr_clear_state_items();
  else
    gscr_clear_coordval();
}

// Writes `count` bytes at `offset` of function n's header, making a missing
// item of 4 zero bytes with `new_style` first.
int write_header(int n, uint32_t offset, const void* data, uint32_t count, uint8_t new_style) {
  if (!valid(n)) return ERR_MEMORY;
  const uint8_t fresh[kGraphFuncHeader] = {0, 0, 0, new_style};
  return gfunc_write_header(kGraphMainFolder, func_name(n).c_str(), offset, data, count, fresh);
}
}  // namespace

int gfunc_write_header(const char* folder, const char* name, uint32_t offset, const void* data, uint32_t count,
                       const uint8_t* fresh) {
  uint32_t size = 0;
  if (gitem_data(folder, name, 0, &size) && size >= kGraphFuncHeader)
    return mm_overwrite_bytes(folder, name, offset, count, data) == MM_OK ? 0 : ERR_MEMORY;
  uint8_t header[kGraphFuncHeader];
  std::memcpy(header, fresh, kGraphFuncHeader);
  std::memcpy(header + offset, data, count);
  return gitem_store(folder, name, kGraphTypeFunction, header, kGraphFuncHeader);
}

uint16_t graph_func_default_type() {
  const uint8_t index = g_setup_record[SETUP_GRAPH_TYPE];
  return kGraphFuncTypes[index < 12 ? index : 0];
}

void graph_func_invalidate(GraphClear clear) {
  clean(clear);
  gscr_delete_graph_table();
  clean(clear);
}

const uint8_t* gfunc_item(const char* folder, const char* name, uint32_t* size) {
  const uint8_t* item = gitem_data(folder, name, 0, size);
  return item && *size >= kGraphFuncHeader ? item : nullptr;
}

uint8_t* gfunc_copy_text(const char* folder, const char* name, uint8_t* buffer) {
  uint32_t size = 0;
  const uint8_t* item = gfunc_item(folder, name, &size);
  buffer[0] = 0;
  if (!item || size == kGraphFuncHeader || size > kMaxItem) return buffer;
  const uint32_t length = size - kGraphFuncHeader;
  std::memcpy(buffer, item + kGraphFuncHeader, length);
  // Measured within the item's own bytes: a lead byte whose second byte
  // would be the item's last (a damaged item, or one from outside) is no
  // token and ends the copy, never completed by the 0 put behind it.
  buffer[str_length_n(reinterpret_cast<const char*>(buffer), static_cast<int>(length))] = 0;
  return buffer;
}

const uint8_t* graph_func_text_ptr(int n) {
  uint32_t size = 0;
  const uint8_t* item = func_item(n, &size);
  return item ? item + kGraphFuncHeader : nullptr;
}

bool gfunc_text_intact(const uint8_t* text, uint32_t room) {
  if (room == 0 || room > kGraphFuncMaxText) return false;
  const int length = str_length_n(reinterpret_cast<const char*>(text), static_cast<int>(room));
  return static_cast<uint32_t>(length) < room && text[length] == 0;
}

const uint8_t* gfunc_sealed_text(uint8_t kind, const char* name) {
  const char* folder = var_kind_folder(kind);
  uint32_t size = 0;
  const uint8_t* item = gfunc_item(folder, name, &size);
  if (!item) return nullptr;
  if (!gfunc_text_intact(item + kGraphFuncHeader, size - kGraphFuncHeader)) {
    // Read as empty for its size: nothing of it is drawn, nothing rewritten.
    if (size == kGraphFuncHeader || size > kMaxItem) return nullptr;
    if (seal(kind, name, item + kGraphFuncHeader, size - kGraphFuncHeader) != 0) return nullptr;
    item = gfunc_item(folder, name, &size);
  }
  return item ? item + kGraphFuncHeader : nullptr;
}

const uint8_t* graph_func_sealed_text(int n) {
  return valid(n) ? gfunc_sealed_text(kVarKindGraph, func_name(n).c_str()) : nullptr;
}

uint32_t graph_func_text_length(int n) {
  uint32_t size = 0;
  return func_item(n, &size) ? size - kGraphFuncHeader : 0;
}

uint16_t graph_func_read_type(int n) {
  uint32_t size = 0;
  const uint8_t* item = func_item(n, &size);
  return item ? static_cast<uint16_t>(item[0] | item[1] << 8) : 0;
}

uint8_t* graph_func_read_text(int n, uint8_t* buffer) {
  buffer[0] = 0;
  return valid(n) ? gfunc_copy_text(kGraphMainFolder, func_name(n).c_str(), buffer) : buffer;
}

uint8_t graph_func_read_style(int n) {
  uint32_t size = 0;
  const uint8_t* item = func_item(n, &size);
  return item ? item[3] : 0;
}

bool graph_func_test_flags(int n, uint8_t mask) {
  uint32_t size = 0;
  const uint8_t* item = func_item(n, &size);
  return item && (item[2] & mask) == mask;
}

uint16_t graph_func_type(int n) {
  uint8_t text[kGraphFuncMaxText + 1];
  if (graph_func_read_text(n, text)[0] != 0) return graph_func_read_type(n);
  return graph_func_default_type();
}

const uint8_t* graph_func_second_part(const uint8_t* text) {
  while (*text && *text != kSeparator) text += str_is_lead_byte(*text) ? 2 : 1;
  return *text ? text + 1 : text;
}

int graph_func_write(uint8_t kind, const char* name, const uint8_t* text, int whole) {
  return graph_func_write_n(kind, name, text, SIZE_MAX, whole);
}

int graph_func_write_n(uint8_t kind, const char* name, const uint8_t* text, size_t capacity, int whole) {
  if (!text || capacity == 0 || !text[0]) return 0;
  const uint32_t length = stored_length(text, capacity, whole);
  // A longer text would make an item that reads back empty.
  if (length > kGraphFuncMaxText) return ERR_MEMORY;
  return store_text(kind, name, text, length);
}

int graph_func_set_text(const uint8_t* text, int n, GraphClear clear) {
  return graph_func_set_text_n(text, SIZE_MAX, n, clear);
}

int graph_func_set_text_n(const uint8_t* text, size_t capacity, int n, GraphClear clear) {
  graph_func_invalidate(clear);
  if (!valid(n)) return ERR_MEMORY;
  return graph_func_write_n(kVarKindGraph, func_name(n).c_str(), text, capacity, 1);
}

int graph_func_set_style(int n, uint8_t style, int clear) {
  if (clear == 1) graph_func_invalidate(GraphClear::full);
  return write_header(n, 3, &style, 1, 0);
}

int graph_func_set_type(int n, uint16_t type, GraphClear clear) {
  graph_func_invalidate(clear);
  const uint8_t bytes[2] = {static_cast<uint8_t>(type), static_cast<uint8_t>(type >> 8)};
  return write_header(n, 0, bytes, 2, kGraphFuncNewStyle);
}

int graph_func_change_flags(int n, int set, uint8_t mask, GraphClear clear) {
  graph_func_invalidate(clear);
  uint32_t size = 0;
  const uint8_t* item = func_item(n, &size);
  if (!item) return 0;  // a missing item stays missing
  const uint8_t flags = static_cast<uint8_t>(set ? item[2] | mask : item[2] & ~mask);
  return write_header(n, 2, &flags, 1, 0);
}

void graph_func_delete(int n, GraphClear clear) {
  graph_func_invalidate(clear);
  if (valid(n)) var_delete(kVarKindGraph, func_name(n).c_str());
}
