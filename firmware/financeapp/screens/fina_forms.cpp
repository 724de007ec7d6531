// The seven input forms of the Finance screens, one table: title, rows
// (label message and the "fina_mem" field shown) and the selected row.
#include <cstdio>

#include "firmware/finance/memory/fina_memory.h"
#include "firmware/financeapp/screens/fina_screen_draw.h"
#include "firmware/financeapp/screens/fina_screens.h"
#include "firmware/financeapp/screens/fina_status.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/video_memory.h"
#include "registry/message_ids.h"

namespace {
// Picks the branch in draw_form: reals and the list number become text for fina_draw_row, while
// the two dates go through fina_draw_date.
enum FieldKind : uint8_t { FIELD_REAL, FIELD_LIST, FIELD_D1, FIELD_D2 };

struct FormRow {
  int32_t message;
  FieldKind kind;
  // A pointer to member, so the constant tables can name a field before draw_form has loaded a
  // FinaMemory. It is null for the other kinds, so the kind must be checked before it is used.
  BcdReal FinaMemory::*real;  // FIELD_REAL only
};

// Negative so that it can't be mistaken for 0, which means no row, or for a real row number.
constexpr int kSelectedGiven = -1;  // the caller names the selected row

struct Form {
  int32_t title;
  const FormRow* rows;  // rows 2.. in order
  int count;
  int selected;  // 0 none, a row, or kSelectedGiven
};

constexpr FormRow kSimpleRows[] = {
    {MSG_FINA_N, FIELD_REAL, &FinaMemory::n},
    {MSG_FINA_I_PERCENT, FIELD_REAL, &FinaMemory::rate},
    {MSG_FINA_PV, FIELD_REAL, &FinaMemory::pv},
};
constexpr FormRow kCashRows[] = {
    {MSG_FINA_I_PERCENT_1176, FIELD_REAL, &FinaMemory::rate},
    {MSG_FINA_CSH_LIST, FIELD_LIST, nullptr},
};
constexpr FormRow kConversionRows[] = {
    {MSG_FINA_N_1203, FIELD_REAL, &FinaMemory::n},
    {MSG_FINA_I_PERCENT_1204, FIELD_REAL, &FinaMemory::rate},
};
constexpr FormRow kCostRows[] = {
    {MSG_FINA_CST, FIELD_REAL, &FinaMemory::cost},
    {MSG_FINA_SEL, FIELD_REAL, &FinaMemory::sell},
    {MSG_FINA_MRG, FIELD_REAL, &FinaMemory::margin},
};
constexpr FormRow kDaysRows[] = {
    {MSG_FINA_D1, FIELD_D1, nullptr},
    {MSG_FINA_D2, FIELD_D2, nullptr},
    {MSG_FINA_D, FIELD_REAL, &FinaMemory::days},
};
// Six entries fill text rows 2 to 7. With the title on row 1 there is room for one more, since
// fina_draw_row ignores a row past 8.
constexpr FormRow kDepreciationRows[] = {
    {MSG_FINA_N_1236, FIELD_REAL, &FinaMemory::n},   {MSG_FINA_I_PERCENT_1237, FIELD_REAL, &FinaMemory::rate},
    {MSG_FINA_PV_1238, FIELD_REAL, &FinaMemory::pv}, {MSG_FINA_FV, FIELD_REAL, &FinaMemory::fv},
    {MSG_FINA_J, FIELD_REAL, &FinaMemory::dep_year}, {MSG_FINA_Y_1, FIELD_REAL, &FinaMemory::first_year_months},
};
constexpr FormRow kBondRows[] = {
    {MSG_FINA_D1_1261, FIELD_D1, nullptr},        {MSG_FINA_D2_1262, FIELD_D2, nullptr},
    {MSG_FINA_RDV, FIELD_REAL, &FinaMemory::rdv}, {MSG_FINA_CPN, FIELD_REAL, &FinaMemory::cpn},
    {MSG_FINA_PRC, FIELD_REAL, &FinaMemory::prc}, {MSG_FINA_YLD, FIELD_REAL, &FinaMemory::yld},
};

template <int N>
constexpr Form form(int32_t title, const FormRow (&rows)[N], int selected) {
  // N is deduced from the array, so the count follows the table when a row is added or removed.
  return {title, rows, N, selected};
}

constexpr Form kSimple = form(MSG_FINA_SIMPLE_INTEREST, kSimpleRows, 0);
constexpr Form kCash = form(MSG_CASH_FLOW, kCashRows, 2);
constexpr Form kConversion = form(MSG_CONVERSION, kConversionRows, 2);
constexpr Form kCost = form(MSG_FINA_COST_SEL_MARGIN, kCostRows, 2);
constexpr Form kDays = form(MSG_FINA_DAYS_TITLE, kDaysRows, kSelectedGiven);
constexpr Form kDepreciation = form(MSG_FINA_DEPRECIATION_TITLE, kDepreciationRows, kSelectedGiven);
constexpr Form kBond = form(MSG_FINA_BOND_TITLE, kBondRows, 0);

// A stored real as a result line shows it ("ERROR" for an error value).
void value_text(const BcdReal& real, char* out) {
  // The formatter takes a CalcValue, so the real is first paired with a zero second part.
  const BcdReal zero{};
  CalcValue value{};
  cplx_make(&real, &zero, &value);
  const int kind = kFmtKindNone;
  fmt_value_result(&kind, &value, out);
}

void draw_date_row(int row, int selected, int32_t label, const FinaDate& d) {
  // The label goes first, with no value, because fina_draw_row also paints the rest of the row and
  // would wipe a date already there. On the selected row it inverts the label; fina_draw_date then
  // clears and inverts only from x onward, so the date isn't inverted twice.
  fina_draw_row(row, nullptr, selected, label);
  const int x = msg_text_width(label, FONT_WORD_LARGE);
  fina_draw_date(row, d.year, d.month, d.day, x, row == selected);
}

void draw_form(const Form& form, int selected) {
  // A row fixed in the form, 0 included, replaces the argument.
  if (form.selected != kSelectedGiven) selected = form.selected;
  disp_fill_rows(0, kWhite);
  FinaMemory m;
  fina_mem_load(&m);
  fina_draw_row(1, nullptr, selected, form.title);
  for (int i = 0; i < form.count; ++i) {
    const FormRow& r = form.rows[i];
    // Entry 0 lands just below the title, so entry 5 of kBondRows is on row 7.
    const int row = i + 2;
    char text[kFmtTextSize] = {};
    switch (r.kind) {
      case FIELD_REAL:
        value_text(m.*r.real, text);
        break;
      case FIELD_LIST:
        std::snprintf(text, sizeof text, "%d", m.list_number);
        break;
      case FIELD_D1:
      case FIELD_D2:
        draw_date_row(row, selected, r.message, r.kind == FIELD_D1 ? m.d1 : m.d2);
        // Continues the for loop: the date row is complete, and the shared fina_draw_row below
        // would paint over it with empty text.
        continue;
    }
    fina_draw_row(row, text, selected, r.message);
  }
}
}  // namespace

void fina_screen_simple() {
  draw_form(kSimple, 0);
  fina_set_status_icons(1);
  fina_show_status_bar();
}

// The 0 has no effect: each of these three forms fixes row 2 itself.
void fina_screen_cash() { draw_form(kCash, 0); }
void fina_screen_conversion() { draw_form(kConversion, 0); }
void fina_screen_cost() { draw_form(kCost, 0); }

void fina_screen_days(int selected_row) {
  draw_form(kDays, selected_row);
  fina_put_status_icon(1, fina_day_count_icon());
  fina_show_status_bar();
}

void fina_screen_depreciation(int selected_row) { draw_form(kDepreciation, selected_row); }

void fina_screen_bond() {
  draw_form(kBond, 0);
  fina_put_status_icon(1, fina_day_count_icon());
  fina_put_status_icon(2, fina_coupon_icon());
  fina_show_status_bar();
}
