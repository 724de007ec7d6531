// The Pie chart's value list (a row a sector: label, swatch, percentage or
// data value), its swatches, and the switch between the two displays.
#include <cstdio>
#include <cstring>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/pie/sgraph_pie.h"
#include "firmware/statgraph/pie/sgraph_pie_fill.h"
#include "firmware/statgraph/pie/sgraph_pie_parts.h"
#include "firmware/statgraph/pie/sgraph_sheet_pie.h"
#include "firmware/statgraph/plot/sgraph_layer_text.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/state/sgraph_graph_state.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr int kBlack = 0, kWhite = 7;
constexpr int kMarkInk = 2, kMarkPaper = 0, kFieldInk = 5, kFieldPaper = 7;
constexpr int32_t kRowPitch = 21, kFirstRow = 3, kLabelColumn = 15, kCharWidth = 12;
// Value fields: where they start, and the point their values end at.
constexpr int32_t kListField = 39, kSheetField = 87, kValueEnd = 129;
constexpr int32_t kSheetLabelWidth = 72, kSheetLabelCut = 80;
constexpr int kFieldChars = 12;
constexpr int32_t kGlyphRows = 18;
constexpr char kUpMark[] = "\xE6\x92", kDownMark[] = "\xE6\x93";
constexpr uint8_t kCurrentFile = 0;
constexpr size_t kRoom = kFmtTextSize + 8;

// The row count follows the display word: the data list for values, STAT10 for percentages.
uint32_t shown_count(const uint8_t* ex) {
  if (sgraph_rec_word(ex, kPieDisplay) == 1)
    return var_list_dim(kCurrentFile, static_cast<uint8_t>(sgraph_rec_word(ex, kPieData)));
  return var_list_dim(kStatListFileStat, kPieList);
}

// A sheet label padded with blanks to 72 pixels; a wider one keeps the
// characters that end before 80 pixels and a blank in place of the next.
void sheet_label(const char* text, char* out) {
  if (font_width_medium(text) > kSheetLabelWidth) {
    // Two bytes are held back so that the blank and the terminator still fit.
    sgraph_text_fit_medium(text, kSheetLabelCut - 1, out, kRoom - 2);
    str_cat(out, " ");
    return;
  }
  str_copy_text(out, static_cast<int>(kRoom), text);
  // len stays on the terminator, which moves on by one with each blank. With blanks 12 pixels
  // wide, a label of 36 pixels gets three of them.
  for (size_t len = static_cast<size_t>(str_length_n(out, static_cast<int>(kRoom)));
       font_width_medium(out) + kCharWidth <= kSheetLabelWidth && len + 1 < kRoom; ++len)
    out[len] = ' ', out[len + 1] = 0;
}

void label_of(const uint8_t* ex, int slot, uint32_t i, char* out) {
  if (ex[kPieSource] == 1) {
    char text[kRoom];
    sgraph_sheet_label_text(slot, i, text, sizeof text);
    sheet_label(text, out);
    return;
  }
  std::snprintf(out, kRoom, "%c         ", static_cast<char>('A' + i - 1));
}

// The value of row i as shown: the cell text without leading blanks, "%"
// after a percentage.
void value_of(const uint8_t* ex, uint32_t i, char* out) {
  const bool data = sgraph_rec_word(ex, kPieDisplay) == 1;
  CalcValue v{};
  const uint8_t list = data ? static_cast<uint8_t>(sgraph_rec_word(ex, kPieData)) : kPieList;
  // An unreadable element shows as an empty value; the row itself is still drawn.
  if (var_list_get(data ? kCurrentFile : kStatListFileStat, list, i, &v)) {
    out[0] = 0;
    return;
  }
  char text[kFmtTextSize];
  ledit_format_cell(&v, text);
  const char* p = text;
  while (*p == ' ') ++p;
  const int n = str_copy_text(out, static_cast<int>(kRoom), p);
  // The percent sign is added only when it and a new terminator both fit.
  if (!data && n + 1 < static_cast<int>(kRoom)) out[n] = '%', out[n + 1] = 0;
}

}  // namespace

// first and highlighted count from 1. A first of 0 draws nothing, and rows past the end of the
// list are left as they were on the screen.
void sgraph_pie_value_list(const uint8_t* extended, int slot, uint32_t first, uint32_t highlighted,
                           GraphScreen* screen) {
  if (!extended || first == 0) return;
  const uint32_t n = shown_count(extended);
  const int32_t field = extended[kPieSource] == 1 ? kSheetField : kListField;
  for (uint32_t k = 0; k < kPieValueRows && first + k <= n; ++k) {
    const uint32_t i = first + k;
    const bool lit = i == highlighted;
    const auto y = static_cast<int32_t>(kRowPitch * k + kFirstRow);
    char text[kRoom];
    label_of(extended, slot, i, text);
    // The label has to be drawn before the field: a letter's trailing blanks run on past column
    // 39, where the list field starts, and the field then paints over them.
    sgraph_text_medium(screen, kLabelColumn, y, text, lit ? kWhite : kBlack, lit ? kBlack : kWhite, !lit);
    // The blank field, with the scroll marks in its last cell.
    const int paper = lit ? kMarkPaper : kFieldPaper;
    for (int32_t r = y; r < y + kGlyphRows; ++r)
      sgraph_pie_span(field, field + kCharWidth * kFieldChars - 1, r, paper, kPiePaintNormal, screen);
    // The up mark goes on the top row when rows are hidden above, the down mark on the bottom row
    // when some are hidden below. With nine rows, first = 3 and n = 20, row 3 gets the up mark and
    // row 11 the down mark.
    const char* mark = k == 0 && first > 1 ? kUpMark : k + 1 == kPieValueRows && i < n ? kDownMark : nullptr;
    if (mark)
      sgraph_text_medium(screen, field + kCharWidth * (kFieldChars - 1), y, mark, lit ? kMarkInk : kFieldInk, paper,
                         false);
    value_of(extended, i, text);
    // Values are aligned right, ending 129 pixels into the field, just short of the last cell at
    // 132 that holds the scroll mark. In a list graph a text 60 pixels wide starts at 39 + 129 -
    // 60 = 108.
    const int32_t x = field + kValueEnd - font_width_medium(text);
    sgraph_text_medium(screen, x, y, text, lit ? kWhite : kBlack, lit ? kBlack : kWhite, !lit);
  }
}

// Draws the framed swatches for the rows in view: with first = 4, screen row 0 shows the look of
// sector 4. A failed look is reported here, and the rows below it are not drawn.
int sgraph_pie_swatches(uint32_t first, int slot, const uint8_t* extended, GraphScreen* screen) {
  if (!extended || first == 0) return 0;
  const uint32_t n = var_list_dim(kStatListFileStat, kPieList);
  for (uint32_t k = 0; k < kPieValueRows && first + k <= n; ++k) {
    PieLook look{};
    if (int c = sgraph_pie_look(extended, slot, first + k, &look)) {
      sgraph_report_error(c);
      return c;
    }
    sgraph_pie_swatch(k, look, extended, true, screen);
  }
  return 0;
}

// Switches the display in the caller's record and then in the saved one, which is the sheet's for
// a sheet graph. Without a drawn Pie graph nothing changes.
void sgraph_pie_toggle_values(uint8_t* conds, uint8_t* extended) {
  const int slot = sgraph_find_drawn_type(conds, kSgPie);
  if (slot < 0) return;
  auto flip = [](uint8_t* ex) {
    const uint16_t now = sgraph_rec_word(ex, kPieDisplay);
    // 0 becomes 1 and any other value becomes 0.
    ex[kPieDisplay] = now == 0 ? 1 : 0, ex[kPieDisplay + 1] = 0;
  };
  uint8_t* own = extended + kCondExSize * slot;
  flip(own);
  if (own[kPieSource] == 1) {
    sgraph_sheet_toggle_pie_display();
    return;
  }
  uint8_t records[kGcndRecordsSize], stored[kGcndexRecordsSize];
  // The saved records are read back and only this slot's display word is flipped in them, so other
  // differences in the caller's records are not saved along with it. If the read fails, the
  // caller's record stays switched.
  if (var_gcndex_read(records, stored)) return;
  flip(stored + kCondExSize * slot);
  if (var_gcnd_write(records, nullptr) == 0) var_gcnd_write(records, stored);
}
