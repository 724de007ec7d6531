#pragma once
// The boxes storage shows while it works live above it in firmware/dialogs
// (they read keys): the progress popup of long copies, imports and document
// writes, and the import's overwrite question. Storage reaches them through
// this table, filled by dialogs_install from the start-up list; an empty
// entry shows nothing, and an empty question answers as if skipped (the
// stored item is kept). The error box and closing a popup go through the
// kernel's forwards (kern_screen_services.h).
#include <cstdint>

struct StorageDialogHooks {
  // The progress popup: current of total, with a text or message lines.
  void (*progress)(int32_t current, const char* text, int32_t total, int use_messages, const uint32_t* messages);
  // The same, naming a storage-memory file.
  void (*progress_file)(int32_t current, int32_t total, const uint16_t* path);
  // "overwrite?" for item `name`: the key that closed the question.
  int (*overwrite_name)(const char* name, int accept_ac);
};
extern StorageDialogHooks g_storage_dialogs;

void storage_progress(int32_t current, const char* text, int32_t total, int use_messages, const uint32_t* messages);
void storage_progress_file(int32_t current, int32_t total, const uint16_t* path);
// The key that closed the question, 0 when there is none to ask.
int storage_ask_overwrite(const char* name, int accept_ac);
