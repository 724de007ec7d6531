// List names from list-file code and number, companion names, and the
// lookup that every list operation starts with.
#include <cstdio>
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/storage/lists/list_internal.h"
#include "firmware/storage/vars/vars.h"

namespace {
struct Group {
  uint8_t code;
  const char* prefix;
};
// The application groups, tested before the list files.
constexpr Group kGroups[] = {{250, "PGRAPH"}, {251, "APST"},  {252, "DCLIST"},
                             {253, "SSHEET0"}, {254, "STATV"}, {255, "STAT"}};

// A name longer than 8 characters names no list: cut to 8 it would name
// another one (SSHEET010 is not SSHEET01).
char* put_name(char* out, const char* text) {
  if (std::strlen(text) <= 8) std::strcpy(out, text);  // ascii: made from a prefix and a number
  return out;
}
}  // namespace

char* var_list_item_name(uint8_t code, uint8_t number, char* out) {
  if (!out) return out;
  char text[32];
  for (const Group& g : kGroups) {
    if (g.code != code) continue;
    std::snprintf(text, sizeof text, "%s%u", g.prefix, number);  // ascii: made from a prefix and a number
    return put_name(out, text);
  }
  if (code > 30) return out;
  if (number == 0) return put_name(out, "0LIST0");
  uint8_t file = code == 0 ? g_setup_record[SETUP_LIST_FILE] : code;
  if (file < 1 || file > 30) return out;
  std::snprintf(text, sizeof text, "%uLIST%u", file, number);
  return put_name(out, text);
}

int var_companion_name(const char* list_name, char* out) {
  if (!list_name || !*list_name || !out) return LIST_MISSING;
  size_t n = strnlen(list_name, 9);  // ascii: list names are made by var_list_item_name
  if (n + 1 > 8) return LIST_RANGE;
  out[0] = 'C';
  std::memcpy(out + 1, list_name, n);
  out[n + 1] = 0;
  return 0;
}

uint32_t list_free_memory() {
  uint32_t free_bytes = 0;
  var_memory_usage(nullptr, nullptr, &free_bytes);
  return free_bytes;
}

uint8_t list_setup_byte(SetupByte index) { return g_setup_record[index]; }

bool list_name(uint8_t code, uint8_t number, char name[9]) {
  std::memset(name, 0, 9);
  var_list_item_name(code, number, name);
  return name[0] != 0;
}

int list_select_name(const char* name, uint32_t* size) {
  if (!name || !*name) return VAR_NO_ITEM;
  return var_find_by_kind(kVarKindList, name, size);
}

int list_select(uint8_t code, uint8_t number, char name[9], uint32_t* size) {
  list_name(code, number, name);
  return list_select_name(name, size);
}

int list_read_shape(ListShape* s) {
  int code = var_current_info(nullptr, &s->size);
  if (code) return code;
  if (s->size < kListHeader) return VAR_READ_PAST_END;
  code = var_read_current(1, kListHeader, s->header);
  if (code) return code;
  s->count = get16(s->header + 8);
  uint64_t real_end = kListHeader + uint64_t{kListSlot} * s->count;
  s->complex = s->size > real_end;
  if (s->size < real_end || (s->complex && s->size < real_end + uint64_t{kListSlot} * s->count))
    return VAR_READ_PAST_END;
  return 0;
}

int list_write_count(ListShape* s, uint32_t count) {
  put16(s->header + 8, count);
  std::memset(s->header + 12, 0, 4);
  s->count = count;
  return list_result(var_write_current(kListHeader, s->header, 0));
}

void list_delete_with_companion(const char* name) {
  var_delete(kVarKindList, name);
  char companion[9];
  if (var_companion_name(name, companion) == 0) var_delete(kVarKindList, companion);
}

void list_convert_exact(CalcValue* value) {
  if (g_setup_record[SETUP_EXACT_RESULTS] != 0) return;
  val_surd_to_plain(value);
  val_reduce_fractions(value, value);
}
