// Ans, List Ans and Mat Ans of a line run from the document: the nearest
// value strips above the current strip. A list or matrix is handed over
// with the handle of its element block inside the document, so that its
// elements are read in place.
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/calc/answer_settings.h"
#include "firmware/noterra/calc/notr_calc.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/number/stored/bcd_real.h"

namespace {
constexpr uint8_t kErrNoSolution = 18, kErrNoData = 77;
constexpr size_t kRefSize = 12;

// The next value strip above `*n` (walking up), its header with the
// element handle fixed; null when none is left or the document is gone.
const uint8_t* next_value_above(int32_t* n) {
  while (--*n >= 0) {
    if (notr_strip_kind(*n) != kNotrKindValue) continue;
    const uint8_t* data = notr_value_strip_address(*n);
    if (!data || notr_strip_size(*n) < static_cast<int32_t>(kNotrValueHeaderSize)) return nullptr;
    return data;
  }
  return nullptr;
}

bool is_vector(const uint8_t* value) {
  const int rows = value[2] | value[3] << 8, columns = value[4] | value[5] << 8;
  return rows == 1 || columns == 1;
}

// Exact forms as the expression sees them: passed through the working
// form in exact mode, else with their fractions reduced.
void as_operand(CalcValue* value) {
  if (g_setup_record[kSetupExactForms] && g_setup_record[SETUP_COMPLEX] == 0) {
    if (val_is_complex(value->b)) return;
    BcdWork work;
    num_to_work(reinterpret_cast<const BcdReal*>(value->b), &work);
    num_from_work(&work, reinterpret_cast<BcdReal*>(value->b));
    return;
  }
  CalcValue reduced;
  if (val_reduce_fractions(value, &reduced) == 0) *value = reduced;
}

int not_found(CalcValue* out) {
  std::memset(out->b, 0, sizeof out->b);
  val_set_error(out->b, kErrNoData);
  return 0;
}
}  // namespace

int notr_ans_from_document(CalcValue* out) {
  std::memset(out->b, 0, sizeof out->b);
  int32_t n = g_notr_state.cur_strip;
  while (const uint8_t* data = next_value_above(&n)) {
    if (val_kind(data) != ValKind::Scalar) continue;
    std::memcpy(out->b, data, sizeof out->b);
    as_operand(out);
    return 1;
  }
  return 1;
}

int notr_list_ans_from_document(CalcValue* out) {
  int32_t n = g_notr_state.cur_strip;
  while (const uint8_t* data = next_value_above(&n)) {
    if (val_kind(data) == ValKind::Error && data[1] == kErrNoSolution) break;
    if (val_kind(data) != ValKind::List) continue;
    std::memset(out->b, 0, sizeof out->b);
    std::memcpy(out->b, data, kRefSize);
    return 1;
  }
  return not_found(out);
}

int notr_mat_ans_from_document(CalcValue* out, int any) {
  int32_t n = g_notr_state.cur_strip;
  while (const uint8_t* data = next_value_above(&n)) {
    if (val_kind(data) != ValKind::Matrix || (!any && !is_vector(data))) continue;
    std::memset(out->b, 0, sizeof out->b);
    std::memcpy(out->b, data, kRefSize);
    return 1;
  }
  return not_found(out);
}
