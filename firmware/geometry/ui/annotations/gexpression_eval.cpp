// Typing, evaluating and showing an expression: the typed text is split
// into literal and reference records (each reference checked against the
// document), references become their values in brackets, and the label
// shows the evaluated value in the annotation's format.
#include <cstring>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/token/token.h"
#include "firmware/geometry/model/commands/geo_cmd_box.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/annotations/annotation_text.h"
#include "firmware/geometry/ui/annotations/gexpression.h"
#include "firmware/geometry/ui/annotations/gmeasurement.h"
#include "firmware/geometry/ui/frame/geo_units.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "registry/error_codes.h"

namespace {
constexpr size_t kRecordMax = kGeoExprTextSize - 1;

bool is_xy(char c) { return c == 'X' || c == 'Y'; }
// The last character of a record's text (calculator text in a buffer of
// kGeoExprTextSize bytes) when it is a one-byte one, else 0.
char last_of(const char* s) {
  const int n = str_length_n(s, static_cast<int>(kGeoExprTextSize));
  int last = -1;
  for (int i = 0; i < n; i = static_cast<int>(str_next_char(s + i) - s)) last = i;
  return last >= 0 && !str_is_lead_byte(static_cast<uint8_t>(s[last])) ? s[last] : 0;
}

// The object a reference record names, or null when the reference is
// refused (none of that name, this expression itself, a cycle, or a point
// measurement without "X" or "Y").
gobject* resolve(const gexpression& self, const char* text, GeometryDocument* doc) {
  char name[kGeoExprTextSize] = {};
  const int n = str_copy_text(name, static_cast<int>(kGeoExprTextSize) - 1, text + 1);
  if (n && is_xy(last_of(name))) name[n - 1] = 0;
  if (!name[0] || geo_same_name(name, self.name) || !doc) return nullptr;
  for (gobject* o : doc->store.all_objects.members()) {
    const int32_t tag = o->class_tag();
    if ((tag != kGeoTagMeasurement && tag != kGeoTagExpression) || !geo_same_name(o->name, name)) continue;
    if (const gexpression* e = dynamic_cast<const gexpression*>(o)) return e->refers_to(self.name) ? nullptr : o;
    const gmeasurement* m = static_cast<const gmeasurement*>(o);
    return !m->kind_is_coordinates() || is_xy(last_of(text)) ? o : nullptr;
  }
  return nullptr;
}

// A record's text, a value or a bracket: calculator text, Xmin's second
// byte 0 included, within a record's room.
bool append(char* out, size_t* length, size_t capacity, const char* text) {
  const size_t n = static_cast<size_t>(str_length_n(text, static_cast<int>(kGeoExprTextSize)));
  if (*length + n >= capacity) return false;
  std::memcpy(out + *length, text, n);
  out[*length + n] = 0;
  *length += n;
  return true;
}

// The value of an evaluable text; false when it does not evaluate, with the
// error code in *code (0 without one).
// The text is one build_eval_text made, which always leaves a second 0.
bool evaluate(const char* text, CalcValue* value) {
  TokCursor cursor = tok_cursor_own(text);
  const bool done = expr_evaluate(&cursor, value, EXPR_MODE_SCALAR) != 0;
  if (done && val_kind(value->b) != ValKind::Scalar && !val_is_error(value->b)) val_release(value);
  return done;
}
}  // namespace

int32_t gexpression::set_expression(const char* text, GeometryDocument* doc) {
  if (!text || !text[0]) return -1;
  const int32_t previous = current_;
  current_ ^= 1;
  SubExpList& list = lists_[current_];
  list.clear();
  size_t length = 0;
  bool second_byte = false;
  for (size_t i = 0;; ++i) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    bool start = false;
    if (second_byte) {
      start = false;
    } else if (list.empty() || b == '@') {
      start = true;
    } else if (list.back().text[0] == '@') {
      start = !((b >= '0' && b <= '9') || (is_xy(static_cast<char>(b)) && !is_xy(last_of(list.back().text))));
    }
    // A full record: a new literal one goes on (the evaluable text is the
    // same).
    if (!second_byte && b && (length >= kRecordMax || (length + 1 >= kRecordMax && str_is_lead_byte(b)))) start = true;
    if (start) {
      if (!list.empty() && list.back().text[0] == '@') {
        list.back().target = resolve(*this, list.back().text, doc);
        if (!list.back().target) {
          geo_model::geo_cmd_box(GEO_MSG_INVALID_MEASUREMENT, 3);
          current_ = previous;
          return static_cast<int32_t>(i);
        }
      }
      list.push_back(SubExpression{});
      length = 0;
    }
    list.back().text[length++] = static_cast<char>(b);
    list.back().text[length] = 0;
    // The terminator ends the scan, even after a lead byte.
    if (!b) break;
    second_byte = !second_byte && str_is_lead_byte(b);
  }
  char eval[kGeoEvalTextSize];
  if (!build_eval_text(eval, sizeof eval, true)) {
    current_ = previous;
    return 0;
  }
  CalcValue v{};
  uint16_t code = 0;
  if (!evaluate(eval, &v)) {
    code = val_is_error(v.b) ? v.b[1] : 0;
  } else if (val_is_error(v.b) || val_kind(v.b) != ValKind::Scalar || (v.b[0] & 0x80)) {
    code = ERR_MUST_BE_REAL;
  } else {
    return -1;
  }
  geo_error_box(code);
  current_ = previous;
  return 0;
}

bool gexpression::build_eval_text(char* out, size_t capacity, bool report) const {
  size_t length = 0;
  if (capacity < 2) return false;
  // The records come from a stored document: one may end in a lead byte.
  // The last byte stays 0 behind the terminator, so a reader that takes
  // the terminator for the lead's second byte still stops inside.
  std::memset(out, 0, capacity);
  if (append_eval(out, &length, capacity - 1, 0)) return true;
  out[0] = 0;
  if (report) geo_error_box(ERR_MEMORY);
  return false;
}

bool gexpression::append_eval(char* out, size_t* length, size_t capacity, int32_t depth) const {
  for (const SubExpression& r : records()) {
    if (*length > kGeoEvalTextLimit) return false;
    if (!r.target) {
      if (!append(out, length, capacity, r.text)) return false;
      continue;
    }
    const char letter = last_of(r.text);
    const char suffix[2] = {is_xy(letter) ? letter : '\0', 0};
    if (gmeasurement* m = dynamic_cast<gmeasurement*>(r.target)) {
      char value[kGeoMeasureTextSize];
      if (suffix[0] && m->kind_is_coordinates()) {
        const GeoPoint p = m->position();
        geo_num_to_text_short(value, sizeof value, letter == 'X' ? p.x : p.y);
        if (!append(out, length, capacity, "(") || !append(out, length, capacity, value) ||
            !append(out, length, capacity, ")"))
          return false;
        continue;
      }
      m->value_text(value, sizeof value);
      if (!append(out, length, capacity, "(") || !append(out, length, capacity, value) ||
          !append(out, length, capacity, ")") || !append(out, length, capacity, suffix))
        return false;
      continue;
    }
    const gexpression* e = dynamic_cast<const gexpression*>(r.target);
    if (!e) continue;
    if (depth + 1 > kGeoExprMaxDepth) return false;
    const size_t start = *length;
    if (!append(out, length, capacity, "(")) return false;
    const size_t inner = *length;
    if (!e->append_eval(out, length, capacity, depth + 1)) return false;
    if (*length == inner) {
      // An expression without text contributes nothing.
      *length = start;
      out[start] = 0;
      continue;
    }
    if (!append(out, length, capacity, ")") || !append(out, length, capacity, suffix)) return false;
  }
  return true;
}

void gexpression::update_display_text(const GeoDrawContext& view) {
  if (view.mode == kGeoViewNoEval || geo_expression_editing == this) return;
  int32_t kind = 0, digits = 0;
  get_number_format(&kind, &digits, true);
  GeoFormatScope scope(kind, digits);
  char value[kGeoExprTextSize] = {};
  char eval[kGeoEvalTextSize];
  if (build_eval_text(eval, sizeof eval, false) && eval[0]) {
    CalcValue v{};
    evaluate(eval, &v);
    if (geo_format_value(scope, v, value, sizeof value) && unit_kind) {
      char suffix[kGeoSuffixSize] = {};
      geo_unit_suffix(unit_kind, suffix);
      text_append_limited(value, suffix, kGeoExprTextSize - 1);
    }
  }
  display_[0] = 0;
  if (text_[0]) text_append_limited(display_, text_, kGeoExprTextSize - 1);
  text_append_limited(display_, value, kGeoExprTextSize - 1);
}
