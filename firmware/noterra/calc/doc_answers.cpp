// Ans, List Ans and Mat Ans of a line run from the document: the nearest
// value strips above the current strip. A list or matrix is handed over
// with the handle of its element block inside the document, so that its
// elements are read in place.
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/calc/answer_settings.h"
#include "firmware/noterra/calc/notr_calc.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "registry/error_codes.h"

namespace {
constexpr size_t kRefSize = 12;

// The next value strip above `*n` (walking up): its value with the element
// handle fixed (error 23 when damaged); false when none is left or the
// document is gone.
bool next_value_above(int32_t* n, CalcValue* value) {
  while (--*n >= 0) {
    if (notr_strip_kind(*n) != kNotrKindValue) continue;
    return notr_value_strip_read(*n, value) != nullptr;
  }
  return false;
}

bool is_vector(const CalcValue& value) {
  const int rows = value.b[2] | value.b[3] << 8, columns = value.b[4] | value.b[5] << 8;
  return rows == 1 || columns == 1;
}

// Exact forms as the expression sees them, as a letter's are: under manual
// simplification in real mode kept as shown (a fraction unreduced, so that
// Simp still works on it), else with their fractions reduced.
void as_operand(CalcValue* value) {
  if (g_setup_record[SETUP_FRACTION_ADJUST] && g_setup_record[SETUP_COMPLEX] == 0) {
    num_value_normalise(value);
    return;
  }
  CalcValue reduced;
  if (val_reduce_fractions(value, &reduced) == 0) *value = reduced;
}

int not_found(CalcValue* out) {
  std::memset(out->b, 0, sizeof out->b);
  val_set_error(out->b, ERR_NO_DATA);
  return 0;
}
}  // namespace

int notr_ans_from_document(CalcValue* out) {
  std::memset(out->b, 0, sizeof out->b);
  int32_t n = g_notr_state.cur_strip;
  CalcValue found;
  while (next_value_above(&n, &found)) {
    if (val_kind(found.b) != ValKind::Scalar) continue;
    *out = found;
    as_operand(out);
    return 1;
  }
  return 1;
}

int notr_list_ans_from_document(CalcValue* out) {
  int32_t n = g_notr_state.cur_strip;
  CalcValue found;
  while (next_value_above(&n, &found)) {
    if (val_kind(found.b) == ValKind::Error && found.b[1] == ERR_NO_SOLUTION) break;
    if (val_kind(found.b) != ValKind::List) continue;
    std::memset(out->b, 0, sizeof out->b);
    std::memcpy(out->b, found.b, kRefSize);
    return 1;
  }
  return not_found(out);
}

int notr_mat_ans_from_document(CalcValue* out, int any) {
  int32_t n = g_notr_state.cur_strip;
  CalcValue found;
  while (next_value_above(&n, &found)) {
    if (val_kind(found.b) != ValKind::Matrix || (!any && !is_vector(found))) continue;
    std::memset(out->b, 0, sizeof out->b);
    std::memcpy(out->b, found.b, kRefSize);
    return 1;
  }
  return not_found(out);
}
