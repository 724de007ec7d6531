#pragma once
// What the kernel's start, resets and launches ask of storage. Storage lies
// above the kernel (it reads keys and the SETUP record through it), so it
// fills this table (storage_install_kernel_services, from the start-up
// list). The kstore_ forwards are what kernel files call; with an entry
// empty, as in a program that drives the kernel without storage, main
// memory counts as sound and stays as it is, there is no Noterra work file,
// and an application's folder counts as there.
#include <cstdint>

struct KernStorageServices {
  int (*memory_check)();                    // 0 when main memory's folders and items are sound
  void (*memory_reset)();                   // main memory emptied to its initial folders
  void (*storage_reopen)();                 // the storage memory's open files closed, its records scanned
  uint32_t (*in_notr_mode)();               // 1 when the last run ended inside Noterra
  uint32_t (*restore_work_state)();         // that run's main memory back: 0, or an error-box code
  void (*mark_normal_mode)();               // the work file says the run is out of Noterra
  int (*folder_ready)(const char* folder);  // 0 when the folder is there or was made
  void (*app_work_clear)();                 // the work items an application left in "@APLWORK"
  void (*background_forget)();              // the SETUP background picture's item removed
};
extern KernStorageServices g_kern_storage;

int kstore_memory_check();
void kstore_memory_reset();
void kstore_storage_reopen();
uint32_t kstore_in_notr_mode();
// 23 (the system error) when no storage restores it.
uint32_t kstore_restore_work_state();
void kstore_mark_normal_mode();
int kstore_folder_ready(const char* folder);
void kstore_app_work_clear();
void kstore_background_forget();
