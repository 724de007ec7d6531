/*
 * Flattens a document's animations and traces into one-byte row codes and turns each code back
 * into a label and a value. geo_anim_build_rows asks the two lookup functions for item 0, 1, 2 and
 * so on until they return null, and geo_anim_row_texts decodes a code with the same ranges and the
 * same lookups. An index counts listed items only, so removing one shifts those after it, and
 * codes built before a removal may then name other objects.
 */
#include "firmware/geometry/ui/screens/geo_anim_rows.h"

#include <cstdio>
#include <cstring>

#include "firmware/geometry/model/animation/geo_animation_set.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/model/objects/gobject_flags.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/number/work/num_work.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "registry/geometry_message_ids.h"

namespace {

void copy(char* out, size_t size, const char* text) {
  if (size) str_copy_text(out, static_cast<int>(size), text);
}

// A row's name two columns in.
void indented(char* out, size_t size, const char* name) {
  // Two blanks and the terminator need three bytes; a smaller buffer gets an empty text instead,
  // and size - 2 cannot wrap round.
  if (size < 3) return copy(out, size, "");
  out[0] = out[1] = ' ';
  copy(out + 2, size - 2, name);
}

void message(int32_t n, char* out, size_t size, uint16_t* code_page) {
  MsgText t;
  geo_msg_text(n, &t);
  copy(out, size, t.text);
  *code_page = t.code_page;
}

// x's text in at most `cells` characters (none for 0): the measured-value
// text, rounded to fewer significant digits while it is longer. Rounded,
// never cut, so what shows is the value to the digits shown.
void value_text(char* out, size_t size, const BcdWork& x, int cells) {
  // The unrounded text is tried first, then nine significant digits down to one. If rounding
  // fails, or one digit is still too long, the last text made is returned even though it exceeds
  // `cells`.
  char number[kGeoNumTextSize];
  geo_num_to_text(number, sizeof number, x);
  for (int16_t digits = 9; cells > 0 && digits > 0 && str_char_count(number) > cells; --digits) {
    // Each pass starts from x, not from the last rounded value, because rounding twice can shift a
    // digit: 1.449 to 1.45 to 1.5, where direct rounding gives 1.4.
    BcdWork r = x;
    // The library keeps one digit fewer than it is given.
    if (num_work_round_digits(&r, static_cast<int16_t>(digits + 1)) != 0) break;
    geo_num_to_text(number, sizeof number, r);
  }
  copy(out, size, number);
}
}  // namespace

// k advances only on members that are a ganimation, so i is not a position in the list itself. The
// limit of ten keeps the codes made from i inside their range of ten.
ganimation* geo_anim_listed(GeometryDocument* doc, int32_t i) {
  if (!doc || i < 0 || i >= kGeoAnimMaxAnimations) return nullptr;
  int32_t k = 0;
  for (gobject* o : doc->animations.animations.members()) {
    auto* a = dynamic_cast<ganimation*>(o);
    if (!a) continue;
    if (k++ == i) return a;
  }
  return nullptr;
}

GeoTraceEntry* geo_trace_listed(GeometryDocument* doc, int32_t j) {
  if (!doc || j < 0 || j >= kGeoAnimMaxTraces) return nullptr;
  GeoTraceEntry* found = nullptr;
  int32_t k = 0;
  geo_anim_each_trace(&doc->animations, [&](GeoTraceEntry& e) {
    // The visitor runs on after the match, so `found` makes it ignore the remaining entries.
    // Entries without an object are skipped, which lets callers use the result's object without a
    // null test.
    if (found || e.state == kGeoTraceRemoved || !e.object || e.object->state() == kGeoStateRemoved) return;
    if (k++ == j) found = &e;
  });
  return found;
}

// At most 3 + 10 * 3 + 1 + 10 = 44 codes are written, exactly kGeoAnimRowMax. Rows go by animation
// but codes by kind: two animations and no trace give 1, 2, 3, 4, 14, 24, 5, 15, 25, 34.
int32_t geo_anim_build_rows(GeometryDocument* doc, uint8_t* codes) {
  std::memset(codes, 0, kGeoAnimRowMax);
  int32_t n = 0;
  codes[n++] = kRowTimes;
  codes[n++] = kRowSteps;
  codes[n++] = kRowAnimations;
  for (int32_t i = 0; geo_anim_listed(doc, i); ++i) {
    codes[n++] = static_cast<uint8_t>(kRowAnimFirst + i);
    codes[n++] = static_cast<uint8_t>(kRowT0First + i);
    codes[n++] = static_cast<uint8_t>(kRowT1First + i);
  }
  codes[n++] = kRowTraces;
  for (int32_t j = 0; geo_trace_listed(doc, j); ++j) codes[n++] = static_cast<uint8_t>(kRowTraceFirst + j);
  return n;
}

void geo_anim_row_texts(GeometryDocument* doc, uint8_t code, char* label, size_t label_size, char* value,
                        size_t value_size, uint16_t* code_page, int value_cells) {
  *code_page = 0;
  copy(label, label_size, "");
  copy(value, value_size, "");
  if (!doc) return;
  GeoAnimationSet& set = doc->animations;
  char number[kGeoNumTextSize];
  if (code == kRowTimes || code == kRowSteps) {
    message(code == kRowTimes ? GEO_MSG_TIMES : GEO_MSG_STEPS, label, label_size, code_page);
    std::snprintf(number, sizeof number, "%d", static_cast<int>(code == kRowTimes ? set.repeat_limit : set.steps));
    copy(value, value_size, number);
  } else if (code == kRowAnimations || code == kRowTraces) {
    message(code == kRowAnimations ? GEO_MSG_ANIMATIONS : GEO_MSG_TRACES, label, label_size, code_page);
  } else if (code >= kRowAnimFirst && code < kRowT1First + kGeoAnimMaxAnimations) {
    // The name, t0 and t1 codes are three adjoining blocks of ten. Code 25 gives 25 - 4 = 21, so i
    // is 1 and part 2: t1 of the second animation.
    const int32_t i = (code - kRowAnimFirst) % kGeoAnimMaxAnimations;
    const int32_t part = (code - kRowAnimFirst) / kGeoAnimMaxAnimations;
    ganimation* a = geo_anim_listed(doc, i);
    if (!a) return;
    if (part == 0) {
      indented(label, label_size, a->first_end ? a->first_end->name : "");
      return;
    }
    copy(label, label_size, part == 1 ? "    t0   :" : "    t1   :");
    value_text(value, value_size, part == 1 ? a->start : a->end, value_cells);
  } else if (code >= kRowTraceFirst && code < kRowTraceFirst + kGeoAnimMaxTraces) {
    GeoTraceEntry* e = geo_trace_listed(doc, code - kRowTraceFirst);
    if (e) indented(label, label_size, e->object->name);
  }
}
