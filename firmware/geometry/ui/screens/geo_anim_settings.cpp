/*
 * Carries out the changes asked for on a row of the animation list: a number typed in a popup, a
 * t0 or t1 typed in place, or a deletion. Input is checked before the document is touched, so a
 * cancelled edit or a code with nothing behind it returns false and leaves the document as it was.
 * After a change the measurement table is dropped and geo_commit comes last; edits of t0 or t1 and
 * deletions run geo_doc_update before both. Codes are resolved against the lists at the time of
 * the call, so they must come from a row list built since the last change.
 */
#include "firmware/geometry/ui/screens/geo_anim_settings.h"

#include <cstdlib>
#include <cstring>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/geometry/model/animation/geo_animation_edit.h"
#include "firmware/geometry/model/animation/geo_animation_set.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/model/objects/gpointplot.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/screens/geo_anim_rows.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "firmware/input/input.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "registry/error_codes.h"
#include "registry/geometry_message_ids.h"

namespace {
constexpr int kDialogSize = 3;
constexpr int kInputColumn = 14, kInputRow = 4, kInputLength = 5;
constexpr int32_t kFunctionGraphTag = 17;
constexpr uint16_t kPlainDecimal = 51;

// Both limits are inclusive. The range text is only shown, so it has to be altered together with
// low and high.
struct Setting {
  int32_t message;
  const char* range;
  int32_t low, high;
};
constexpr Setting kTimes = {GEO_MSG_TIMES, "[0~20] :", 0, 20};
constexpr Setting kSteps = {GEO_MSG_STEPS, "[2~100]:", 2, 100};

void draw_dialog(const Setting& s, bool times) {
  MsgText t;
  geo_msg_text(s.message, &t);
  {
    MsgCodePageFont font(t.code_page);
    popup_print_at(kDialogSize, t.text, 1, 1, 0, 0, 7);
  }
  // The hint beside the title: 0 repeats without end.
  if (times) popup_print_at(kDialogSize, "(0=\x7F\x53)", 8, 1, 0, 0, 7);
  popup_print_at(kDialogSize, s.range, 1, 2, 0, 0, 7);
}

// The repeat limit is a plain field, but the steps must go through geo_anim_set_steps, which
// geo_anim_edit_parameter also calls after changing t0 or t1.
void store_setting(GeometryDocument* doc, bool times, int32_t v) {
  if (times)
    doc->animations.repeat_limit = v;
  else
    geo_anim_set_steps(&doc->animations, v);
}

// The row's animation and whether the row is its t1.
ganimation* row_animation(GeometryDocument* doc, uint8_t code, bool* is_end) {
  // Takes codes 14..33. Code 26 gives (26 - 14) % 10 = 2, the third animation, with *is_end true.
  // For other codes *is_end is not written, so callers set it beforehand.
  if (code < kRowT0First || code >= kRowT1First + kGeoAnimMaxAnimations) return nullptr;
  *is_end = code >= kRowT1First;
  return geo_anim_listed(doc, (code - kRowT0First) % kGeoAnimMaxAnimations);
}

bool function_graph(const gobject* o) { return o && o->class_tag() == kFunctionGraphTag; }
}  // namespace

void geo_table_empty() {
  // Clearing the pointer after the delete makes a second call do nothing.
  if (!geo_editor || !geo_editor->table) return;
  geo_table_delete(geo_editor->table);
  geo_editor->table = nullptr;
}

bool geo_anim_settings_dialog(GeometryDocument* doc, uint8_t code, uint32_t first) {
  const bool times = code == kRowTimes;
  const Setting& s = times ? kTimes : kSteps;
  if (!popup_open(kDialogSize)) return false;
  draw_dialog(s, times);
  char text[kInputLength + 1] = {};
  if (first >= '0' && first <= '9') text[0] = static_cast<char>(first);
  bool stored = false;
  for (;;) {
    // The input works on a copy. `text` changes only when a number is refused, so the field
    // reopens with what was typed.
    char line[kInputLength + 1];
    std::memcpy(line, text, sizeof line);
    if (input_read_line(kInputRow, line, kInputColumn, kInputLength, -1) != INPUT_ACCEPTED) break;
    // Five characters cannot overflow a long. A line without digits reads as 0, which Times takes
    // as endless repetition and Steps refuses as below 2.
    const long v = std::strtol(line, nullptr, 10);
    if (v < s.low || v > s.high) {
      geo_error_box(ERR_OUT_OF_DOMAIN);
      std::memcpy(text, line, sizeof text);
      continue;
    }
    store_setting(doc, times, static_cast<int32_t>(v));
    stored = true;
    break;
  }
  // Reached on cancel as well as on success, so the popup is closed either way, and before the
  // commit.
  popup_close();
  if (stored) {
    geo_table_empty();
    geo_commit();
  }
  return stored;
}

bool geo_anim_value_allowed(GeometryDocument* doc, uint8_t code, const uint8_t* real12) {
  bool is_end = false;
  ganimation* a = row_animation(doc, code, &is_end);
  if (!a) return false;
  // With a function graph at either end the value is accepted without looking at it, before the
  // test for a finite number.
  if (function_graph(a->first_end) || function_graph(a->second_end)) return true;
  BcdReal v;
  std::memcpy(v.bytes, real12, sizeof v.bytes);
  BcdWork w;
  num_to_work(&v, &w);
  const BcdWork ten = geo_num_from_int(10);
  // The kind is tested first, so only finite values reach the comparisons. Both -10 and 10 are
  // allowed.
  return geo_num_kind(w) == kGeoFinite && geo_num_less_equal(geo_num_neg(ten), w) && geo_num_less_equal(w, ten);
}

bool geo_anim_edit_parameter(GeometryDocument* doc, uint8_t code, int row, uint32_t key, int start) {
  bool is_end = false;
  ganimation* a = row_animation(doc, code, &is_end);
  if (!a) return false;
  const char* prompt = is_end ? "    t1   :" : "    t0   :";
  BcdReal present;
  // The value as it was when editing began. Every round of the loop opens from it, so a refused
  // entry is not carried into the next.
  num_from_work(is_end ? &a->end : &a->start, &present);
  for (;;) {
    uint8_t value[12];
    std::memcpy(value, present.bytes, sizeof value);
    unsigned k = key;
    // The prompt stands where the row's own does; the field follows it.
    if (input_edit_real_at(start, &k, 1, row, prompt, value) != INPUT_ACCEPTED) return false;
    BcdReal typed, exact;
    std::memcpy(typed.bytes, value, sizeof typed.bytes);
    // The converted value is the one both checked and stored, so the range test applies to exactly
    // what the animation keeps.
    num_func_exact(kPlainDecimal, &typed, &exact);
    if (!geo_anim_value_allowed(doc, code, exact.bytes)) {
      geo_error_box(ERR_OUT_OF_DOMAIN);
      // The key that opened the field has been used. Without this reset the next round would enter
      // it again instead of opening on the present value.
      key = 0;
      start = 0;
      continue;
    }
    BcdWork t;
    num_to_work(&exact, &t);
    (is_end ? a->end : a->start) = t;
    // The point stands at t0 again.
    a->current = a->start;
    // Both positions are set to t0 even when only t1 was edited.
    a->home = a->start;
    // The count stays the same; the call comes after the new t0 or t1 is stored so that it works
    // with the new values.
    geo_anim_set_steps(&doc->animations, doc->animations.steps);
    geo_doc_update(&doc->store);
    geo_table_empty();
    geo_commit();
    return true;
  }
}

bool geo_anim_delete_row(GeometryDocument* doc, uint8_t code) {
  GeoAnimationSet& set = doc->animations;
  if (code == kRowAnimations) {
    // An empty list returns here, so deleting on a bare heading causes no update or commit.
    if (!geo_anim_listed(doc, 0)) return false;
    geo_doc_rebuild_lists(doc);
    geo_anim_remove_all(doc);
  } else if (code >= kRowAnimFirst && code < kRowAnimFirst + kGeoAnimMaxAnimations) {
    ganimation* a = geo_anim_listed(doc, code - kRowAnimFirst);
    if (!a) return false;
    // The model counts removed animations too.
    int32_t k = 0;
    // Turns the listed animation into its position in the whole list. If a removed one stands
    // first, the second listed animation has code 5 and listed index 1, but k is 2.
    for (gobject* o = set.animations.begin(); o && o != a; o = set.animations.next()) ++k;
    geo_anim_remove_at(doc, k);
  } else if (code == kRowTraces) {
    if (!geo_trace_listed(doc, 0)) return false;
    geo_anim_remove_traces(doc);
  } else if (code >= kRowTraceFirst && code < kRowTraceFirst + kGeoAnimMaxTraces) {
    GeoTraceEntry* e = geo_trace_listed(doc, code - kRowTraceFirst);
    if (!e) return false;
    // A trace's entry stays in the set and is only marked removed, which is what geo_trace_listed
    // skips. Its plot is marked for the update below unless it is just the placeholder.
    if (e->plot && e->plot != e->placeholder_plot) geo_doc_mark_related(&doc->store, e->plot);
    e->state = kGeoTraceRemoved;
    set.changed = 1;
  } else {
    return false;
  }
  geo_doc_update(&doc->store);
  geo_table_empty();
  geo_commit();
  return true;
}
