// A picture file as a Geometry document's background, through Fade I/O:
// the dialog reloads it into the view (a damaged one reports its error,
// closed with EXIT at once; a read that fails for memory is tried again
// after the workspace was rebuilt), shows it under the slider, and EXIT
// reloads it once more, refitted to the view.
#include <cstring>
#include <new>
#include <vector>

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/ui/dialogs/geo_dialogs.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "host/core/calc_ram.h"
#include "host/core/key_queue.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
// Every box and popup that waits gets EXIT.
void press_exit() { key_push_direct(KEY_EXIT); }
}  // namespace

// An input frees some 20 KB: under the default quarantine (256 MB) every
// block of a short run would be fresh memory, first touched (a page fault,
// the allocator's fill); with 4 MB a freed block still stays poisoned for
// some 200 inputs after its own.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=4"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = calc_memory_create();
  if (!ready) return 0;
  key_set_wait_hooks(press_exit, nullptr);
  mm_format();
  mm_create_folder("@GEOM", nullptr);
  std::strcpy(geo_item_name, "FUZZ");
  geo_workspace_open();
  fuzz_put("b.g3p", data, size);
  if (geo_document) {
    static const char kPath[] = "\\\\fls0\\b.g3p";
    std::vector<uint16_t> units(kPath, kPath + sizeof kPath);
    geo_doc_set_background_path(geo_document, units.data());
    geo_fade_dialog();
  }
  geo_workspace_close();
  key_set_wait_hooks(nullptr, nullptr);
  key_flush();
  return 0;
}
