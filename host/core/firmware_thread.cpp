#include "host/core/firmware_thread.h"

#include <cstring>
#include <thread>

#include "host/core/calc_ram.h"
#include "host/core/host_storage_paths.h"
#include "platform/fs.h"
#include "platform/paths.h"

bool firmware_prepare() {
  if (!calc_memory_create()) return false;
  std::memset(g_ram_signature, 0, sizeof g_ram_signature);
  plat_unlink(plat_current_dir() + "/FLASH_Folder/NOTRWORK.tmp");
  // The Noterra state of an earlier run is restored by the kernel's boot.
  host_documents_path(0);
  host_documents_path(1);
  host_make_storage_folders();
  return true;
}

void CThread::run(CThread* self, FirmwareEntry entry) {
  entry();
  self->returned_ = true;
}

bool CThread::start(FirmwareEntry entry) {
  bool expected = false;
  if (!started_.compare_exchange_strong(expected, true)) return true;
  if (!firmware_prepare()) return false;
  // The thread is never joined: it ends with the process.
  std::thread(run, this, entry).detach();
  return true;
}
