#pragma once
// Where a sheet's bytes live: an item of "@SSHEET" in main memory, or the
// work container (a buffer of at most 102,400 bytes and its recorded size).
// The low-level operations take a SheetBase instead of an address; a
// main-memory sheet is found again after every insertion or removal, since
// main memory moves.
#include <cstdint>

struct SheetBase {
  uint8_t* data = nullptr;  // the sheet's first byte; valid until main memory next changes
  uint32_t size = 0;
  char name[9] = {};                  // the item's name, for a main-memory sheet
  uint8_t* buffer = nullptr;          // the work container, or null
  uint32_t* recorded_size = nullptr;  // the container's size
};

// Finds sheet item `name` of "@SSHEET" (it becomes the current item); false
// when it is missing or the name is empty.
bool sheet_base_find(const char* name, SheetBase* base);
// The work container: `size` is its recorded size, kept up to date.
SheetBase sheet_base_container(uint8_t* buffer, uint32_t* size);
bool sheet_base_is_container(const SheetBase* base);
// Finds the bytes again after a change; false when the item is gone.
bool sheet_refresh_base(SheetBase* base, uint32_t* size);
// Bytes that may still be inserted: free main memory, or what the
// container has left.
uint32_t sheet_free_room(const SheetBase* base);
// Insert `count` bytes (a multiple of 4) at `offset` from `source` (zeros
// when null), or remove them. 0, or the storage layer's code; a failure
// changes nothing. The base is found again afterwards.
int sheet_insert_bytes(SheetBase* base, uint32_t offset, uint32_t count, const void* source);
int sheet_remove_bytes(SheetBase* base, uint32_t offset, uint32_t count);
