// Saving the text block as a script. The old script is replaced only once the
// new text is safely written: in the storage memory by one whole-file
// replacement, in Examination Mode by keeping a copy of the old
// item that is written back when the new one cannot be made.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/editor/pyedit.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/storage/fls/fls_replace.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/heap.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

namespace {
constexpr int kChunkLines = 50;
constexpr int kChunkSize = 25600;
constexpr char kExamFolder[] = "@PYTHON";

// Writes the text in chunks of up to 50 lines; false when a write failed.
template <typename Write>
bool write_text(PyeditBlock* block, Write write) {
  char* chunk = static_cast<char*>(host_heap_alloc(kChunkSize + 8));
  if (!chunk) return false;
  PyeditBlock* saved = g_pyedit.block;
  g_pyedit.block = block;
  bool ok = true;
  int line = 1;
  bool at_end = false;
  while (ok && !at_end && line <= kPyeditLines) {
    int n = 0;
    for (int i = 0; i < kChunkLines && line <= kPyeditLines && n + kPyeditLineTextSize <= kChunkSize; ++i, ++line) {
      int r = pyedit_line_text(chunk + n, line, 1);
      n += static_cast<int>(std::strlen(chunk + n));  // utf-8: a line as the file holds it
      if (r != 1) {
        at_end = true;
        break;
      }
    }
    if (n > 0 && !write(chunk, n)) ok = false;
  }
  g_pyedit.block = saved;
  host_heap_free(chunk);
  return ok;
}

int exam_error() { return pyfiles_exam_store() ? ERR_MEMORY : ERR_STORAGE_MEMORY_FULL; }

bool script_exists(const char* name) {
  int h = pyport_open(1, name);
  if (h < 0) return false;
  pyport_close(h);
  return true;
}

// Storage memory: the text goes into a new file beside the script, which
// takes the script's place in one step once complete (a failure or a crash
// at any point leaves the old script as it was).
int save_storage(const char* name, PyeditBlock* block) {
  StorageUnit path[kStoragePathLimit + 1];
  if (!pyport_storage_path(name, path)) return FLS_SAVE_PROTECTED;
  StorageReplace file;
  if (fls_replace_open(path, &file) != 0) return fls_save_error(FLS_SAVE_PROTECTED);
  sbar_busy_show();
  bool ok = write_text(block, [&](const char* p, int n) { return fls_write(file.handle, p, n) >= 0; });
  if (!ok) {
    fls_replace_abandon(&file);
    return fls_save_error(FLS_SAVE_FULL);
  }
  return fls_replace_commit_outcome(&file, FLS_SAVE_PROTECTED);
}

// Main memory: a copy of the old item is kept on the firmware heap and
// written back when the new item cannot be created or written.
int save_main_memory(const char* name, PyeditBlock* block) {
  char lower[13];
  pyport_lower_name(name, lower);
  uint8_t* old = nullptr;
  uint32_t old_size = 0;
  const bool existed = script_exists(name);
  if (existed) {
    if (var_find_named(kExamFolder, lower, &old_size) != 0) return FLS_SAVE_PROTECTED;
    old = static_cast<uint8_t*>(host_heap_alloc(old_size ? old_size : 1));
    if (!old) return ERR_MEMORY;
    if (var_read_current(0, old_size, old) != 0) {
      host_heap_free(old);
      return ERR_MEMORY;
    }
    if (pyport_delete_script(name) != 0) {
      host_heap_free(old);
      return FLS_SAVE_PROTECTED;
    }
  }
  auto give_back = [&](int code) {
    if (existed) {
      pyport_delete_script(name);
      var_create_in_folder(kExamFolder, lower, old_size, old);
      host_heap_free(old);
    }
    return code;
  };
  if (script_exists(name) || pyport_create(name) != 0) return give_back(FLS_SAVE_PROTECTED);
  int h = pyport_open(2, name);
  if (h < 0) return give_back(ERR_MEMORY);
  sbar_busy_show();
  bool ok = write_text(block, [&](const char* p, int n) { return pyport_write(h, p, n) >= 0; });
  pyport_close(h);
  if (!ok) return give_back(ERR_MEMORY);
  if (old) host_heap_free(old);
  return 0;
}
}  // namespace

uint32_t pyedit_saved_size(PyeditBlock* block) {
  PyeditBlock* saved = g_pyedit.block;
  g_pyedit.block = block;
  char text[kPyeditLineTextSize];
  uint32_t total = 0;
  for (int line = 1; line <= kPyeditLines; ++line) {
    int r = pyedit_line_text(text, line, 1);
    total += static_cast<uint32_t>(std::strlen(text));  // utf-8: a line as the file holds it
    if (r != 1) break;
  }
  g_pyedit.block = saved;
  return total;
}

int pyedit_space_check(const char* name, PyeditBlock* block) {
  uint64_t needed = pyedit_saved_size(block);
  if (pyfiles_exam_store()) needed = (needed + 27) & ~uint64_t{3};
  uint64_t available = pyport_free_space();
  int h = pyport_open(1, name);
  if (h >= 0) {
    int n = pyport_length(h);
    if (n > 0) available += static_cast<uint64_t>(n);
    pyport_close(h);
  }
  return available >= needed ? 1 : 0;
}

int pyedit_save_core(const char* name, PyeditBlock* block) {
  if (!pyedit_space_check(name, block)) return exam_error();
  return pyfiles_exam_store() ? save_main_memory(name, block) : save_storage(name, block);
}

uint32_t pyedit_save(int leave, const char* name, PyeditBlock* block) {
  int r = pyedit_save_core(name, block);
  if (r == 0) return KEY_EXE;
  err_show_box(static_cast<uint32_t>(r), 1);
  // The text is in place though not yet safe on the disk: it is saved.
  if (r == FLS_SAVE_NOT_SYNCED) return KEY_EXE;
  return leave ? KEY_AC : KEY_EXIT;
}
