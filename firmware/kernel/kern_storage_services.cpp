/*
 * Forwards the kernel's storage requests through one table of function pointers, each checked for
 * null at the call. The table starts zeroed, so requests made before it is filled get the default
 * answers.
 */
#include "firmware/kernel/kern_storage_services.h"

#include "registry/error_codes.h"

KernStorageServices g_kern_storage = {};

int kstore_memory_check() { return g_kern_storage.memory_check ? g_kern_storage.memory_check() : 0; }

void kstore_memory_reset() {
  if (g_kern_storage.memory_reset) g_kern_storage.memory_reset();
}

void kstore_storage_reopen() {
  if (g_kern_storage.storage_reopen) g_kern_storage.storage_reopen();
}

uint32_t kstore_in_notr_mode() { return g_kern_storage.in_notr_mode ? g_kern_storage.in_notr_mode() : 0; }

uint32_t kstore_restore_work_state() {
  // Unlike the other forwards, this one fails by default: a caller told 0 would take the work
  // state as restored.
  return g_kern_storage.restore_work_state ? g_kern_storage.restore_work_state() : ERR_SYSTEM;
}

void kstore_mark_normal_mode() {
  if (g_kern_storage.mark_normal_mode) g_kern_storage.mark_normal_mode();
}

int kstore_folder_ready(const char* folder) {
  return g_kern_storage.folder_ready ? g_kern_storage.folder_ready(folder) : 0;
}

void kstore_app_work_clear() {
  if (g_kern_storage.app_work_clear) g_kern_storage.app_work_clear();
}

void kstore_background_forget() {
  if (g_kern_storage.background_forget) g_kern_storage.background_forget();
}
