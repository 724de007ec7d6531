// orvantis-probe scene geodoc (LINE... | -) [--load IMG] [--image OUT]
// [headless options]: the Geometry model on the firmware thread. Main
// memory as after a reset (or --load); one name generator of the probe;
// objects made or read get handles #1, #2, ... and a name may stand for
// its object. Each line prints `OP -> RESULT`; a bad line prints
// `OP -> BADARG` and the exit status becomes 2. Any other line is a call of
// the call table or a mem op.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/name_generators.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/numerics/kernel/geo_conic.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/geo_probe_context.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_geodoc.h"

namespace {
using Words = std::vector<std::string>;

// Runs the lines of the geodoc scene against the Geometry model and prints one result for each.
// prepare_geodoc takes the options and stores the lines; geodoc_entry later hands them to the
// scene runner with set_up and run_op. run_op splits a line and sends it to run_line or to the
// call table, and run_line tries the groups of document operations before the ones defined here.
// They share the state behind run(): the table that maps handles to objects, and the name
// generator, which set_up must create before a line uses it.
struct GeodocRun {
  ProbeArgs lines;
  long language = -1;             // --lang: the firmware's language index (none: English)
  std::vector<gobject*> objects;  // handle n is objects[n - 1] (null once freed)
  GeometryNameGenerator* names = nullptr;
};
// A function-local static is built on first use, so it does not depend on the order in which
// global objects are initialized. It lives until the process ends, which is why prepare_geodoc and
// set_up reset parts of it.
GeodocRun& run() {
  static GeodocRun r;
  return r;
}

// ---- arguments ---------------------------------------------------------------------------

bool integer(const std::string& w, long* out, long low, long high, int base = 10) {
  // strtol leaves end at the first character it did not use, so `12x` is refused, and the empty
  // word is tested separately. Both limits are inclusive. *out is written even when the result is
  // false, so callers must not use it then.
  char* end = nullptr;
  *out = std::strtol(w.c_str(), &end, base);
  return !w.empty() && !*end && *out >= low && *out <= high;
}

// A word such as `#3` is taken as a handle first and is not looked up as a name afterwards, even
// if slot 3 is freed or does not exist; both give null. Otherwise the lowest handle with a
// matching name wins, so an object with a duplicate name has to be addressed by its handle.
gobject* object_arg(const std::string& w) {
  long n = 0;
  if (w.size() > 1 && w[0] == '#' && integer(w.substr(1), &n, 1, 1000000))
    return static_cast<size_t>(n) <= run().objects.size() ? run().objects[n - 1] : nullptr;
  for (gobject* o : run().objects)
    if (o && w == o->name) return o;
  return nullptr;
}

bool text_arg(const std::string& w, std::string* out) {
  std::vector<uint8_t> bytes;
  if (!call_parse_text(w, bytes)) return false;
  out->assign(bytes.begin(), bytes.end());
  return true;
}

// An item name of at most 8 bytes.
bool item_arg(const std::string& w) { return !w.empty() && w.size() <= 8; }

// ---- results -------------------------------------------------------------------------------

std::string hex_bytes(const uint8_t* p, size_t n) {
  std::string s;
  // Room for a space, two hex digits and the terminating zero.
  char b[4];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, i ? " %02X" : "%02X", p[i]);
    s += b;
  }
  return s;
}

// Returns the handle an object already has, or appends it and returns the new one: with two
// entries in the table, a new object becomes #3. The argument must not be null, because freed
// slots hold null and would match it.
int32_t handle_of(gobject* o) {
  for (size_t i = 0; i < run().objects.size(); ++i)
    if (run().objects[i] == o) return static_cast<int32_t>(i + 1);
  run().objects.push_back(o);
  return static_cast<int32_t>(run().objects.size());
}

// Calling handle_of here means that showing an object also registers it, so objects just read from
// an item get their handles in the order they are printed.
std::string show(gobject* o) {
  char fw[24];
  std::snprintf(fw, sizeof fw, "%04X,%04X,%04X", o->flags0, o->flags1, o->flags2);
  std::string s = "#" + std::to_string(handle_of(o)) + " tag=" + std::to_string(o->class_tag()) +
                  " name=" + call_quote_string(o->name) + " fw=" + fw + " state=" + std::to_string(o->state()) +
                  " def=" + std::to_string(o->is_defined());
  if (const gbasic_geomobj* b = dynamic_cast<const gbasic_geomobj*>(o)) {
    s += " p=" + std::to_string(b->current.kind) + "," + geo_number_text(b->current.x) + "," +
         geo_number_text(b->current.y) + "," + geo_number_text(b->current.r);
  }
  // The shape is printed only if conic_shape() reports one: six coordinates, each followed by a
  // comma, then the kind. Objects without a shape or a matrix leave out those fields altogether.
  GeoConicShape shape;
  if (o->conic_shape(&shape)) {
    s += " shape=";
    for (const BcdWork* v : {&shape.p0.x, &shape.p0.y, &shape.p1.x, &shape.p1.y, &shape.p2.x, &shape.p2.y})
      s += geo_number_text(*v) + ",";
    s += std::to_string(shape.kind);
  }
  if (const GeoTransform* xf = o->transformation()) {
    s += " matrix=";
    for (int i = 0; i < 6; ++i) s += (i ? "," : "") + geo_number_text(xf->m[i]);
  }
  return s + geodoc_relation_fields(o) + geodoc_polygon_fields(o) + geodoc_annotation_fields(o);
}

// Handles start again from #1 (objects of a document belong to it).
void forget_all() { run().objects.clear(); }

void line(const std::string& op, const std::string& result) { std::printf("%s -> %s\n", op.c_str(), result.c_str()); }

// ---- operations ------------------------------------------------------------------------------

bool point_op(const Words& w, std::string* out) {
  BcdWork x, y;
  if (w.size() < 3 || w.size() > 4 || !geo_parse_number(w[1], x) || !geo_parse_number(w[2], y)) return false;
  gpoint* p = new (std::nothrow) gpoint({x, y});
  if (!p) return false;
  char name[kGeoGeneratedNameSize];
  // Without a name word the point takes the next name from the point slot, which advances the
  // generator for the lines after it.
  p->set_name(w.size() == 4 ? w[3].c_str() : run().names->slot(kGeoPointNameSlot)->next_name(name));
  *out = "#" + std::to_string(handle_of(p)) + " " + call_quote_string(p->name);
  return true;
}

bool set_op(const Words& w, std::string* out) {
  gobject* o = w.size() >= 4 ? object_arg(w[1]) : nullptr;
  if (!o) return false;
  long v = 0;
  // Flag words are read in base 16 even without a prefix, so `set #1 fw0 10` stores 16.
  if ((w[2] == "fw0" || w[2] == "fw1" || w[2] == "fw2") && w.size() == 4 && integer(w[3], &v, 0, 0xFFFF, 16)) {
    (w[2] == "fw0" ? o->flags0 : w[2] == "fw1" ? o->flags1 : o->flags2) = static_cast<uint16_t>(v);
  } else if (w[2] == "name" && w.size() == 4) {
    std::string text;
    if (!text_arg(w[3], &text)) return false;
    o->set_name(text.c_str());
  } else if (w[2] == "params" && w.size() == 7) {
    gbasic_geomobj* b = dynamic_cast<gbasic_geomobj*>(o);
    // The four values are collected in a local block and applied together, so a bad number leaves
    // the object unchanged.
    GeoParams3 block;
    if (!b || !integer(w[3], &v, 0, 0xFFFF) || !geo_parse_number(w[4], block.x) || !geo_parse_number(w[5], block.y) ||
        !geo_parse_number(w[6], block.r))
      return false;
    block.kind = static_cast<uint32_t>(v);
    b->set_params(block);
  } else {
    return false;
  }
  *out = "0";
  return true;
}

// `b:S` begin_block, `N:V` write_field, `w:N:V` write_bits, `|` align.
bool bits_op(const Words& w, std::string* out) {
  // Collects the bytes the bit buffer emits, so the result can be printed as hex. It is declared
  // before the buffer, which holds a pointer to it, and so is destroyed after it.
  struct Sink : CPFlagWriter {
    std::vector<uint8_t> bytes;
    void put_byte(uint8_t b) override { bytes.push_back(b); }
  } sink;
  CPBitFieldWriteBuffer buffer(&sink);
  // The prefixed forms are tested before the plain N:V form. No align is added at the end of the
  // line; one that needs it must finish with `|`.
  for (size_t i = 1; i < w.size(); ++i) {
    const std::string& item = w[i];
    long a = 0, b = 0;
    const size_t colon = item.find(':');
    if (item == "|") {
      buffer.align();
    } else if (item.rfind("b:", 0) == 0 && integer(item.substr(2), &a, 1, 2)) {
      buffer.begin_block(static_cast<int32_t>(a));
    } else if (item.rfind("w:", 0) == 0 && item.find(':', 2) != std::string::npos) {
      // The search starts at index 2, past the colon of `w:`. In `w:12:0xFF` it finds index 4, so
      // the width is 12 and the value text is 0xFF; base 0 lets the value be decimal, hex or
      // octal.
      const size_t second = item.find(':', 2);
      if (!integer(item.substr(2, second - 2), &a, 1, 32) || !integer(item.substr(second + 1), &b, 0, 0xFFFFFFFFL, 0))
        return false;
      buffer.write_bits(static_cast<int32_t>(a), static_cast<uint32_t>(b));
    } else if (colon != std::string::npos && integer(item.substr(0, colon), &a, 1, 32) &&
               integer(item.substr(colon + 1), &b, 0, 0xFFFFFFFFL, 0)) {
      buffer.write_field(static_cast<int32_t>(a), static_cast<uint32_t>(b));
    } else {
      return false;
    }
  }
  *out = hex_bytes(sink.bytes.data(), sink.bytes.size());
  return true;
}

bool alpha_op(const Words& w, std::string* out) {
  long count = 0, index = 0;
  if (w.size() != 4 || w[1].size() != 1) return false;
  const uint8_t first = static_cast<uint8_t>(w[1][0]);
  // The limit keeps the last character code within a byte: starting at `A` (65), count may be at
  // most 191, and 65 + 191 - 1 is 255.
  if (!integer(w[2], &count, 2, 256 - first) || !integer(w[3], &index, 0, 0x7FFFFFFF)) return false;
  char name[kGeoGeneratedNameSize];
  *out = call_quote_string(
      AlphabetNameGenerator(first, static_cast<int32_t>(count)).name_for(static_cast<int32_t>(index), name));
  return true;
}

// Both passes of a write into item ITEM of "@GEOM": `0 size=N` or the error.
template <class F>
std::string write_item(const std::string& item, F write) {
  // The callback runs twice, so it has to produce the same bytes both times and must not change
  // what it writes.
  CPWriteMainMemFile file(item.c_str());
  write(file);
  const uint32_t size = file.byte_counter();
  file.begin_write_pass();
  // If the write pass could not start, the second run is skipped and the file's error becomes the
  // result.
  if (file.writing()) write(file);
  return file.error() ? std::to_string(file.error()) : "0 size=" + std::to_string(size);
}

bool gen_op(const Words& w, std::string* out) {
  GeometryNameGenerator& g = *run().names;
  long slot = 0;
  char name[kGeoGeneratedNameSize];
  std::string text;
  if (w.size() == 3 && w[1] == "next" && integer(w[2], &slot, 1, kGeoNameSlots)) {
    *out = call_quote_string(g.slot(static_cast<int32_t>(slot))->next_name(name));
  } else if (w.size() == 3 && w[1] == "release" && text_arg(w[2], &text)) {
    g.release_name(text.c_str());
    *out = "0";
  } else if (w.size() == 2 && w[1] == "reset") {
    g.reset();
    *out = "0";
  } else if (w.size() == 3 && w[1] == "write" && item_arg(w[2])) {
    *out = write_item(w[2], [&](CPWriteFile& f) { g.write(f); });
  } else if (w.size() == 3 && w[1] == "read" && item_arg(w[2])) {
    // A read error is printed as a result and does not make the line bad, so damaged items can be
    // tested on purpose.
    CPReadMainMemFile reader(w[2].c_str());
    g.read(reader);
    *out = "err=" + std::to_string(reader.error());
  } else {
    return false;
  }
  return true;
}

// On failure, out may already hold the objects found before the bad word; the caller drops the
// whole line then.
bool objects_from(const Words& w, size_t from, std::vector<gobject*>* out) {
  for (size_t i = from; i < w.size(); ++i) {
    gobject* o = object_arg(w[i]);
    if (!o) return false;
    out->push_back(o);
  }
  return true;
}

// Objects that a reader made but nobody keeps are deleted.
void drop_unkept(CPReadFile& reader, const std::vector<gobject*>& kept) {
  // The walk starts at entry 1 and leaves entry 0 alone. Objects are compared by address, and
  // deleting a null entry does nothing. This must run while the reader and its table still exist.
  for (int32_t i = 1; i < reader.object_table_size(); ++i) {
    gobject* o = static_cast<gobject*>(reader.object_at(i));
    bool keep = false;
    for (gobject* k : kept) keep = keep || k == o;
    if (!keep) delete o;
  }
}

void print_read(const std::string& op, CPReadFile& reader, const std::vector<gobject*>& got) {
  line(op, std::to_string(got.size()) + " err=" + std::to_string(reader.error()));
  for (gobject* o : got) std::printf("%s\n", show(o).c_str());
}

bool read_op(const Words& w, const std::string& op) {
  long k = 1;
  const bool list = w[0] == "rlist";
  // `rlist` takes exactly the item name. `robj` takes an optional count after it, which stays at 1
  // when left out.
  if (w.size() < 2 || !item_arg(w[1]) || (list && w.size() != 2) ||
      (!list && (w.size() > 3 || (w.size() == 3 && !integer(w[2], &k, 1, 100000)))))
    return false;
  CPReadMainMemFile reader(w[1].c_str());
  // The factory is added before the first read, since the reader creates the objects through it.
  reader.factory().add(new (std::nothrow) gobject_factory);
  std::vector<gobject*> got;
  if (list) {
    // The pointers in got outlive this list, so the code relies on gob_list not deleting its
    // members when it goes out of scope.
    gob_list objects;
    objects.read(reader, false);
    for (gobject* o = objects.begin(); o; o = objects.next()) got.push_back(o);
  } else {
    for (long i = 0; i < k; ++i) {
      gobject* o = static_cast<gobject*>(reader.read_object(geo_accepts_object));
      // A null object ends the loop early. The objects read so far are still printed, with their
      // number and the reader's error, so a short read shows as a smaller count.
      if (!o) break;
      got.push_back(o);
    }
  }
  drop_unkept(reader, got);
  print_read(op, reader, got);
  return true;
}

bool item_op(const Words& w, std::string* out) {
  MmItemInfo info;
  if (w.size() != 2 || !item_arg(w[1])) return false;
  // A missing item is a valid answer, printed as `none`, and does not set the exit status.
  if (mm_find_item(kGeoDocumentFolder, w[1].c_str(), &info) != MM_OK) {
    *out = "none";
    return true;
  }
  *out = "type=" + std::to_string(info.type) + " size=" + std::to_string(info.size) + " " +
         hex_bytes(mm_area() + info.data, info.size);
  return true;
}

// put ITEM TYPE HEX... | zeros:N: the bytes (padded with zeros to 4).
bool put_op(const Words& w, std::string* out) {
  long type = 0, n = 0;
  if (w.size() < 3 || !item_arg(w[1]) || !integer(w[2], &type, 0, 255)) return false;
  std::vector<uint8_t> bytes;
  for (size_t i = 3; i < w.size(); ++i) {
    // Zeros are appended where the word stands, so runs of zeros and hex bytes can be mixed. A
    // malformed count falls through to the hex test, which refuses it because of the letter z.
    if (w[i].rfind("zeros:", 0) == 0 && integer(w[i].substr(6), &n, 0, kMmSize)) {
      bytes.resize(bytes.size() + static_cast<size_t>(n), 0);
      continue;
    }
    if (w[i].size() % 2 || w[i].find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    for (size_t k = 0; k < w[i].size(); k += 2)
      bytes.push_back(static_cast<uint8_t>(std::strtoul(w[i].substr(k, 2).c_str(), nullptr, 16)));
  }
  // Rounds the length up to a multiple of 4: 5 bytes become 8, while 8 stay 8 and 0 stay 0.
  bytes.resize((bytes.size() + 3) / 4 * 4);
  mm_create_folder(kGeoDocumentFolder, nullptr);
  // The old item goes first, so `put` replaces it. With no bytes nothing is written afterwards,
  // which makes `put ITEM TYPE` a plain delete that reports MM_OK. The words have been parsed by
  // now, so a bad line changes nothing in memory.
  mm_delete_item(kGeoDocumentFolder, w[1].c_str());
  const int code = bytes.empty() ? MM_OK
                                 : mm_write_item(kGeoDocumentFolder, w[1].c_str(), static_cast<uint8_t>(type),
                                                 static_cast<uint32_t>(bytes.size()), bytes.data());
  *out = std::to_string(code);
  return true;
}

bool object_op(const Words& w, std::string* out) {
  const std::string& name = w[0];
  // An unknown object leaves o null, which fails each branch below and so ends in BADARG.
  gobject* o = w.size() >= 2 ? object_arg(w[1]) : nullptr;
  if (name == "show" && o && w.size() == 2) {
    *out = show(o);
  } else if (name == "count" && o && w.size() == 2) {
    // The count is recomputed before it is printed, so the line does not show a stale
    // constraint_count.
    o->count_constraints();
    *out = std::to_string(o->constraint_count);
  } else if (name == "same" && o && w.size() == 3 && object_arg(w[2])) {
    *out = std::to_string(o->same_geometry(object_arg(w[2])) ? 1 : 0);
  } else if (name == "undo-save" && o && w.size() == 2) {
    o->save_for_undo();
    *out = "0";
  } else if (name == "undo-swap" && o && w.size() == 2) {
    *out = std::to_string(o->swap_saved_state());
  } else if (name == "draw" && o && w.size() == 2) {
    GeoDrawContext& view = geo_probe_context();
    o->draw(view, 0);
    o->draw_highlight_if_selected(view);
    *out = "0";
  } else {
    return false;
  }
  return true;
}

bool run_line(const std::string& op, const Words& w) {
  const std::string& name = w[0];
  std::string out;
  bool handled = false;
  std::vector<std::string> more;
  // Each group sets handled itself. False with handled set means a bad argument and ends the line;
  // false with handled clear passes it on. The call must stay to the left of `&& handled`, because
  // the test reads what the call has just stored.
  if (!geodoc_document_op(w, &out, &more, &handled) && handled) return false;
  if (!handled && !geodoc_relation_op(w, &out, &handled) && handled) return false;
  // Polygons answer area and perimeter before the conics do.
  if (!handled && !geodoc_arc_op(w, &out, &handled) && handled) return false;
  if (!handled && !geodoc_figure_op(w, &out, &handled) && handled) return false;
  if (!handled && !geodoc_screens_op(w, &out, &handled) && handled) return false;
  if (!handled && !geodoc_command_op(w, &out, &handled) && handled) return false;
  if (!handled && !geodoc_anim_op(w, &out, &handled) && handled) return false;
  if (!handled && !geodoc_annotation_op(w, &out, &handled) && handled) return false;
  if (!handled && !geodoc_selection_op(w, &out, &handled) && handled) return false;
  if (!handled && !geodoc_workspace_op(w, &out, &more, &handled) && handled) return false;
  if (!handled && !geodoc_frame_op(w, &out, &handled) && handled) return false;
  if (handled) {
    line(op, out);
    for (const std::string& m : more) std::printf("%s\n", m.c_str());
    return true;
  }
  long tag = 0;
  std::vector<gobject*> objects;
  if (name == "point") {
    if (!point_op(w, &out)) return false;
  } else if (name == "set") {
    if (!set_op(w, &out)) return false;
  } else if (name == "factory") {
    if (w.size() != 2 || !integer(w[1], &tag, 0, 0xFFFF)) return false;
    const char* cls = geo_object_class_name(static_cast<int32_t>(tag));
    out = cls ? cls : "null";
  } else if (name == "bits") {
    if (!bits_op(w, &out)) return false;
  } else if (name == "alpha") {
    if (!alpha_op(w, &out)) return false;
  } else if (name == "gen") {
    if (!gen_op(w, &out)) return false;
  } else if (name == "wobj" || name == "wlist") {
    if (w.size() < 2 || !item_arg(w[1]) || !objects_from(w, 2, &objects)) return false;
    mm_create_folder(kGeoDocumentFolder, nullptr);
    if (name == "wobj") {
      out = write_item(w[1], [&](CPWriteFile& f) {
        for (gobject* o : objects) f.write_object(o);
      });
    } else {
      // The list is filled once, outside the callback, because the callback runs in both passes
      // and would otherwise append the objects twice.
      gob_list list;
      for (gobject* o : objects) list.append(o);
      out = write_item(w[1], [&](CPWriteFile& f) { list.write(f); });
    }
  } else if (name == "robj" || name == "rlist") {
    // read_op prints its own result line followed by the objects, so it must not reach the common
    // print at the end.
    return read_op(w, op);
  } else if (name == "item") {
    if (!item_op(w, &out)) return false;
  } else if (name == "put") {
    if (!put_op(w, &out)) return false;
  } else if (name == "free" && w.size() == 1) {
    size_t n = 0;
    // The loop variable is a reference, so the freed slots become null while the table keeps its
    // length. The remaining handles therefore keep their numbers, and a freed one no longer finds
    // an object.
    for (gobject*& o : run().objects) {
      if (geodoc_owned(o)) continue;  // the document frees its own
      n += o ? 1 : 0;
      delete o;
      o = nullptr;
    }
    out = std::to_string(n);
  } else if (!object_op(w, &out)) {
    return false;
  }
  line(op, out);
  return true;
}

// run_op checks the first word against this table. A new operation has to be listed here, or be
// known to one of the word functions run_op asks, or its lines go to the call table instead of
// run_line.
const char* const kOwnOps[] = {
    "point",    "show",       "set",        "count",          "same",      "undo-save", "undo-swap", "factory",
    "bits",     "alpha",      "gen",        "wobj",           "wlist",     "robj",      "rlist",     "item",
    "put",      "free",       "draw",       "open",           "addpoint",  "undopoint", "undo",      "save",
    "doc",      "setdoc",     "objects",    "display",        "select",    "redraw",    "rel",       "relu",
    "derived",  "congruence", "cascade",    "cascade-simple", "clearcons", "drag",      "update",    "plan",
    "dmeasure", "frac",       "applicable", "flags",          "dup",       "line",      "segment",   "vector",
    "ray",      "circle",     "gcircle",    "setpos",         "setline",   "setradius", "nearest",   "pointat",
    "hit",      "conic",      "ellipse3",   "semiaxes",       "area",      "perimeter", "xform",     "cmd",
    "arc",      "arcinfo",    "centre",     "selfx",          "polygon",   "ngon",      "anim",      "waitkey",
    "value",    "valuetext",  "setkind",    "store",          "remove",    "exists",    "selwrite",  "selread",
    "pick",     "parsept"};

// Returns 0 even for a bad line, so a failure is reported through probe_scene_bad_arguments() and
// not through the return value.
int run_op(const std::string& op) {
  Words w;
  if (!call_split(op, w) || w.empty()) {
    line(op, "BADARG");
    probe_scene_bad_arguments();
    return 0;
  }
  bool own = geodoc_workspace_word(w[0]) || geodoc_frame_word(w[0]);
  for (const char* k : kOwnOps) own = own || w[0] == k;
  own = own || geodoc_annotation_word(w[0]);
  own = own || geodoc_screens_word(w[0]);
  // Any other line is a call of the call table or a mem op.
  if (own ? !run_line(op, w) : call_run(op) != 0) {
    line(op, "BADARG");
    probe_scene_bad_arguments();
  }
  return 0;
}

void set_up() {
  if (run().language >= 0) {
    // As the language setting would: the message boxes follow it.
    msg_init_language();
    // If msg_set_language() refuses the index, the global is set directly, so the requested index
    // is in force either way.
    if (!msg_set_language(static_cast<int32_t>(run().language))) g_msg_language = static_cast<int32_t>(run().language);
  }
  mm_create_folder(kGeoDocumentFolder, nullptr);
  // A generator left by an earlier set_up is released first. On the first run the pointer is null
  // and the delete does nothing.
  delete run().names;
  run().names = new (std::nothrow) GeometryNameGenerator;
}

void geodoc_entry() { probe_scene_run_calls(run().lines, true, {}, run_op, set_up); }

FirmwareEntryFn prepare_geodoc(const ProbeArgs& own) {
  ProbeArgs lines;
  // The state outlives a single call, so the language goes back to none before the options are
  // read.
  run().language = -1;
  for (size_t i = 0; i < own.size(); ++i) {
    if (own[i] != "--lang") {
      lines.push_back(own[i]);
      continue;
    }
    char* end = nullptr;
    const long v = i + 1 < own.size() ? std::strtol(own[i + 1].c_str(), &end, 10) : -1;
    // end stays null when `--lang` is the last word, so a missing value is refused along with
    // trailing characters, as in `5x`, and values outside 0 to 255.
    if (!end || *end || v < 0 || v > 255) return nullptr;
    run().language = v;
    ++i;
  }
  run().lines = probe_inputs(lines);
  // Without a single line to run, the scene is refused here, before the entry function is handed
  // out.
  if (run().lines.empty()) return nullptr;
  return geodoc_entry;
}
}  // namespace

// These wrappers give the other operation files access to the handle table, so a `#n` means the
// same object in all of them.
gobject* geodoc_object(const std::string& word) { return object_arg(word); }
int32_t geodoc_handle(gobject* o) { return handle_of(o); }
std::string geodoc_show(gobject* o) { return show(o); }
void geodoc_forget_all() { forget_all(); }
// To be called after the heap was emptied. The handles are dropped without deleting the objects,
// and the generator pointer is overwritten without the delete that set_up does, because both point
// into memory that no longer belongs to them.
void geodoc_heap_released() {
  forget_all();
  // The old generator went with the heap.
  run().names = new (std::nothrow) GeometryNameGenerator;
}

namespace {
// These globals register the scene during static initialization. `--lang` is declared as an extra
// option because prepare_geodoc reads it itself.
ProbeScene reg_scene("geodoc", prepare_geodoc,
                     "(LINE... | -) [--load IMG] [--image OUT] [--lang L] [headless options]");
ProbeSceneOptions reg_options("geodoc", {"--lang"});
}  // namespace
