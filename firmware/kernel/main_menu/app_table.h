#pragma once
// The application table of the main menu and the strip kinds of a Noterra
// document.
#include <cstdint>

#include "firmware/kernel/kern_state.h"

constexpr uint32_t kAppRecords = 22;  // the last is the add-in place

struct AppRecord {
  const char* folder;  // "@..." of at most 8 characters
  KernAppEntry entry;
  uint32_t flags;  // 0x10000 for Noterra, Program, Link and Memory
  const uint16_t* icon;  // 92 x 64 RGB565
  const uint16_t* icon_selected;
};
extern AppRecord g_app_table[kAppRecords];
// The name message of each record.
extern uint32_t g_app_name_message[kAppRecords];

// Rewrites records 16 to 21 and their name messages.
void menu_fill_addin_records();
// Every record but Python: tells the user that only Python is available.
void kern_app_unavailable(uint32_t first, uint32_t variant);

struct StripKindRecord {
  uint16_t kind;
  uint16_t variant;
  const char* folder;  // null for an empty place
  uint32_t name_message;
  KernAppEntry entry;
  const uint16_t* icon;
};
constexpr uint32_t kStripKinds = 25;
extern const StripKindRecord g_strip_kinds[kStripKinds];

// The descriptor a strip carries: its kind/variant word and folder name.
struct StripDescriptor {
  uint16_t kind;
  uint16_t variant;
  const char* folder;
  uint32_t name_message;
  KernAppEntry entry;
  const uint16_t* icon;
};
// Copies the record whose folder (first 8 bytes) and variant match into the
// descriptor and returns 1; else gives it the default icon and returns 0.
uint32_t strip_kind_find(StripDescriptor* descriptor);

// The Python application's entry, put in place by the install list; until
// then the Python record says the application is unavailable.
void app_table_set_python_entry(void (*entry)());
// Noterra's entry, which the Notes strip kind runs (put in place by the
// install list; until then the kind says the application is unavailable).
void app_table_set_notes_entry(void (*entry)());
