/*
 * Forwards storage's progress and overwrite requests through one shared table of function
 * pointers. Each call tests its own entry first, so storage can run before the table is filled.
 */
#include "firmware/storage/dialog_hooks/storage_dialog_hooks.h"

// Zero-initialized, so every entry starts out null.
StorageDialogHooks g_storage_dialogs = {};

void storage_progress(int32_t current, const char* text, int32_t total, int use_messages, const uint32_t* messages) {
  if (g_storage_dialogs.progress) g_storage_dialogs.progress(current, text, total, use_messages, messages);
}

void storage_progress_file(int32_t current, int32_t total, const uint16_t* path) {
  if (g_storage_dialogs.progress_file) g_storage_dialogs.progress_file(current, total, path);
}

int storage_ask_overwrite(const char* name, int accept_ac) {
  return g_storage_dialogs.overwrite_name ? g_storage_dialogs.overwrite_name(name, accept_ac) : 0;
}
