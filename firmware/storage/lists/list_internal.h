#pragma once
// Helpers shared by the list files: finding a list by code and number,
// reading its header with the count checked against the item's size.
#include <cstdint>

#include "firmware/number/setup/setup_bytes.h"
#include "firmware/storage/lists/lists.h"

// A writer's 0, 1 or 2 all mean success.
inline bool list_ok(int code) { return code >= 0 && code <= 2; }
inline int list_result(int code) { return list_ok(code) ? 0 : code; }
inline void put16(uint8_t* p, uint32_t v) { p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8); }
inline uint32_t get16(const uint8_t* p) { return p[0] | p[1] << 8; }

uint32_t list_free_memory();
uint8_t list_setup_byte(SetupByte index);

// The list's name (empty when it names nothing); true when there is one.
bool list_name(uint8_t code, uint8_t number, char name[9]);
// Finds the item of `name` (kind 5, becomes current); 64 for an empty name.
int list_select_name(const char* name, uint32_t* size);
int list_select(uint8_t code, uint8_t number, char name[9], uint32_t* size);

// The current list's header with its count; 26 when the count does not fit
// the item (a complex list must hold both areas whole).
struct ListShape {
  uint8_t header[16];
  uint32_t count;
  uint32_t size;
  bool complex;
};
int list_read_shape(ListShape* shape);
// Writes the count into the current list's header, bytes 12-15 zero.
int list_write_count(ListShape* shape, uint32_t count);
// Deletes a list item by name and its companion.
void list_delete_with_companion(const char* name);
// Applies the exact-form conversion of a reader when SETUP byte 98 is 0.
void list_convert_exact(CalcValue* value);
