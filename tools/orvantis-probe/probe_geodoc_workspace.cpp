// The workspace and menu lines of `orvantis-probe scene geodoc`: close,
// handler NAME, menu TITLE CMD, menudump, get pick_filter, del ITEM, cut
// ITEM, keyfill, keycount.
#include <cstdlib>
#include <string>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/menus/geo_menus.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "host/core/key_queue.h"
#include "tools/orvantis-probe/probe_geodoc.h"

namespace {
using Words = std::vector<std::string>;

// The control code geo_cmd_expression queues; keyfill fills with it too.
constexpr uint16_t kFillCode = 30016;

// Accepts names of 1 to 8 characters.
bool item_arg(const std::string& w) { return !w.empty() && w.size() <= 8; }

// The first half of the item's bytes (rounded down to 4) stay.
std::string cut_item(const std::string& item) {
  MmItemInfo info;
  // A nonzero code from the lookup becomes the line's result, so a missing item shows its code and
  // is not treated as a bad line.
  if (int code = mm_find_item(kGeoDocumentFolder, item.c_str(), &info)) return std::to_string(code);
  // The division binds before the mask: a size of 22 gives 11, then 8 bytes kept and 14 removed.
  // Items under 8 bytes keep nothing.
  const uint32_t keep = info.size / 2 & ~3u;
  const int code = mm_remove_bytes(kGeoDocumentFolder, item.c_str(), keep, info.size - keep);
  return code ? std::to_string(code) : "0 size=" + std::to_string(keep);
}

bool number(const std::string& w, uint32_t* out) {
  char* end = nullptr;
  const unsigned long v = std::strtoul(w.c_str(), &end, 10);
  // The minus sign is refused by hand because strtoul accepts it and wraps the value. The empty
  // test comes before w[0] is looked at.
  if (w.empty() || *end || w[0] == '-' || v > 0xFFFFFFFFul) return false;
  *out = static_cast<uint32_t>(v);
  return true;
}

std::string run_handler(GeoMenuOp op) {
  // A handler without a known name still runs and prints `?` in place of the name.
  const char* name = geo_handler_name(op);
  return std::to_string(op()) + " " + (name ? name : "?");
}

// `menu T G m,mode,cmd ...` per record, `handlers N cmd=name ...` per table.
std::string menu_dump() {
  std::string s;
  for (const GeoMenuRecord& m : kGeoMenus) {
    // The first record opens the string, so it alone goes without the separator.
    s += (s.empty() ? "menu " : " | menu ") + std::to_string(m.title) + " " + std::to_string(m.group);
    for (uint32_t i = 0; i < m.count; ++i) {
      const GeoMenuItem& it = m.items[i];
      s += " " + std::to_string(it.message) + "," + std::to_string(it.tool_mode) + "," + std::to_string(it.command);
    }
  }
  for (int n = 0; n < kGeoHandlerTableCount; ++n) {
    const GeoMenuHandlerTable& t = kGeoMenuHandlerTables[n];
    // Tables are numbered from 1 in the output, though the array index starts at 0.
    s += " | handlers " + std::to_string(n + 1);
    for (uint32_t i = 0; i < t.count; ++i) {
      const char* name = geo_handler_name(t.first[i].op);
      s += " " + std::to_string(t.first[i].command) + "=" + (name ? name : "?");
    }
  }
  return s;
}

// Stops when the queue is full or refuses a code. The result counts only the codes pushed here, so
// keys already waiting are left out of it; `keycount` gives the queue's whole length.
std::string fill_keys() {
  int n = 0;
  while (key_queue_count() < kKeyQueueSize && key_push_code(kFillCode, 2)) ++n;
  return std::to_string(n);
}
}  // namespace

// This list gates geodoc_workspace_op: a branch there for a word not listed here would never be
// reached.
bool geodoc_workspace_word(const std::string& word) {
  for (const char* k : {"close", "handler", "menu", "menudump", "get", "del", "cut", "keyfill", "keycount"})
    if (word == k) return true;
  return false;
}

bool geodoc_workspace_op(const Words& w, std::string* out, std::vector<std::string>* more, bool* handled) {
  (void)more;
  const std::string& name = w[0];
  *handled = geodoc_workspace_word(name);
  if (!*handled) return false;
  geo_box_watch = geodoc_print_box;
  if (name == "close" && w.size() == 1) {
    geodoc_forget_all();
    geo_workspace_close();
    *out = "0";
  } else if (name == "handler" && w.size() == 2) {
    GeoMenuOp op = geo_handler_by_name(w[1].c_str());
    // An unknown handler name is a bad line; *handled stays true.
    if (!op) return false;
    *out = run_handler(op);
  } else if (name == "menu" && w.size() == 3) {
    uint32_t title = 0, command = 0;
    // An unknown title is a bad line too, whereas a known title with no handler for the command is
    // a valid line that prints `none`.
    if (!number(w[1], &title) || !number(w[2], &command) || !geo_menu_find(title)) return false;
    GeoMenuOp op = geo_menu_handler(title, command);
    *out = op ? run_handler(op) : "none";
  } else if (name == "menudump" && w.size() == 1) {
    *out = menu_dump();
  } else if (name == "get" && w.size() == 2 && w[1] == "pick_filter") {
    // Without a document this field fails with *handled still true, unlike the other `get` fields,
    // which are passed on at the end.
    if (!geo_document) return false;
    *out = std::to_string(geo_document->selector_mask);
  } else if ((name == "del" || name == "cut") && w.size() == 2 && item_arg(w[1])) {
    *out = name == "del" ? std::to_string(mm_delete_item(kGeoDocumentFolder, w[1].c_str())) : cut_item(w[1]);
  } else if (name == "keyfill" && w.size() == 1) {
    *out = fill_keys();
  } else if (name == "keycount" && w.size() == 1) {
    *out = std::to_string(key_queue_count());
  } else {
    // Other `get` fields belong to other lines.
    *handled = name != "get";
    return false;
  }
  return true;
}
