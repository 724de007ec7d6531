// The document lines of `orvantis-probe scene geodoc`: open ITEM, addpoint
// X Y, undopoint, undo, save, doc, setdoc FIELD VALUE..., objects, display,
// select #n..., redraw. They work on the Geometry front end's globals as
// the application does: one document, one editor state on 0,0-383,191.
#include <cstdlib>
#include <cstring>
#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/archive/docformat/geo_doc_format.h"
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/selection/geo_selector.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/probe_geodoc.h"

namespace {
using Words = std::vector<std::string>;

bool integer(const std::string& w, long* out, long low, long high, int base = 10) {
  char* end = nullptr;
  *out = std::strtol(w.c_str(), &end, base);
  // An empty word must be tested apart, because strtol stops at its terminator and *end alone
  // would pass it. The parsed value is written to out even when the range test fails, so callers
  // use it only after a true result.
  return !w.empty() && !*end && *out >= low && *out <= high;
}

// The application's workspace opening with the item name set to ITEM.
std::string open_item(const std::string& item) {
  geo_selection_install();
  // Handles given out earlier are dropped before the workspace opens, so that a handle from the
  // previous document is not carried into the new one.
  geodoc_forget_all();
  std::strncpy(geo_item_name, item.c_str(), 8);
  // strncpy writes no terminator when the name fills all eight characters, so the ninth byte is
  // set by hand.
  geo_item_name[8] = 0;
  geo_workspace_open();
  // The globals are read again after the opening, since geo_workspace_open is what sets them up;
  // if either is null, a fixed line is returned in place of reading the load result.
  if (!geo_document || !geo_editor) return "loaded=0 err=0 objects=0";
  const GeoDocLoadResult& r = geo_doc_last_load();
  int n = 0;
  gob_list& all = geo_document->store.all_objects;
  for (gobject* o = all.first(); o; o = all.next()) ++n;
  return "loaded=" + std::to_string(r.loaded ? 1 : 0) + " err=" + std::to_string(r.error) +
         " objects=" + std::to_string(n);
}

std::string num(const BcdWork& x) { return geo_number_text(x); }

std::string doc_line(GeometryDocument* d) {
  const GeoObjectStore& s = d->store;
  const NumRect& w = d->view_window;
  std::string style;
  // The comma goes before each value but the first, so the styles print as "a,b,c" with none at
  // the end.
  for (int i = 0; i < kGeoStyleCount; ++i) style += (i ? "," : "") + std::to_string(d->style[i].current);
  return "undo=" + std::to_string(s.undo_status) + " changed=" + std::to_string(s.changed) +
         " conserr=" + std::to_string(s.construction_error) + " scales=" + std::to_string(s.scale_constraints) +
         " mode=" + std::to_string(d->display_mode) + " flags=" + std::to_string(d->display_flags) +
         " scale=" + num(d->length_scale) + " window=" + num(w.left) + "," + num(w.right) + "," + num(w.top) + "," +
         num(w.bottom) + " mask=" + std::to_string(d->selector_mask) + " bytes=" + std::to_string(d->settings_byte1) +
         "," + std::to_string(d->settings_byte2) + " word=" + std::to_string(d->settings_word) +
         " path=" + call_quote_string(d->background_path) + " style=" + style;
}

bool numbers(const Words& w, size_t from, size_t count, BcdWork* out) {
  // The count must match exactly: "addpoint X Y" has from 1 and count 2 and so needs three words.
  // On a later bad number the earlier slots of out are already filled, so out is valid only after
  // a true result.
  if (w.size() != from + count) return false;
  for (size_t i = 0; i < count; ++i)
    if (!geo_parse_number(w[from + i], out[i])) return false;
  return true;
}

// setdoc mode|flags|mask|word N, scale X, window L R T B, bytes A B,
// style A B C D E, path "TEXT" (as 16-bit units, so a long one is cut).
bool setdoc(GeometryDocument* d, const Words& w) {
  // Each setting needs a field name and at least one value, which also makes w[1] readable. In the
  // chain below a bad number fails its branch's condition and ends in the final refusal.
  if (w.size() < 3) return false;
  const std::string& f = w[1];
  long v = 0;
  BcdWork x[4];
  if ((f == "mode" || f == "flags" || f == "mask" || f == "word") && w.size() == 3 &&
      integer(w[2], &v, 0, 0x7FFFFFFF)) {
    (f == "mode"    ? d->display_mode
     : f == "flags" ? d->display_flags
     : f == "mask"  ? d->selector_mask
                    : d->settings_word) = static_cast<uint32_t>(v);
  } else if (f == "scale" && numbers(w, 2, 1, x)) {
    d->length_scale = x[0];
  } else if (f == "window" && numbers(w, 2, 4, x)) {
    // The four words go in as left, right, top and bottom, the same order in which doc_line prints
    // them.
    d->view_window = {x[0], x[1], x[2], x[3], 1};
  } else if (f == "bytes" && w.size() == 4) {
    long b = 0;
    // Both values are checked before either is stored, so a bad second byte leaves the first
    // setting as it was.
    if (!integer(w[2], &v, 0, 255) || !integer(w[3], &b, 0, 255)) return false;
    d->settings_byte1 = static_cast<uint8_t>(v);
    d->settings_byte2 = static_cast<uint8_t>(b);
  } else if (f == "style" && w.size() == 7) {
    for (int i = 0; i < kGeoStyleCount; ++i) {
      if (!integer(w[2 + i], &v, 0, 0xFFFF)) return false;
      d->style[i].current = static_cast<uint16_t>(v);
    }
  } else if (f == "path" && w.size() == 3) {
    std::vector<uint8_t> bytes;
    if (!call_parse_text(w[2], bytes)) return false;
    // Each byte is widened to one 16-bit unit with no decoding, and a zero unit ends the text. The
    // buffer lives only to the end of this branch.
    std::vector<uint16_t> units(bytes.begin(), bytes.end());
    units.push_back(0);
    geo_doc_set_background_path(d, units.data());
  } else {
    return false;
  }
  return true;
}

bool select(GeometryDocument* d, const Words& w, std::string* out) {
  std::vector<gobject*> chosen;
  for (size_t i = 1; i < w.size(); ++i) {
    gobject* o = geodoc_object(w[i]);
    // All handles are resolved before any flag changes, so one unknown handle fails the line and
    // leaves the selection alone.
    if (!o) return false;
    chosen.push_back(o);
  }
  gob_list& shown = d->store.display_list;
  // Every object visited gets its selected bit set or cleared, so the line replaces the selection
  // and does not add to it; "select" with no handles clears it. A chosen object that the display
  // list does not hold keeps its flags.
  for (gobject* o = shown.first(); o; o = shown.next()) {
    bool on = false;
    for (gobject* c : chosen) on = on || c == o;
    o->flags1 = static_cast<uint16_t>(on ? o->flags1 | gflag1::kSelected : o->flags1 & ~gflag1::kSelected);
  }
  // This has to follow the flag changes: the menu code and mode read below are meant to answer for
  // the new selection.
  d->after_load();
  const uint32_t mode = geo_editor_selection_mode(geo_editor);
  *out = "code=" + std::to_string(d->selection ? d->selection->menu_code() : 0) + " mode=" + std::to_string(mode);
  return true;
}
}  // namespace

// The null tests come first, so the answer is false for a null object and while no document is
// open.
bool geodoc_owned(gobject* o) { return o && geo_document && geo_document->store.owns(o); }

bool geodoc_document_op(const Words& w, std::string* out, std::vector<std::string>* more, bool* handled) {
  const std::string& name = w[0];
  *handled = true;
  if (name == "open") {
    // The item name has one to eight characters, which is what open_item copies.
    if (w.size() != 2 || w[1].empty() || w[1].size() > 8) return false;
    *out = open_item(w[1]);
    return true;
  }

  // Fetched after the "open" branch, which must work with no document present and may replace the
  // current one. Each later branch tests d itself.
  GeometryDocument* d = geo_editor ? geo_editor->document : nullptr;
  if (name == "addpoint") {
    BcdWork xy[2];
    if (!d || !numbers(w, 1, 2, xy)) return false;
    gpoint* p = geo_doc_add_point_at(d, {xy[0], xy[1]});
    if (!p) return false;
    *out = "#" + std::to_string(geodoc_handle(p)) + " " + call_quote_string(p->name);
  } else if (name == "undopoint" || name == "undo" || name == "redraw") {
    if (!d || w.size() != 1) return false;
    if (name == "undopoint") geo_doc_rebuild_lists(d);
    if (name == "undo") geo_doc_undo(d);
    if (name == "redraw") geo_redraw(geo_editor);
    *out = "0";
  } else if (name == "save") {
    if (!d || w.size() != 1) return false;
    int32_t error = 0;
    // A failed save is still a successful line: it answers "0" with the error code, and false is
    // kept for a missing document or extra words.
    const bool ok = geo_doc_save(geo_item_name, &error);
    *out = std::string(ok ? "1" : "0") + " err=" + std::to_string(error);
  } else if (name == "doc") {
    if (!d || w.size() != 1) return false;
    *out = doc_line(d);
  } else if (name == "setdoc") {
    if (!d || !setdoc(d, w)) return false;
    *out = "0";
  } else if (name == "objects" || name == "display") {
    if (!d || w.size() != 1) return false;
    gob_list& list = name == "objects" ? d->store.all_objects : d->store.display_list;
    int n = 0;
    std::string handles;
    // Every state, in list order: walk the nodes.
    const CPListNode* node = list.head();
    for (int32_t i = 0; node && i < list.count; ++i, node = node->next) {
      gobject* o = *static_cast<gobject* const*>(node->element);
      ++n;
      // "objects" adds one description per object to more and puts the count in out; "display"
      // puts its handles in out on one line, which is empty for an empty list.
      if (name == "objects")
        more->push_back(geodoc_show(o));
      else
        handles += (handles.empty() ? "#" : " #") + std::to_string(geodoc_handle(o));
    }
    *out = name == "objects" ? std::to_string(n) : handles;
  } else if (name == "select") {
    if (!d || !select(d, w, out)) return false;
  } else {
    *handled = false;
    return false;
  }
  return true;
}
