// The screen and dialog lines of `orvantis-probe scene geodoc`: Edit
// Animations, the measurement table (its columns set up by `table add`),
// Add Table, the text and translation dialogs, Store Picture, Fade I/O and
// the background reload; `list N` reads a list back. Keys come from the
// headless options; each line prints the function's result.
#include <new>
#include <string>
#include <vector>

#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/numerics/datasets/geo_dataset.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/dialogs/geo_dialogs.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/screens/geo_screens.h"
#include "firmware/storage/lists/lists.h"
#include "host/core/heap.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/probe_geodoc.h"

namespace {
using Words = std::vector<std::string>;

bool small_int(const std::string& s, long lo, long hi, long* out) {
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  *out = std::stol(s);
  return *out >= lo && *out <= hi;
}

// table add "TITLE" (R <num> | E <code>)...: a column of the editor's table.
bool table_add(const Words& w, std::string* out) {
  std::vector<uint8_t> title;
  if (w.size() < 3 || w[1] != "add" || !call_parse_text(w[2], title) || (w.size() - 3) % 2) return false;
  std::vector<BcdWork> values;
  for (size_t i = 3; i < w.size(); i += 2) {
    BcdWork x;
    long code = 0;
    if (w[i] == "R" && geo_parse_number(w[i + 1], x))
      values.push_back(x);
    else if (w[i] == "E" && small_int(w[i + 1], 1, 255, &code))
      values.push_back(geo_num_error(static_cast<uint16_t>(code)));
    else
      return false;
  }
  if (!geo_editor) return false;
  if (!geo_editor->table) geo_editor->table = new (std::nothrow) GeomTableList;
  SimpleDataSet* column = new (std::nothrow) SimpleDataSet(static_cast<uint32_t>(values.size()));
  if (!geo_editor->table || !column) return false;
  for (const BcdWork& x : values) column->append(x);
  title.push_back(0);
  std::snprintf(column->name, sizeof column->name, "%s", reinterpret_cast<const char*>(title.data()));
  geo_editor->table->append(column);
  *out = std::to_string(geo_editor->table->count);
  return true;
}

// list N: `L <n> <num>...` of list N of the current list file, or `none`.
std::string list_text(uint8_t n) {
  const uint32_t count = var_list_dim(0, n);
  if (!count) return "none";
  std::string s = "L " + std::to_string(count);
  for (uint32_t i = 1; i <= count; ++i) {
    CalcValue v{};
    var_list_get(0, n, i, &v);
    s += " " + expr_num_text(v.b);
  }
  return s;
}

bool screens_op(const Words& w, std::string* out) {
  const std::string& n = w[0];
  long v = 0;
  if (n == "screen" && w.size() == 2 && w[1] == "animedit") {
    *out = std::to_string(geo_anim_edit_screen());
  } else if (n == "screen" && (w.size() == 2 || w.size() == 3) && w[1] == "table") {
    if (w.size() == 3 && !small_int(w[2], 0, 1000, &v)) return false;
    geo_table_screen(static_cast<int32_t>(v));
    *out = "0";
  } else if (n == "cmd" && w.size() == 2 && w[1] == "addtable") {
    *out = std::to_string(geo_cmd_add_table());
  } else if (n == "table") {
    return table_add(w, out);
  } else if (n == "list" && w.size() == 2 && small_int(w[1], 1, 26, &v)) {
    *out = list_text(static_cast<uint8_t>(v));
  } else if (n == "dialog" && w.size() == 2 && w[1] == "text") {
    *out = std::to_string(geo_text_dialog());
  } else if (n == "dialog" && w.size() == 2 && w[1] == "translate") {
    *out = std::to_string(geo_translation_dialog());
  } else if (n == "storepicture" && w.size() == 1) {
    *out = std::to_string(geo_store_picture());
  } else if (n == "fade" && w.size() == 1) {
    *out = std::to_string(geo_fade_dialog());
  } else if (n == "reload" && (w.size() == 1 || (w.size() == 2 && small_int(w[1], 0, 1, &v)))) {
    const uint32_t generation = host_heap_generation();
    *out = std::to_string(geo_background_reload(static_cast<int32_t>(v)));
    // The retry rebuilds the workspace on an emptied heap: every handle and
    // the scene's generator are stale then.
    if (host_heap_generation() != generation) geodoc_heap_released();
  } else {
    return false;
  }
  return true;
}
}  // namespace

bool geodoc_screens_word(const std::string& word) {
  for (const char* k : {"screen", "table", "list", "dialog", "storepicture", "fade", "reload"})
    if (word == k) return true;
  return false;
}

bool geodoc_screens_op(const Words& w, std::string* out, bool* handled) {
  *handled = !w.empty() && (geodoc_screens_word(w[0]) || (w[0] == "cmd" && w.size() == 2 && w[1] == "addtable"));
  if (!*handled) return false;
  return screens_op(w, out);
}
