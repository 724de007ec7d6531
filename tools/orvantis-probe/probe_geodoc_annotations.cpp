// The annotation lines of `orvantis-probe scene geodoc`: texts,
// expressions, measurements of the current selection and attached angles
// on the current document, their number formats, pins, labels, short
// labels and dragging, and the fields `show` adds for them.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "firmware/geometry/model/commands/geo_annotation_commands.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/annotations/attached_angle.h"
#include "firmware/geometry/ui/annotations/gexpression.h"
#include "firmware/geometry/ui/annotations/gmeasurement.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/probe_geodoc.h"

namespace {
using Words = std::vector<std::string>;

// *out is written even when the check fails, so callers must use it only after true. The empty
// word needs its own test because strtol then stops at the terminator, just as after a good
// number. Signs are accepted, and "12x" fails because end stops at the x.
bool integer(const std::string& w, long* out, long low, long high) {
  char* end = nullptr;
  *out = std::strtol(w.c_str(), &end, 10);
  return !w.empty() && !*end && *out >= low && *out <= high;
}

GeometryDocument* document() { return geo_editor ? geo_editor->document : nullptr; }
// Null when there is no editor or it has no holder, so the operations that need a view test for it
// first.
GeoDrawContext* view() { return geo_editor && geo_editor->holder ? geo_editor->holder->context : nullptr; }

// Null both for a word that names no object and for an object that is not an annotation, since
// dynamic_cast passes a null pointer through.
gannotation* annotation_arg(const std::string& w) { return dynamic_cast<gannotation*>(geodoc_object(w)); }

std::string handle_and_name(gobject* o) {
  return "#" + std::to_string(geodoc_handle(o)) + " " + call_quote_string(o->name);
}

// Writes the bytes up to the terminator as pairs of hex digits with spaces between, such as "E5
// 41". The cast to uint8_t matters where char is signed: without it the byte E5 would be widened
// to FFFFFFE5 and cut off by the buffer, which holds a space, two digits and the terminator.
std::string hex(const char* text) {
  std::string s;
  char b[4];
  for (size_t i = 0; text[i]; ++i) {
    std::snprintf(b, sizeof b, i ? " %02X" : "%02X", static_cast<uint8_t>(text[i]));
    s += b;
  }
  return s;
}

// The two coordinates must be the last words of the line, so this also checks the word count: from
// = 2 needs exactly four words.
bool point_args(const Words& w, size_t from, GeoPoint* p) {
  return w.size() == from + 2 && geo_parse_number(w[from], p->x) && geo_parse_number(w[from + 1], p->y);
}

bool make_op(const Words& w, std::string* out) {
  GeometryDocument* d = document();
  if (!d) return false;
  const std::string& n = w[0];
  GeoPoint p{};
  long a = 0, b = 0;
  if (n == "text") {
    std::vector<uint8_t> bytes;
    // point_args accepts nothing after the coordinates, so it gets a copy of the first three
    // words, without the text.
    if (w.size() != 4 || !point_args(Words(w.begin(), w.begin() + 3), 1, &p) || !call_parse_text(w[3], bytes))
      return false;
    // The decoded bytes carry no terminator of their own, and the text is passed on as a C string.
    bytes.push_back(0);
    gannotation* t = geo_doc_add_text(d, p, reinterpret_cast<const char*>(bytes.data()));
    *out = t ? "#" + std::to_string(geodoc_handle(t)) : "none";
  } else if (n == "expression") {
    if (w.size() != 3 || !integer(w[1], &a, -100000, 100000) || !integer(w[2], &b, -100000, 100000)) return false;
    const bool made = geo_model::geo_cmd_expression(d, static_cast<int32_t>(a), static_cast<int32_t>(b));
    // The command only tells whether it succeeded, so the new object is taken to be the last
    // member of the display list.
    gobject* e = made && d->store.display_list.members().size() ? d->store.display_list.members().back() : nullptr;
    *out = e ? handle_and_name(e) : "none";
  } else if (n == "cursor") {
    // Stands for the editor's pointer, which the Text and Expression
    // commands place their objects at.
    if (w.size() != 3 || !integer(w[1], &a, -32768, 32767) || !integer(w[2], &b, -32768, 32767)) return false;
    geo_cursor_px = {static_cast<int16_t>(a), static_cast<int16_t>(b)};
    *out = "0";
  } else if (n == "measure") {
    // The number is optional and a stays 0 without it. The measurement is made from the current
    // selection, so the line names no object.
    if (w.size() > 2 || (w.size() == 2 && !integer(w[1], &a, 0, 2))) return false;
    gmeasurement* m = geo_doc_add_measurement(d, {geo_num_zero(), geo_num_zero()}, static_cast<int32_t>(a));
    *out = m ? handle_and_name(m) : "none";
  } else {
    return false;
  }
  return true;
}

// Each operation here works on an existing annotation named by word 1, so a missing or wrong one
// fails before the operation is looked at. setexpr and labeldrag then narrow it to the class they
// need.
bool annotation_op(const Words& w, std::string* out) {
  const std::string& n = w[0];
  gannotation* t = w.size() >= 2 ? annotation_arg(w[1]) : nullptr;
  GeoDrawContext* v = view();
  long a = 0, b = 0;
  if (!t) return false;
  if (n == "setexpr") {
    gexpression* e = dynamic_cast<gexpression*>(t);
    std::vector<uint8_t> tokens;
    std::vector<uint8_t> source;
    // The word is decoded twice: call_parse_text turns the quoted form into bytes, then
    // expr_line_tokens turns that expression text into the tokens that set_expression gets, with a
    // terminator added.
    if (!e || w.size() != 3 || !call_parse_text(w[2], source)) return false;
    if (!expr_line_tokens(std::string(source.begin(), source.end()), false, &tokens)) return false;
    tokens.push_back(0);
    *out = std::to_string(e->set_expression(reinterpret_cast<const char*>(tokens.data()), document()));
  } else if (n == "format") {
    // A refused format is still a good line: it gives "0" and returns true, while bad arguments
    // return false.
    if (w.size() != 4 || !integer(w[2], &a, -100000, 100000) || !integer(w[3], &b, -100000, 100000)) return false;
    *out = t->set_number_format(static_cast<int32_t>(a), static_cast<int32_t>(b)) ? "1" : "0";
  } else if (n == "pin") {
    if (!v || w.size() != 3 || !integer(w[2], &a, 0, 1)) return false;
    t->set_pinned(*v, a != 0);
    *out = "0";
  } else if (n == "label") {
    if (!v || w.size() > 3 || (w.size() == 3 && !integer(w[2], &a, 0, 0xFFFF))) return false;
    // The mode is changed in a copy, so the editor's own context keeps its mode for later lines.
    // Without a third word the mode is 1.
    GeoDrawContext c = *v;
    c.mode = static_cast<uint16_t>(w.size() == 3 ? a : 1);
    t->update_display_text(c);
    *out = call_quote_string(t->display_text());
  } else if (n == "reflabel") {
    // The buffer starts zeroed, so a label that is left unwritten prints as an empty string.
    char label[kGeoMeasureTextSize] = {};
    if (w.size() != 2) return false;
    t->reference_label(label, kGeoRefLabelMax);
    *out = hex(label);
  } else if (n == "labeldrag") {
    gmeasurement* m = dynamic_cast<gmeasurement*>(t);
    GeoPoint to{};
    // The drag runs from the measurement's present point to the given one: "labeldrag #4 2 3"
    // moves towards (2, 3).
    if (!m || !point_args(w, 2, &to)) return false;
    *out = m->drag(m->point(), to) ? "1" : "0";
  } else if (n == "anchorpx") {
    if (!v || w.size() != 2) return false;
    const GeoPixel px = geo_view_to_pixel(*v, t->point());
    *out = std::to_string(px.x) + "," + std::to_string(px.y);
  } else {
    return false;
  }
  return true;
}
}  // namespace

namespace {
// The words of kMake need no existing annotation and go to make_op; those of kOps go to
// annotation_op. Both the word test and the dispatcher read these tables, so a new word needs an
// entry here as well as a branch in the matching function. With the entry alone, the line is
// handled but fails.
const char* const kMake[] = {"text", "expression", "measure", "cursor"};
const char* const kOps[] = {"setexpr", "format", "pin", "label", "reflabel", "labeldrag", "anchorpx"};
}  // namespace

bool geodoc_annotation_word(const std::string& word) {
  for (const char* k : kMake)
    if (word == k) return true;
  for (const char* k : kOps)
    if (word == k) return true;
  return false;
}

// *handled is set before the operation runs, so false together with *handled true means bad
// arguments, and false with *handled false means the word belongs elsewhere.
bool geodoc_annotation_op(const Words& w, std::string* out, bool* handled) {
  *handled = false;
  if (w.empty()) return false;
  for (const char* k : kMake)
    if (w[0] == k) {
      *handled = true;
      return make_op(w, out);
    }
  for (const char* k : kOps)
    if (w[0] == k) {
      *handled = true;
      return annotation_op(w, out);
    }
  return false;
}

// Gives an empty string for an object that is not an annotation, so the result can be appended for
// any object. Other annotations get the text, format and pin fields, and a measurement adds its
// attachment.
std::string geodoc_annotation_fields(gobject* o) {
  gannotation* t = dynamic_cast<gannotation*>(o);
  if (!t) return "";
  int32_t kind = 0, digits = 0;
  t->get_number_format(&kind, &digits, false);
  std::string s = " text=" + call_quote_string(t->text()) + " format=" + std::to_string(kind) + "," +
                  std::to_string(digits) + " pinned=" + std::to_string(t->pinned) +
                  " px=" + std::to_string(t->pinned_x) + "," + std::to_string(t->pinned_y);
  gmeasurement* m = dynamic_cast<gmeasurement*>(o);
  if (!m) return s;
  s += " attach=" + std::to_string(m->attachment_kind());
  // side, dist and turn depend on what is attached, so each is left out when the measurement has
  // no such mark or label.
  if (AttachedAngleSymbol* mark = geo_angle_mark_of(m)) s += " side=" + std::to_string(mark->angle_side);
  if (AttachedAngleLabel* label = dynamic_cast<AttachedAngleLabel*>(m->attachment()))
    s += " dist=" + geo_number_text(label->distance) + " turn=" + geo_number_text(label->turn);
  return s;
}
