#pragma once
// List items of folder "main" (kind 5), their colour companions ("C" + list
// name) and the "DCLIST" code items. A list is addressed by list-file code
// and number; every lookup makes the item current. Results are 0 or a
// variable-layer code (64 absent, 18 missing argument, 19 index or name out
// of range). Firmware thread only.
//
// List item bytes: 8-byte list name, u16 count n at 8, bytes 10-11 kept,
// 12-15 zero; n real parts of 12 bytes from 16; in a complex list (size above
// 16 + 12 n) n imaginary parts after them. Companion and DCLIST items: flag
// byte, 0, u16 entry count e, 4-bit codes from byte 4 (odd entries high).
#include <cstdint>

#include "firmware/number/value/calc_value.h"

constexpr uint8_t kVarKindList = 5;
constexpr uint32_t kListHeader = 16;
constexpr uint32_t kListSlot = 12;
constexpr uint32_t kListMaxCount = 999;
constexpr uint32_t kCompanionHeader = 4;
constexpr int kDclistLast = 77;

enum ListCode : int {
  LIST_NO_MEMORY = 4,
  LIST_MISSING = 18,
  LIST_RANGE = 19,
  LIST_TOO_LONG = 20,
  LIST_SIZE_MISMATCH = 21,
  LIST_SORT_ARGS = 22,
  LIST_EXISTS = 36,
  LIST_NO_ROOM_FILL = 48,
  LIST_NO_ROOM_COPY = 51,
  LIST_NO_HEAP = 255,
};

// Names ------------------------------------------------------------------
// Writes the item name of (code, number) into out (9 bytes); leaves out as
// it was for a code that names nothing or a name longer than 8 characters.
char* var_list_item_name(uint8_t code, uint8_t number, char* out);
int var_companion_name(const char* list_name, char* out);

// Reading ----------------------------------------------------------------
uint32_t var_list_dim(uint8_t code, uint8_t number);
int var_list_is_real(uint8_t code, uint8_t number);
int var_list_get(uint8_t code, uint8_t number, uint32_t index, CalcValue* out);
int var_list_read_range(uint8_t code, uint8_t number, uint32_t first, uint32_t largest, CalcValue* out,
                        uint8_t* real_scratch, uint8_t* imag_scratch);
uint32_t var_list_read_header(uint8_t number, char* out_name);
int var_list_find_by_name(const char* name);

// Companions and DCLIST items --------------------------------------------
int var_list_companion_find(uint8_t code, uint8_t number, int* found);
int var_list_companion_get(uint8_t code, uint8_t number, uint32_t index, uint8_t* out);
uint32_t var_list_companion_size(uint8_t number);
int var_dclist_find(uint8_t number, int* found);
int var_dclist_get(uint8_t number, uint32_t index, uint8_t* out);
int var_list_companion_create(uint8_t code, uint8_t number, uint32_t entries);
int var_dclist_create(uint8_t number, uint32_t entries);
int var_list_companion_set(uint8_t code, uint8_t number, uint32_t index, uint8_t value);
int var_dclist_set(uint8_t number, uint32_t index, uint8_t value);
int var_list_companion_fill(uint8_t number, uint8_t value);
int var_list_companion_set_flag(uint8_t number, uint8_t value);
int var_list_companion_delete(uint8_t code, uint8_t number);
int var_companion_delete_by_name(const char* list_name);
int var_dclist_delete_all();
// Entry access on a companion's bytes (`size` bytes at block): entry i lives
// in byte 4 + (i - 1) / 2, odd i in the high half.
int var_companion_locate(const uint8_t* block, uint32_t size, uint32_t index, uint32_t* byte, int* low, uint8_t* value);
int var_companion_put(uint8_t* block, uint32_t size, uint32_t index, uint8_t value);
// Entries from k up one place (direction > 0, insert at k) or the entries
// behind k down one place (direction < 0, delete at k), over `entries`.
int var_companion_shift(uint8_t* block, uint32_t size, uint32_t entries, uint32_t k, int direction);
int var_list_companion_growth(uint8_t code, uint8_t number, uint32_t more, uint32_t* bytes);

// Whole lists --------------------------------------------------------------
int var_list_create(uint8_t code, uint8_t number, uint32_t count);
int var_list_ensure(uint8_t code, uint8_t number, uint32_t count);
int var_list_fill_create(const CalcValue* value, uint8_t code, uint8_t number, uint32_t count);
int var_list_store_value(ListRef* value, uint8_t code, uint8_t number);
int var_list_delete(uint8_t code, uint8_t number);
int var_list_copy(uint8_t code, uint8_t number, uint8_t target, int clear);
int var_list_companion_copy(uint8_t code, uint8_t number, uint8_t target_code, uint8_t target_number);
int var_list_copy_unnamed_to_statv();
int var_list_write_header(uint8_t number, const char* name);
int var_list_clear_name(uint8_t number);

// Elements ---------------------------------------------------------------
int var_list_store_element(uint8_t code, uint8_t number, uint32_t index, const CalcValue* value);
int var_list_insert_element(const CalcValue* value, uint8_t code, uint8_t number, uint32_t index);
int var_list_delete_element(uint8_t number, uint32_t index);
int var_grow_current(uint32_t n, uint32_t offset);
uint32_t var_list_sole_complex(uint32_t count);

// The colour companions of list `number` put in the order of a sort's index
// (var_list_sort, in the calculation module). 0, or 52 when the heap refuses.
int var_list_companion_permute(uint8_t number, const uint16_t* index, uint32_t count);
