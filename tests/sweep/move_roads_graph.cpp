// The Graph application's copies of a function text: the function list's
// copy of one function into another, its COPY into the clipboard, a graph
// memory stored from the function list, and a function's line stored in a
// function memory and recalled into it.
#include <cstdio>
#include <cstring>

#include "firmware/graph/fmem/fmem.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funclist_linear/funclist_linear.h"
#include "firmware/graph/funclist_math/funclist_math.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/statapp/sgraph_regcopy/sgraph_regcopy.h"
#include "firmware/storage/graphcond/graph_services.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "registry/key_codes.h"
#include "tests/sweep/move_tally.h"

namespace {
constexpr uint16_t kYEquals = 0x108;

std::string function_text(int n) {
  uint8_t buffer[kGraphFuncMaxText + 1] = {};
  graph_func_read_text(n, buffer);
  // The text up to its 0, two-byte tokens (Xmin's 0 among them) whole.
  size_t k = 0;
  while (buffer[k]) k += str_is_lead_byte(buffer[k]) ? 2 : 1;
  return std::string(reinterpret_cast<char*>(buffer), k);
}

// Function 1 holds the text (as the list stores a typed line), every other
// function is empty, in the Graph application.
bool one_function(const std::string& text) {
  std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "%s", "@GRAPH");
  for (int n = 1; n <= 20; ++n) graph_func_delete(n);
  std::vector<uint8_t> line(text.begin(), text.end());
  line.resize(kGraphFuncMaxText + 1, 0);
  if (graph_func_store_entry(line.data(), 1, 0, 0, 0) != 0) return false;
  graph_func_set_type(1, kYEquals);
  return true;
}
}  // namespace

void move_function_copy_road(MoveTally& tally, const MoveText& t) {
  const std::string name = "function list copy of Y1 into Y2: " + t.what;
  if (!one_function(t.bytes)) return tally.road(name, false, "not stored");
  const std::string before = function_text(1);
  const int code = sgraph_regression_to_function(1, 2, kYEquals, 0);
  // A text that is no expression (characters of text only) is refused with
  // its message, nothing written.
  const bool moved = code == 0 && function_text(2) == before;
  const bool refused = code == kRegCopyBadData && function_text(2).empty();
  tally.road(name, before == t.arrives && function_text(1) == before && (moved || refused),
             move_hex(before) + " -> " + move_hex(function_text(2)) + " (code " + std::to_string(code) + ")");
}

void move_function_copy_roads(MoveTally& tally) {
  // Expressions with each two-byte token kind a function holds, and at the
  // function text's limit (254 bytes) and one below it.
  using namespace std::string_literals;
  const std::string along(252, 'A');
  const MoveText kExpressions[] = {
      {"expression with Xmin",
       "1\x89\x7F\x00\x89"
       "2"s,
       "1\x89\x7F\x00\x89"
       "2"s,
       true},
      {"expression with a blank second byte", "\xE6\x20X\x7F\x00"s, "\xE6\x20X\x7F\x00"s, true},
      {"expression of 253 bytes ending in Xmin", along.substr(1) + "\x7F\x00"s, along.substr(1) + "\x7F\x00"s, true},
      {"expression of 254 bytes ending in Xmin", along + "\x7F\x00"s, along + "\x7F\x00"s, true},
  };
  for (const MoveText& t : kExpressions) {
    const std::string name = "function list copy of Y1 into Y2: " + t.what;
    if (!one_function(t.bytes)) {
      tally.road(name, false, "not stored");
      continue;
    }
    const int code = sgraph_regression_to_function(1, 2, kYEquals, 0);
    tally.road(name, code == 0 && function_text(1) == t.arrives && function_text(2) == t.arrives,
               move_hex(t.bytes) + " -> " + move_hex(function_text(2)) + " (code " + std::to_string(code) + ")");
  }
}

void move_graph_memory_road(MoveTally& tally, const MoveText& t) {
  const std::string name = "graph memory store: " + t.what;
  if (!one_function(t.bytes)) return tally.road(name, false, "not stored");
  // Store In Graph Memory 1, as the function list's key opens it.
  move_queue_keys({'1', KEY_EXE});
  graph_memory_store_popup();
  MmItemInfo info;
  std::string kept = "-";
  if (mm_find_item("@GRAPH", "GMEM1", &info) == MM_OK) {
    // The setup bytes and count, the view windows, colours and headers,
    // then each function's text and its 0.
    const uint32_t windows = g_setup_record[SETUP_DUAL_SCREEN] == 0 ? 2 : 1;
    const uint32_t at = 20 + kViewWindowSize * windows + 20 + 80;
    if (info.size >= at + t.arrives.size() + 1)
      kept.assign(reinterpret_cast<const char*>(mm_area() + info.data + at), t.arrives.size() + 1);
  }
  tally.road(name, kept == t.arrives + '\0', move_hex(t.bytes) + " -> " + move_hex(kept));
}

void move_function_clip_road(MoveTally& tally, const MoveText& t) {
  const std::string name = "function list COPY of Y1: " + t.what;
  if (!one_function(t.bytes)) return tally.road(name, false, "not stored");
  var_clip_store("", 0, kClipLinear);
  GraphFuncListEntry entry{};
  entry.n = 1;
  graph_func_entry_copy_clip(&entry);
  uint32_t length = 0;
  const bool math = var_clip_kind(&length) == kClipMath;
  tally.road(name, math && move_clip_text() == t.arrives, move_hex(t.bytes) + " -> " + move_hex(move_clip_text()));
}

void move_function_line_fmem_road(MoveTally& tally, const MoveText& t) {
  const std::string name = "function memory STORE then RECALL in the function list's line: " + t.what;
  if (!one_function(t.bytes)) return tally.road(name, false, "not stored");
  var_fmem_store(1, "");
  // Y1's line opened with its text: STORE in memory 1 (the list it shows
  // closed by EXIT), AC, RECALL of memory 1, EXE stores the line.
  move_queue_keys({KEY_FMEM_STORE, '1', KEY_EXE, KEY_EXIT, KEY_AC, KEY_FMEM_RECALL, '1', KEY_EXE, KEY_EXE});
  const int r = graph_func_edit_line(KEY_RIGHT, 0, 1, 0, 1, 0);
  tally.road(name, r == FUNC_LIST_DONE && function_text(1) == t.arrives,
             move_hex(t.bytes) + " -> " + move_hex(function_text(1)) + " (" + std::to_string(r) + ")");
}
