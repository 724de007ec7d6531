// Row kinds by number and their fields in StatParams and StatParamsX.
#include "firmware/statapp/form/form_fields.h"

#include <cstring>

#include "firmware/statapp/form/stat_form.h"

// Connects row kinds with the two parameter records. A kind number leads to its table entry, and
// the tag bits of the entry's field tell whether it is a 16-bit setting or a stored number and
// which record holds it. stat_param_form_turn uses these lookups to collect the number rows before
// it starts the form.
const StatRowKind* stat_row_kind(uint32_t kind) {
  if (kind == 1) return &kStatRowKinds[0];
  for (int i = 1; i < kStatRowKindCount; ++i)
    if (kStatRowKinds[i].kind == kind) return &kStatRowKinds[i];
  return nullptr;
}

// A number row's tag matches neither kind of setting, so it reads as 0, and stat_row_set leaves it
// alone.
int16_t stat_row_get(const StatRowKind* row, const StatParams* p, const StatParamsX* x) {
  const int16_t tag = row->field & kRowFieldTag;
  if (row->field == kRowFieldNone) return 0;
  if (tag == 0) return stat_get(p, static_cast<StatSetting>(row->field));
  if (tag == kRowFieldX) return stat_get_x(x, static_cast<StatSettingX>(row->field & 0xFF));
  return 0;
}

void stat_row_set(const StatRowKind* row, StatParams* p, StatParamsX* x, int16_t v) {
  const int16_t tag = row->field & kRowFieldTag;
  if (row->field == kRowFieldNone) return;
  if (tag == 0) stat_set(p, static_cast<StatSetting>(row->field), v);
  if (tag == kRowFieldX) stat_set_x(x, static_cast<StatSettingX>(row->field & 0xFF), v);
}

uint8_t* stat_row_real(const StatRowKind* row, StatParams* p, StatParamsX* x) {
  if (row->field == kRowFieldNone) return nullptr;
  const int16_t tag = row->field & kRowFieldTag;
  if (tag == kRowFieldSlot) return stat_slot(p, row->field & 0xFF);
  if (tag == kRowFieldXReal) return x->bytes + (row->field & 0xFF);
  return nullptr;
}

int stat_param_form_turn(int* cursor, int* top, StatParams* p, StatParamsX* x, const uint32_t kinds[], int rows) {
  if (rows > kStatFormRowsMax) rows = kStatFormRowsMax;
  stat_set(p, STAT_ROWS, static_cast<int16_t>(rows));
  // These are working copies sized for kStatFormRowsMax, hence the clamp above; rows without a
  // stored number stay zero.
  BcdReal values[kStatFormRowsMax] = {};
  for (int i = 0; i < rows; ++i)
    if (const StatRowKind* row = stat_row_kind(kinds[i]))
      if (const uint8_t* slot = stat_row_real(row, p, x)) std::memcpy(values[i].bytes, slot, sizeof values[i].bytes);
  return stat_param_form(cursor, x, top, p, values, kinds);
}
