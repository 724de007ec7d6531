// The workspace and menu lines of `orvantis-probe scene geodoc`: close,
// handler NAME, menu TITLE CMD, menudump, get pick_filter, del ITEM, cut
// ITEM, keyfill, keycount.
#include <string>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "host/core/key_queue.h"
#include "tools/orvantis-probe/probe_geodoc.h"

namespace {
using Words = std::vector<std::string>;

// The control code geo_cmd_expression queues; keyfill fills with it too.
constexpr uint16_t kFillCode = 30016;

bool item_arg(const std::string& w) { return !w.empty() && w.size() <= 8; }

// The first half of the item's bytes (rounded down to 4) stay.
std::string cut_item(const std::string& item) {
  MmItemInfo info;
  if (int code = mm_find_item(kGeoDocumentFolder, item.c_str(), &info)) return std::to_string(code);
  const uint32_t keep = info.size / 2 & ~3u;
  const int code = mm_remove_bytes(kGeoDocumentFolder, item.c_str(), keep, info.size - keep);
  return code ? std::to_string(code) : "0 size=" + std::to_string(keep);
}

std::string fill_keys() {
  int n = 0;
  while (key_queue_count() < kKeyQueueSize && key_push_code(kFillCode, 2)) ++n;
  return std::to_string(n);
}
}  // namespace

bool geodoc_workspace_word(const std::string& word) {
  for (const char* k : {"close", "get", "del", "cut", "keyfill", "keycount"})
    if (word == k) return true;
  return false;
}

bool geodoc_workspace_op(const Words& w, std::string* out, std::vector<std::string>* more, bool* handled) {
  (void)more;
  const std::string& name = w[0];
  *handled = true;
  if (name == "close" && w.size() == 1) {
    geodoc_forget_all();
    geo_workspace_close();
    *out = "0";
  } else if (name == "get" && w.size() == 2 && w[1] == "pick_filter") {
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
    *handled = !(name == "get" || !geodoc_workspace_word(name));
    return false;
  }
  return true;
}
