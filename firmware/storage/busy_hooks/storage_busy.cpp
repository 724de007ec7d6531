#include "firmware/storage/busy_hooks/storage_busy.h"

StorageBusyHooks g_storage_busy = {};

void storage_arm_break() {
  if (g_storage_busy.arm_break) g_storage_busy.arm_break();
}

void storage_show_busy() {
  if (g_storage_busy.show_busy) g_storage_busy.show_busy();
}

void storage_show_busy_once() {
  if (g_storage_busy.show_busy_once) g_storage_busy.show_busy_once();
}
