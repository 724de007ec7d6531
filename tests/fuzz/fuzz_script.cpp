// A script file of the storage memory loaded into the editor's text block
// and measured as saved.
#include "firmware/python/editor/pyedit.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/heap.h"
#include "host/core/host_settings.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    fuzz_storage_root();
    var_reset_all();
    pyfiles_reset();
    host_exam_state = 0;
    g_pyedit.block = static_cast<PyeditBlock*>(host_heap_alloc(sizeof(PyeditBlock)));
    return g_pyedit.block != nullptr;
  }();
  if (!ready) return 0;
  fuzz_put("f.py", data, size);
  int lines = 0, widest = 0;
  // Loaded, it is measured as it would be saved (UTF-8 again).
  if (pyedit_load_core("f.py", &lines, &widest) == 1) (void)pyedit_saved_size(g_pyedit.block);
  return 0;
}
