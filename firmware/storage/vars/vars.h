#pragma once
// The variable layer over the main-memory store: items named by variable
// kind, one current item, text items with spare room, the layer's result
// codes, memory usage and the full reset. Firmware thread only.
#include <cstdint>

#include "firmware/kernel/sysstate/letter_values.h"

// Variable kinds that have a meaning of their own.
constexpr uint8_t kVarKindLetter = 0;
constexpr uint8_t kVarKindProgram = 1;
constexpr uint8_t kVarKindText = 4;
constexpr uint8_t kVarKindNamed = 254;
constexpr uint8_t kVarKindWork = 255;
constexpr uint8_t kVarKindNone = 128;
constexpr uint8_t kVarNoCurrent = 0x80;
constexpr uint8_t kVarTypeNamed = 212;

// Codes the layer produces itself (besides those mapped from the store).
enum VarCode : int {
  VAR_OK = 0,
  VAR_WRITTEN_TO_END = 1,
  VAR_GREW = 2,
  VAR_KIND_ZERO = 16,
  VAR_NO_FOLDER_NAME = 17,
  VAR_NO_ITEM_NAME = 18,
  VAR_LETTER_PAST_END = 21,
  VAR_READ_PAST_END = 26,
  VAR_FINANCE_EMPTY = 35,
  VAR_ITEM_EXISTS = 36,
  VAR_NAMED_EXISTS = 37,
  VAR_NO_ITEM = 64,
  VAR_FOLDER_EMPTY = 65,
  VAR_NO_CURRENT = 80,
  VAR_NO_ROOM = 81,
  VAR_INSERT_LETTER = 85,
  VAR_REMOVE_LETTER = 86,
  VAR_STEP_LETTER = 87,
};

// The current item: later reads and writes look it up again by folder and
// name each time, so it survives shifts of main memory.
struct CurrentItem {
  char folder[9];
  uint8_t name[9];  // for a letter variable its one-byte token
  uint8_t kind;     // 0x80: none
};
extern CurrentItem g_var_current;

// Slot of a letter token, or -1 (0x90 reads as X).
int var_letter_slot(uint8_t token);

int var_error_code(int store_code);
uint8_t var_kind_of_type(uint8_t type);
uint8_t var_type_of_kind(uint8_t kind);
const char* var_kind_folder(uint8_t kind);

void var_current_clear();
// Removes the work items of "@APLWORK" (kind 255) that the last application
// left, and forgets the current item.
void var_app_work_clear();
void var_current_set(const char* folder, const char* name, uint8_t kind);

int var_create_item(uint8_t kind, const char* name, uint32_t size, const void* source);
int var_create_in_folder(const char* folder, const char* name, uint32_t size, const void* source);

// Data positions come back as RAM handles (offsets into the calculator RAM).
int var_find_by_kind(uint8_t kind, const char* name, uint32_t* size);
int var_find_kind_data(uint8_t kind, const char* name, uint32_t* size, uint32_t* data);
int var_find_named(const char* folder, const char* name, uint32_t* size);
int var_find_named_ex(const char* folder, const char* name, uint32_t* size, uint32_t* data);
int var_find_kind_by_prefix(uint8_t kind, const char* prefix, int direction);
int var_find_by_prefix(const char* folder, const char* prefix, int direction);
int var_step_current(int direction);

int var_current_name(char* out9);
int var_current_info(uint8_t* kind, uint32_t* size);
int var_current_data(uint32_t* size, uint32_t* data);
int var_read_current(uint32_t k, uint32_t n, void* destination);
int var_write_current(uint32_t n, const void* source, uint32_t offset);
int var_insert_into_current(uint32_t offset, uint32_t n, const void* source);
int var_remove_from_current(uint32_t n, uint32_t offset);

int var_write_item_bytes(uint8_t kind, const char* name, const void* source, uint32_t offset, uint32_t n);
int var_write_named_bytes(const char* folder, const char* name, const void* source, uint32_t offset, uint32_t n);
int var_insert_text_system(const char* name, uint32_t offset, uint32_t n, const void* source);
int var_insert_named_bytes(const char* folder, const char* name, uint32_t offset, uint32_t n, const void* source);
int var_remove_item_bytes(uint8_t kind, const char* name, uint32_t n, uint32_t offset);

int var_delete(uint8_t kind, const char* name);
int var_delete_named(const char* folder, const char* name);
int var_clear_folder();
// Deletes every item of the folder whose name begins with the prefix.
int var_delete_by_prefix(const char* folder, const char* prefix);

int var_memory_usage(uint32_t* total, uint32_t* used, uint32_t* free_bytes);
int var_reset_all();
