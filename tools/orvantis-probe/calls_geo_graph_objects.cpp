// The graph objects of a Geometry document as `orvantis-probe geo` calls:
// `O=gfunction fn:NAME|"TEXT"` (a function graph on a test function, or on
// typed program text), `O=gpointplot N X,Y;...` (a plot with room for N
// points), their stored records in a narrow archive, drawing, undo and
// duplication. `@O` stands for the object.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/gfunction.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/model/objects/gpointplot.h"
#include "firmware/geometry/numerics/graph/simple_graph.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/geo_probe_archive.h"
#include "tools/orvantis-probe/geo_probe_context.h"
#include "tools/orvantis-probe/geo_probe_functions.h"
#include "tools/orvantis-probe/geo_probe_objects.h"

GeoProbeGobject::~GeoProbeGobject() { delete object; }

// `keep` shares ownership of the wrapper, so the raw pointer in `out` stays valid for as long as
// the caller holds `keep`, even if the name is given to another object meanwhile. A wrapper
// without an object is refused, so `out` is not null on success.
bool geo_probe_gobject_shared(GeoArgs& a, gobject*& out, std::shared_ptr<GeoProbeObject>& keep) {
  if (!a.object_shared(keep)) return false;
  auto* o = dynamic_cast<GeoProbeGobject*>(keep.get());
  if (!o || !o->object) return false;
  out = o->object;
  return true;
}

// `keep` ends with this function, so the pointer returned lives only as long as another owner of
// the wrapper does. That suits a use within one call; code that holds on to the object needs the
// shared form.
bool geo_probe_gobject_arg(GeoArgs& a, gobject*& out) {
  std::shared_ptr<GeoProbeObject> keep;
  return geo_probe_gobject_shared(a, out, keep);
}

namespace {

bool keep_object(GeoArgs& a, gobject* o) {
  if (!o) return false;
  a.result_object(std::make_shared<GeoProbeGobject>(o), "object tag=" + std::to_string(o->class_tag()));
  return true;
}

ggraph* graph_object(GeoArgs& a) {
  gobject* o;
  if (!geo_probe_gobject_arg(a, o)) return nullptr;
  const int32_t tag = o->class_tag();
  // The static_cast is valid for the tags 16 to 18, the ones treated here as classes derived from
  // ggraph. Another tag gives null, which the callers report as a failed call. A new graph class
  // needs its tag inside this test.
  return tag >= 16 && tag <= 18 ? static_cast<ggraph*>(o) : nullptr;
}

bool make_gfunction(GeoArgs& a) {
  std::string word;
  if (!a.word(word) || !a.end()) return false;
  auto* f = new (std::nothrow) gfunction;
  if (!f) return false;
  std::vector<ProbeFunction> fn;
  std::vector<uint8_t> tokens;
  bool ok = false;
  // The word is tried as `fn:NAME` first and as quoted program text second; a word that is neither
  // leaves ok false, and the new object is deleted below.
  if (probe_function_word(word, fn)) {
    auto* function = new (std::nothrow) ProbeFunction(fn[0]);
    auto* g = function ? new (std::nothrow) SimpleGraph(function) : nullptr;
    // The SimpleGraph takes over the function when it is made, so the function is deleted here
    // just when that allocation failed.
    if (function && !g) delete function;
    if (g) f->replace_graph(g);
    ok = g != nullptr;
  } else if (probe_quoted_tokens(word, tokens)) {
    ok = f->set_expression(reinterpret_cast<const char*>(tokens.data()));
  }
  if (!ok) {
    delete f;
    return false;
  }
  return keep_object(a, f);
}

bool make_gpointplot(GeoArgs& a) {
  int32_t n;
  std::vector<std::vector<BcdWork>> rows;
  // The negative test comes before the cast to uint32_t, where -1 would turn into a room for
  // 4294967295 points.
  if (!a.integer(n) || n < 0 || !a.matrix(rows) || !a.end()) return false;
  auto* p = new (std::nothrow) gpointplot(static_cast<uint32_t>(n));
  if (!p) return false;
  for (const auto& r : rows)
    if (r.size() != 2 || !p->append({r[0], r[1]})) {
      delete p;
      return false;
    }
  return keep_object(a, p);
}

// The object's reference and record as a document stores them, written
// after a counting pass; `counted=` the counted size.
bool archive_write(GeoArgs& a) {
  gobject* o;
  if (!geo_probe_gobject_arg(a, o) || !a.end()) return false;
  // The first writer is not switched to writing with begin_writing, so it just counts. The second
  // one stores the same object, and counted= can be compared with the length of the printed hex:
  // two digits stand for one byte.
  BufferWriteFile counting(new (std::nothrow) BufferFileSystem);
  counting.write_object(o);
  // The pointer is kept beside the writer to read the bytes back, which happens while `file` is
  // still alive.
  auto* fs = new (std::nothrow) BufferFileSystem;
  BufferWriteFile file(fs);
  file.begin_writing();
  file.write_object(o);
  // The record is written in bits, so the last, partly filled byte has to be flushed before the
  // bytes are printed, or it would be missing from the hex.
  geo_file_flush_bits(file);
  a.result_plain(expr_hex(fs->bytes().data(), fs->bytes().size()));
  a.out_int("counted", counting.byte_counter());
  return true;
}

bool archive_read(GeoArgs& a) {
  std::vector<uint8_t> bytes;
  if (!a.hex(bytes) || !a.end()) return false;
  CPReadFile file(new (std::nothrow) BufferFileSystem(bytes));
  // The factory has to be added before read_object, which needs it to create the object that a
  // stored record names.
  file.factory().add(new (std::nothrow) gobject_factory);
  CPSequenceableObject* o = file.read_object();
  // A record that cannot be read is a result and not a wrong command: the call prints ERR with the
  // error code and returns true, while malformed hex returns false. An object may exist despite an
  // error, so it is deleted; deleting null does nothing.
  if (file.error() || !o) {
    delete o;
    a.result_plain("ERR");
    a.out_int("error", file.error());
    return true;
  }
  return keep_object(a, static_cast<gobject*>(o));
}

bool object_show(GeoArgs& a) {
  ggraph* g = graph_object(a);
  if (!g || !a.end()) return false;
  char fw[32];
  std::snprintf(fw, sizeof fw, "%04X,%04X,%04X", g->flags0, g->flags1, g->flags2);
  std::string text = "tag=" + std::to_string(g->class_tag()) + " kind=" + std::to_string(g->ce_type()) + " fw=" + fw +
                     " graph=" + (g->graph ? "1" : "0");
  // The tag decides which cast is valid: 17 has an expression, 18 a point plot. The expression is
  // printed as hex up to its first zero byte. For a plot, points= and params= come from separate
  // counts, so a difference between them shows up.
  if (g->class_tag() == 17) {
    const char* e = static_cast<gfunction*>(g)->expression();
    text += " expr=" + expr_hex(reinterpret_cast<const uint8_t*>(e), std::strlen(e));
  }
  if (g->class_tag() == 18 && g->graph) {
    const DataPlot* p = static_cast<gpointplot*>(g)->plot();
    text += " points=" + std::to_string(p->point_count()) + " params=" + std::to_string(p->t_set->count());
  }
  a.result_plain(text);
  return true;
}

bool object_set(GeoArgs& a) {
  ggraph* g = graph_object(a);
  std::string what;
  int32_t v;
  if (!g || !a.word(what) || !a.integer(v) || !a.end()) return false;
  // The value is cut to the field's width without a range check: 65537 stores 1 in a flag word,
  // and 256 stores 0 in force_redraw.
  if (what == "fw0")
    g->flags0 = static_cast<uint16_t>(v);
  else if (what == "fw1")
    g->flags1 = static_cast<uint16_t>(v);
  else if (what == "fw2")
    g->flags2 = static_cast<uint16_t>(v);
  else if (what == "force_redraw")
    g->force_redraw = static_cast<uint8_t>(v);
  else
    return false;
  a.result_int(0);
  return true;
}

bool object_draw(GeoArgs& a) {
  ggraph* g = graph_object(a);
  int32_t highlighted;
  if (!g || !geo_probe_ctx_arg(a) || !a.integer(highlighted) || !a.end()) return false;
  // Cleared before the drawing so that evals= counts this draw alone; an evals=0 tells that the
  // object was drawn without evaluating a probe function.
  probe_function_evaluations = 0;
  g->draw(geo_probe_context(), highlighted);
  a.result_int(0);
  a.out_int("evals", probe_function_evaluations);
  return true;
}

bool object_highlight(GeoArgs& a) {
  ggraph* g = graph_object(a);
  int32_t mode;
  if (!g || !geo_probe_ctx_arg(a) || !a.integer(mode) || !a.end()) return false;
  g->draw_highlight(geo_probe_context(), mode);
  a.result_int(0);
  return true;
}

bool object_hit(GeoArgs& a) {
  ggraph* g = graph_object(a);
  NumRect r;
  if (!g || !a.world_rect(r) || !a.end()) return false;
  a.result_int(g->hit_test(r) ? 1 : 0);
  return true;
}

bool object_bounds(GeoArgs& a) {
  ggraph* g = graph_object(a);
  if (!g || !a.end()) return false;
  NumRect r{};
  // The bounds depend on the view, so the shared context is used although the command takes no
  // `ctx` argument; a changed window or world can change the result.
  const bool ok = g->bounding_rect(&r, geo_probe_context());
  a.result_rect(r);
  a.out_int("ok", ok ? 1 : 0);
  return true;
}

bool undo_save(GeoArgs& a) {
  ggraph* g = graph_object(a);
  if (!g || !a.end()) return false;
  g->save_for_undo();
  a.result_int(0);
  return true;
}

bool undo_swap(GeoArgs& a) {
  ggraph* g = graph_object(a);
  if (!g || !a.end()) return false;
  // Prints the value that the swap returns. The state it exchanges is the one stored by an earlier
  // undo_save on the same object.
  a.result_int(g->swap_saved_state());
  return true;
}

bool set_expression(GeoArgs& a) {
  ggraph* g = graph_object(a);
  std::string word;
  std::vector<uint8_t> tokens;
  if (!g || g->class_tag() != 17 || !a.word(word) || !probe_quoted_tokens(word, tokens) || !a.end()) return false;
  // Turns the success flag round: 0 means the text was accepted, 1 that it was refused.
  a.result_int(static_cast<gfunction*>(g)->set_expression(reinterpret_cast<const char*>(tokens.data())) ? 0 : 1);
  return true;
}

// A duplicate appended to a list of its own; kept as `K=duplicate @O`.
bool duplicate(GeoArgs& a) {
  ggraph* g = graph_object(a);
  if (!g || !a.end()) return false;
  gob_list list;
  gobject* copy = g->duplicate(&list);
  if (!copy) return false;
  // The second call is made before clear_link to see whether the object still leads to its copy;
  // linked=1 means that both calls gave the same pointer. listed= shows whether the second call
  // added another entry to the list.
  const bool again = g->duplicate(&list) == copy;
  g->clear_link();
  a.result_object(std::make_shared<GeoProbeGobject>(copy), "object tag=" + std::to_string(copy->class_tag()));
  a.out_int("listed", list.count);
  a.out_int("linked", again ? 1 : 0);
  return true;
}

bool object_graph(GeoArgs& a) {
  ggraph* g = graph_object(a);
  if (!g || !a.end() || !g->graph) return false;
  // A clone is kept and not the graph itself, because GeoProbeGraph deletes what it holds and the
  // object would be left pointing at a deleted graph.
  GeoGraph* copy = g->graph->clone();
  return geo_probe_keep_graph(a, copy);
}

// The texts are the argument help. A maker's result is kept under the name before `=`, and the
// other calls reach the same object through `@O`, so object_set followed by object_draw works on
// one object.
GeoCallRegister r1("gfunction", make_gfunction, "fn:NAME|\"TEXT\" (keep it: O=gfunction ...)");
GeoCallRegister r2("gpointplot", make_gpointplot, "N X,Y;X,Y;... (keep it: O=gpointplot ...)");
GeoCallRegister r3("archive_write", archive_write, "@O (prints counted=)");
GeoCallRegister r4("archive_read", archive_read, "HEX (keep it: O=archive_read ...)");
GeoCallRegister r5("object_show", object_show, "@O");
GeoCallRegister r6("object_set", object_set, "@O fw0|fw1|fw2|force_redraw V");
GeoCallRegister r7("object_draw", object_draw, "@O ctx HIGHLIGHTED (prints evals=)");
GeoCallRegister r8("object_draw_highlight", object_highlight, "@O ctx MODE");
GeoCallRegister r9("object_hit_test", object_hit, "@O LEFT,RIGHT,TOP,BOTTOM");
GeoCallRegister r10("object_bounding_rect", object_bounds, "@O (prints ok=)");
GeoCallRegister r11("undo_save", undo_save, "@O");
GeoCallRegister r12("undo_swap", undo_swap, "@O");
GeoCallRegister r13("set_expression", set_expression, "@O \"TEXT\"");
GeoCallRegister r14("duplicate", duplicate, "@O (keep it: K=duplicate @O; prints listed= linked=)");
GeoCallRegister r15("object_graph", object_graph, "@O (keep a clone of its graph: G=object_graph @O)");

}  // namespace
