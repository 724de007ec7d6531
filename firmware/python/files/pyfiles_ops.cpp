// The operations of the script file layer: each one picks the store from
// the examination-mode state word, then works on a storage file or on a
// main-memory item.
#include <cstring>

#include "firmware/python/files/pyfiles_internal.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/vars/vars.h"

namespace {
// Opens and records a storage handle; a full table refuses the open so that
// no handle escapes pyport_close_all.
int32_t open_recorded(const StorageUnit* path, int mode) {
  StorageHandle h = fls_open(path, mode);
  if (h < 0) return h;
  if (pyport_handle_table(h, 1) < 0) {
    fls_close(h);
    return FLS_TOO_MANY_FILES;
  }
  return h;
}

bool is_byte_order_mark(const uint8_t mark[3]) { return mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF; }
}  // namespace

// A script read from its start skips the byte-order mark that opens it,
// here for both stores: the editor and the interpreter read on from there.
int32_t pyport_open(int mode, const char* name) {
  uint8_t mark[3] = {};
  if (pyfiles_exam_store()) {
    int32_t h = pyfiles_memory_open(name);
    if (h < 0 || !(mode & 1)) return h;
    if (pyfiles_memory_read(h, mark, 3) != 3 || !is_byte_order_mark(mark)) pyfiles_record(h)->position = 0;
    return h;
  }
  StorageUnit path[kPyPathBufferSize];
  if (!pyport_storage_path(name, path)) return FLS_BAD_PATH;
  int32_t h = open_recorded(path, mode);
  if (h < 0 || !(mode & 1)) return h;
  // Any other start is read again from the beginning through a fresh open.
  if (fls_read(h, -1, mark, 3) == 3 && is_byte_order_mark(mark)) return h;
  pyport_handle_table(h, 2);
  fls_close(h);
  return open_recorded(path, mode);
}

int pyport_close(int32_t handle) {
  if (pyfiles_exam_store()) {
    PyFileRecord* r = pyfiles_record(handle);
    if (!r) return -1;
    r->name[0] = 0;
    r->position = -1;
    return 0;
  }
  pyport_handle_table(handle, 2);
  return fls_close(handle);
}

void pyport_close_all() {
  if (!pyfiles_exam_store()) {
    for (int32_t& h : g_pyfiles.handles)
      if (h != -1) {
        fls_close(h);
        h = -1;
      }
  }
  for (PyFileRecord& r : g_pyfiles.records) {
    r.name[0] = 0;
    r.position = -1;
  }
}

int32_t pyport_read(int32_t handle, void* buffer, uint32_t count) {
  if (pyfiles_exam_store()) return pyfiles_memory_read(handle, buffer, count);
  if (count > 0x7FFFFFFF) count = 0x7FFFFFFF;
  return fls_read(handle, -1, buffer, static_cast<int32_t>(count));
}

int32_t pyport_write(int32_t handle, const void* buffer, uint32_t count) {
  if (pyfiles_exam_store()) return pyfiles_memory_write(handle, buffer, count);
  if (count > 0x7FFFFFFF) return FLS_WRITE_FAILED;
  return fls_write(handle, buffer, static_cast<int32_t>(count));
}

int32_t pyport_length(int32_t handle) {
  if (pyfiles_exam_store()) return pyfiles_memory_length(handle);
  int n = fls_file_size(handle);
  return n < 0 ? -2 : n;
}

int32_t pyport_record_info(int32_t handle, char* buffer) {
  PyFileRecord* r = pyfiles_record(handle);
  if (!r) return -1;
  if (buffer) str_cat(buffer, r->name);
  return r->position;
}

int pyport_create(const char* name) {
  if (pyfiles_exam_store()) return pyfiles_memory_create(name);
  StorageUnit path[kPyPathBufferSize];
  if (!pyport_storage_path(name, path)) return FLS_BAD_PATH;
  return fls_create(path, 1, nullptr);
}

int pyport_delete_script(const char* name) {
  if (pyfiles_exam_store()) return pyfiles_memory_delete(name);
  StorageUnit path[kPyPathBufferSize];
  if (!pyport_storage_path(name, path)) return FLS_BAD_PATH;
  return fls_delete(path);
}

uint32_t pyport_free_space() {
  uint32_t free_bytes = 0;
  if (pyfiles_exam_store()) {
    var_memory_usage(nullptr, nullptr, &free_bytes);
    return free_bytes;
  }
  return fls_free_space(&free_bytes) < 0 ? 0 : free_bytes;
}
