// A picture file as the graph screen takes it: loaded as the background,
// its colour depth read as the background setting's file, its view window
// taken as the current one and by the V-Window screen, and its view window
// and fade written back into it.
#include <cstring>

#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = calc_memory_create() && var_reset_all() == 0;
  if (!ready) return 0;
  fuzz_put("g.g3p", data, size);
  static const auto path = fuzz_path("\\\\fls0\\g.g3p");
  GraphBackground state{};
  graph_pict_load_file(path.data(), &state);
  var_store_background(path.data());
  g_setup_record[SETUP_BACKGROUND] = kBackgroundFile;
  int depth = 0;
  graph_background_depth(&depth);
  graph_view_window_from_picture(path.data());
  uint8_t taken[132] = {};
  vwin_read_picture_window(path.data(), taken);
  vwin_from_picture(taken);
  static const uint8_t window[132] = {};
  graph_pict_store_vwin(path.data(), window);
  fuzz_put("g.g3p", data, size);
  graph_pict_store_fade(path.data(), 50);
  return 0;
}
