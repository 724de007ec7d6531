// The selection lines of `orvantis-probe scene geodoc`: measuring the
// current selection (`select #n...` rebuilds it), imposing typed values,
// its stored record, picking under a tap and reading a typed pair. Every
// box shown meanwhile prints `error-box CODE` or `msg-box G<n>,F<n>,...`
// before the line's result.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/selection/geo_point_text.h"
#include "firmware/geometry/ui/selection/geo_selection_archive.h"
#include "firmware/geometry/ui/selection/geo_selector.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/geo_probe_functions.h"
#include "tools/orvantis-probe/probe_geodoc.h"

namespace {
using Words = std::vector<std::string>;

// The item the record lines use: the display list's record, then the
// selection's, so that its references are plain indexes.
constexpr char kRecordItem[] = "SELREC";

// The whole word has to be a decimal number inside the range. An empty word or trailing characters
// fail, and *out is overwritten even then, so callers read it only after a true result.
bool small_int(const std::string& w, long low, long high, long* out) {
  char* end = nullptr;
  *out = std::strtol(w.c_str(), &end, 10);
  return !w.empty() && !*end && *out >= low && *out <= high;
}

// Program text as the typed text (null for none).
bool typed(const Words& w, size_t at, std::vector<uint8_t>* tokens, const char** text) {
  *text = nullptr;
  // No word at `at` is valid and leaves the text null. When there is a word, the text points into
  // the caller's token vector, so that vector must outlive each use of the text and stay
  // unchanged.
  if (w.size() == at) return true;
  if (w.size() != at + 1 || !probe_quoted_tokens(w[at], *tokens)) return false;
  *text = reinterpret_cast<const char*>(tokens->data());
  return true;
}

// Two uppercase digits per byte, so n bytes always give 2n characters; sel_write depends on that
// ratio when it cuts the string.
std::string hex(const uint8_t* p, size_t n) {
  std::string s;
  char b[4];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02X", p[i]);
    s += b;
  }
  return s;
}

// The item's bytes from `from` on.
std::string item_hex(uint32_t from) {
  // A lookup that fails and a start beyond the item's end both give an empty string.
  MmItemInfo info;
  if (mm_find_item(kGeoDocumentFolder, kRecordItem, &info) != MM_OK || from > info.size) return "";
  return hex(mm_area() + info.data + from, info.size - from);
}

// Writes the record in two passes over the same data: the first runs before begin_write_pass and
// sets the size, the second stores the bytes. Both passes must make the same writes, so they share
// one lambda.
std::string sel_write(GeometryDocument* d) {
  mm_create_folder(kGeoDocumentFolder, nullptr);
  // Removes the record of an earlier line; the result is ignored because there may be none.
  mm_delete_item(kGeoDocumentFolder, kRecordItem);
  CPWriteMainMemFile file(kRecordItem);
  uint32_t mark = 0;
  auto pass = [&](CPWriteFile& f) {
    d->store.display_list.write(f);
    // The position where the list ends and the selection's record begins. It is taken only in the
    // storing pass, so the counting pass leaves it at 0.
    mark = f.writing() ? f.position() : 0;
    geo_selection_write(f, d->selection);
  };
  pass(file);
  file.begin_write_pass();
  if (file.writing()) pass(file);
  if (file.error()) return "err=" + std::to_string(file.error());
  // The counted size may pad the item: only the bytes written count.
  std::string all = item_hex(mark);
  // Two digits per byte: with the mark at 40 and the position at 52, the 12 bytes of the selection
  // are 24 digits, and padding behind them is dropped.
  return all.substr(0, (file.position() - mark) * 2);
}

// Takes the digits that sel_write gives. They hold the selection's record alone, so the current
// display list is written afresh in front of them before the whole is read back.
bool sel_read(GeometryDocument* d, const std::string& text, std::string* out) {
  if (text.size() % 2 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  std::vector<uint8_t> bytes;
  {
    // The inner block ends the writer's life before the item is deleted and written again below.
    // The bytes are copied out for the same reason, since the item they lie in goes away.
    CPWriteMainMemFile file(kRecordItem);
    d->store.display_list.write(file);
    file.begin_write_pass();
    if (file.writing()) d->store.display_list.write(file);
    MmItemInfo info;
    if (mm_find_item(kGeoDocumentFolder, kRecordItem, &info) != MM_OK) return false;
    // Copies up to the written position, not the item's size; padding kept here would push the
    // selection's record away from the end of the list.
    bytes.assign(mm_area() + info.data, mm_area() + info.data + file.position());
  }
  for (size_t i = 0; i < text.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::strtoul(text.substr(i, 2).c_str(), nullptr, 16)));
  // Rounds the size up to a multiple of 4, filling with zero bytes: 13 bytes become 16, and 16
  // stay 16.
  bytes.resize((bytes.size() + 3) / 4 * 4);
  mm_delete_item(kGeoDocumentFolder, kRecordItem);
  if (mm_write_item(kGeoDocumentFolder, kRecordItem, kGeoItemType, static_cast<uint32_t>(bytes.size()), bytes.data()) !=
      MM_OK)
    return false;
  CPReadMainMemFile reader(kRecordItem);
  reader.factory().add(new (std::nothrow) gobject_factory);
  gob_list copies;
  // The list has to be read first, because its record comes first and its objects are the ones the
  // selection's references index.
  copies.read(reader, false);
  GeometrySelection* s = geo_selection_read(reader);
  *out = s ? "code=" + std::to_string(s->menu_code()) + " kind=" + std::to_string(s->kind)
           : "none err=" + std::to_string(reader.error());
  // The result text is already built, as it reads the selection. The objects made by this read are
  // then deleted through the reader's table, from index 1 on; the document's own objects are not
  // touched.
  geo_selection_release(s);
  for (int32_t i = 1; i < reader.object_table_size(); ++i) delete static_cast<gobject*>(reader.object_at(i));
  return true;
}

// Needs exactly four numbers after the word. Finding no object is a valid answer, `none`; false is
// kept for a malformed line.
bool pick_line(GeometryDocument* d, const Words& w, std::string* out) {
  BcdWork v[4];
  if (w.size() != 5) return false;
  for (int i = 0; i < 4; ++i)
    if (!geo_parse_number(w[1 + i], v[i])) return false;
  // The document's mask limits what can be picked; it is the value that `get pick_filter` prints.
  GeometryObjectSelector selector(&d->store.display_list, d->selector_mask);
  gobject* o = selector.pick(NumRect{v[0], v[1], v[2], v[3], 1});
  *out = o ? "#" + std::to_string(geodoc_handle(o)) : "none";
  return true;
}
}  // namespace

void geodoc_print_box(uint16_t code, const GeoMsgLine* lines, int32_t count) {
  // Null lines mark an error box, and only then is the code printed.
  if (!lines) {
    std::printf("error-box %u\n", static_cast<unsigned>(code));
    return;
  }
  std::string s;
  // A nonzero source prints as G, zero as F: sources 1 and 0 with numbers 12 and 3 give `G12,F3`.
  for (int32_t i = 0; i < count; ++i)
    s += (i ? "," : "") + std::string(lines[i].source ? "G" : "F") + std::to_string(lines[i].number);
  std::printf("msg-box %s\n", s.c_str());
}

// False has two meanings, told apart by *handled: when it is false the word belongs to another
// group of lines, when true the word is known here but its arguments or the current state do not
// fit.
bool geodoc_selection_op(const Words& w, std::string* out, bool* handled) {
  static const char* const kWords[] = {"value",  "valuetext", "setkind", "store", "remove",
                                       "exists", "selwrite",  "selread", "pick",  "parsept"};
  const std::string& name = w[0];
  *handled = false;
  for (const char* k : kWords) *handled = *handled || name == k;
  if (!*handled) return false;
  // Set before the operation runs, so that boxes shown by it print ahead of the line's result.
  geo_box_watch = geodoc_print_box;
  GeometryDocument* d = geo_document;
  std::vector<uint8_t> tokens;
  const char* text = nullptr;
  long k = 0;
  if (name == "parsept") {
    GeoPoint p;
    // The size is checked here as well because typed() accepts a missing word, which would leave
    // the text null.
    if (w.size() != 2 || !typed(w, 1, &tokens, &text)) return false;
    *out = geo_parse_point_text(text, &p) ? "(" + geo_number_text(p.x) + "," + geo_number_text(p.y) + ")" : "0";
    return true;
  }
  if (!d) return false;
  if (name == "pick") return pick_line(d, w, out);
  // Reading a record and picking come before the selection check, since they need a document but
  // no current selection.
  if (name == "selread") return w.size() == 2 && sel_read(d, w[1], out);
  GeometrySelection* s = d->selection;
  if (!s) return false;
  if ((name == "value" || name == "valuetext" || name == "setkind") &&
      (w.size() != 2 || !small_int(w[1], 0, 65535, &k)))
    return false;
  if (name == "value") {
    BcdWork v;
    s->value(&v, static_cast<int32_t>(k));
    *out = geo_number_text(v);
  } else if (name == "valuetext") {
    SelectionText t{};
    s->value_text(&t, static_cast<int32_t>(k));
    *out = "cp=" + std::to_string(t.code_page) + " " + call_quote_string(t.text);
  } else if (name == "setkind") {
    s->set_kind(static_cast<int32_t>(k));
    *out = "0";
  } else if (name == "store") {
    // `store` without a further word is valid and passes a null text to store_measurement.
    if (!typed(w, 1, &tokens, &text)) return false;
    const int32_t r = s->store_measurement(d, text);
    *out = std::to_string(r) + " stored=" + std::to_string(s->stored);
  } else if (name == "remove" && w.size() == 1) {
    s->remove_measurement(d);
    *out = "0";
  } else if (name == "exists" && w.size() == 1) {
    *out = s->exists(d) ? "1" : "0";
  } else if (name == "selwrite" && w.size() == 1) {
    *out = sel_write(d);
  } else {
    // Also reached by `remove`, `exists` or `selwrite` with extra words; *handled stays true,
    // which marks a bad line.
    return false;
  }
  return true;
}
