// The inline editor of a form's number row and the value's store.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/text/num_text.h"
#include "firmware/statapp/form/form_fields.h"
#include "firmware/statapp/form/stat_form.h"
#include "registry/error_codes.h"

namespace {
constexpr uint32_t kLevelKind = 11;
constexpr int kValueColumn = 10;
enum RelCode : uint16_t { REL_GE = 9, REL_LT = 8 };

// The bounds as typed, digit for digit: 0.9999999999999 is a level below 1,
// not 1 %.
bool compare(const BcdReal* v, const char* bound, uint16_t rel) {
  const BcdReal b = num_real_from_text(bound);
  return num_compare_exact(v, &b, rel) == 1;
}

// A line that is one plain decimal number, read digit for digit: the
// literal's tidy would round 0.999999999999999 to 1, which the level rule
// then takes for 1 %.
bool typed_decimal(const char* text, BcdReal* out) {
  int points = 0, digits = 0;
  for (const char* c = text; *c; ++c) {
    if (*c == '.')
      ++points;
    else if (*c >= '0' && *c <= '9')
      ++digits;
    else
      return false;
  }
  if (!digits || points > 1) return false;
  *out = num_real_from_text(text);
  return true;
}

void move_on(int* cursor, int* top, int rows) {
  if (*cursor >= rows) {
    *cursor = 1, *top = 1;
    return;
  }
  ++*cursor;
  if (*cursor >= *top + kStatFormLines) ++*top;
}
}  // namespace

bool stat_form_level_value(BcdReal* value) {
  if (compare(value, "0", REL_GE) && compare(value, "1", REL_LT)) return true;
  if (!compare(value, "1", REL_GE) || !compare(value, "100", REL_LT)) return false;
  const BcdReal hundred = num_real_from_text("100");
  BcdReal level;
  num_binop(value, &hundred, 3, &level);
  *value = level;
  return true;
}

void stat_form_store_value(StatParams* p, uint32_t kind, const BcdReal* value, StatParamsX* x) {
  const StatRowKind* row = stat_row_kind(kind);
  if (uint8_t* slot = row ? stat_row_real(row, p, x) : nullptr) std::memcpy(slot, value->bytes, 12);
  stat_set(p, STAT_GRAPH_OK, 0);
  stat_params_write_all(p, x);
}

int stat_form_edit_value(int typed, uint32_t key, int* cursor, int* top, StatParams* p, StatParamsX* x, uint32_t kind,
                         BcdReal* value) {
  const StatRowKind* row = stat_row_kind(kind);
  const int line = *cursor - *top + 2;
  const FkeyMenu* saved[FKEY_APP_LAST + 1];
  fkey_save_menus(FKEY_APP_FIRST, FKEY_APP_LAST, saved);
  fkey_set_menu(0, nullptr);
  fkey_draw_bar();
  BcdReal shown = *value;  // the stored value stays until one is accepted
  int r = 0;
  for (;;) {
    const MsgText empty = {0, ""};
    stat_form_draw_row(line, row ? row->label : 0, &empty, false);
    unsigned k = key;
    char text[kExprBufferSize];
    r = input_edit_real_at_typed(typed ? 1 : 0, &k, kValueColumn, line, nullptr, shown.bytes, text);
    if (r != INPUT_ACCEPTED) break;
    if (kind == kLevelKind) typed_decimal(text, &shown);  // the level as typed, before the tidy
    if (kind == kLevelKind && !stat_form_level_value(&shown)) {
      err_report(ERR_OUT_OF_DOMAIN);
      typed = 0, key = KEY_RIGHT;  // again on the same row, showing what was typed
      continue;
    }
    *value = shown;
    stat_form_store_value(p, kind, value, x);
    move_on(cursor, top, stat_get(p, STAT_ROWS));
    break;
  }
  fkey_restore_menus(FKEY_APP_FIRST, FKEY_APP_LAST, saved);
  return r;
}
