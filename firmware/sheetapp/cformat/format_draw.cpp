// Drawing the format screen: the target on row 1, then a window of six
// items of the current condition, the selected one reversed with its menu.
#include <cstring>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/sheet/condition/sheet_condition.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/names/cell_names.h"
#include "firmware/sheetapp/cformat/format_menus.h"
#include "firmware/sheetapp/cformat/format_screen.h"
#include "firmware/statapp/sgraph_results/sgraph_list_rows.h"
#include "firmware/tokens/token_text.h"
#include "registry/message_ids.h"

namespace {
// Paints the target's name and the visible items of one condition, then puts the selected item's
// menu on the key bar. sheet_format_draw is the entry; it takes the item numbers from
// first_visible on, and item_kind translates each number into what that row means for the
// condition's type and relation. draw_item and item_menu both go through item_kind, so a row and
// its menu agree. No state is kept between calls.
constexpr int kValueColumn = 7, kShownChars = 18, kVisibleItems = 6, kScreenRight = 383, kRowHeight = 24;
constexpr int kBlack = 0, kWhite = 7;
constexpr int kPreviewLeft = 126, kPreviewRight = 323;
constexpr char kSample[] = "1234567890ABCXYZ";

enum ItemKind { kItemCondition, kItemType, kItemExpression, kItemRelation, kItemV1, kItemV2, kItemFormat };

// Items 2 and 3 are fixed and the rest depend on the condition. An expression has 4 expression and
// 5 format; one value has 4 relation, 5 value and 6 format; two values have 4 relation, 5 V1, 6 V2
// and 7 format. entry_row in format_screen.cpp relies on the same numbers.
ItemKind item_kind(const FormatCondition& c, int item) {
  switch (item) {
    case 2:
      return kItemCondition;
    case 3:
      return kItemType;
    case 4:
      return c.type == kCondTypeExpression ? kItemExpression : kItemRelation;
    case 5:
      return c.type == kCondTypeExpression ? kItemFormat : kItemV1;
    case 6:
      return sheet_format_last_item(c) == 7 ? kItemV2 : kItemFormat;
    default:
      return kItemFormat;
  }
}

void shown_text(const char* tokens, char* out) { input_tokens_to_text_n(out, tokens, kShownChars); }

void draw_preview(int row, uint8_t format) {
  const int y = kRowHeight * (row - 1);
  // Three fills, each one pixel smaller on every side, leave a black frame with a white line
  // inside it around the area colour.
  disp_fill_rect_area(kPreviewLeft, y + 1, kPreviewRight, y + kRowHeight - 2, 1, kBlack);
  disp_fill_rect_area(kPreviewLeft + 1, y + 2, kPreviewRight - 1, y + kRowHeight - 3, 1, kWhite);
  // The format byte holds the character colour in bits 0-3, the area colour in bits 4-6 and the
  // paint style in bit 7. 0xF0 is character 0 on area 7 with the style bit set.
  const int area = (format >> 4) & 7;
  disp_fill_rect_area(kPreviewLeft + 2, y + 3, kPreviewRight - 2, y + kRowHeight - 4, (format & 0x80) ? 2 : 1, area);
  font_print_medium_at(0, kPreviewLeft + 8, y + 4, kSample, format & 0x0F, area, 0, 0, 2, nullptr);
}

void draw_item(const FormatCondition& c, int current, int item, int row, bool selected) {
  // Two bytes for each of the kShownChars characters and two more; the size must grow with that
  // constant.
  char text[2 * kShownChars + 2] = {};
  switch (item_kind(c, item)) {
    case kItemCondition:
      // Needs the message ids of the three conditions to be consecutive.
      sgraph_draw_result_row(MSG_CONDITION1 + current, nullptr, row, 0, 0, selected);
      break;
    case kItemType:
      sgraph_draw_result_row(MSG_TYPE, nullptr, row, c.type == kCondTypeExpression ? MSG_EXPRESSION : MSG_VALUE_OF_CELL,
                             kValueColumn, selected);
      break;
    case kItemExpression:
      shown_text(c.expression, text);
      sgraph_draw_result_row(MSG_EXPRE, text[0] ? text : " ", row, 0, kValueColumn, selected);
      break;
    case kItemRelation:
      sheet_condition_line_draw(c.relation, selected, row);
      break;
    case kItemV1:
      shown_text(c.v1, text);
      // The first value is labelled V1 only when a second one follows it.
      sgraph_draw_result_row(sheet_format_last_item(c) == 7 ? MSG_V1 : MSG_VALUE, text[0] ? text : " ", row, 0,
                             kValueColumn, selected);
      break;
    case kItemV2:
      shown_text(c.v2, text);
      sgraph_draw_result_row(MSG_V2, text[0] ? text : " ", row, 0, kValueColumn, selected);
      break;
    case kItemFormat:
      if (c.format == kSheetCondNoFormat) {
        sgraph_draw_result_row(MSG_FORMAT, nullptr, row, MSG_NO_FORMAT, kValueColumn, selected);
      } else {
        // The row is drawn with a blank value first, and the preview then goes on top of it.
        sgraph_draw_result_row(MSG_FORMAT, " ", row, 0, kValueColumn, selected);
        draw_preview(row, c.format);
      }
      break;
  }
}

int32_t item_menu(const FormatCondition& c, int item, int relation_page) {
  switch (item_kind(c, item)) {
    case kItemCondition:
      return kMenuConditions;
    case kItemType:
      return kMenuType;
    case kItemExpression:
      return kMenuExpression;
    case kItemRelation:
      return relation_page ? kMenuRelations2 : kMenuRelations;
    case kItemFormat:
      return kMenuFormat;
    default:
      // V1 and V2 land here. Relations 3 and 4 (= and ≠) get the menu that offers ERROR and BLANK,
      // the others an empty one.
      return c.relation == 3 || c.relation == 4 ? kMenuValueSpecial : kMenuValue;
  }
}

void target_text(const SheetCursor* cursor, char* out) {
  SheetCellRef first, last;
  sheet_cursor_target(cursor, &first, &last);
  sheet_cell_name(first.column, first.row, out);
  // One cell gives just its name, such as B2; a larger target goes on to B2:D5.
  if (first.column == last.column && first.row == last.row) return;
  std::strcat(out, ":");                                           // ascii: a cell's name
  sheet_cell_name(last.column, last.row, out + std::strlen(out));  // ascii
}
}  // namespace

void sheet_format_draw(const FormatCondition* conditions, int selected, int first_visible, int current,
                       const SheetCursor* cursor, int relation_page) {
  const FormatCondition& c = conditions[current];
  // Clears the target row and all six item rows, y 0 to 167, so a condition with fewer items
  // leaves no old rows behind.
  disp_fill_rect_area(0, 0, kScreenRight, kRowHeight * (kVisibleItems + 1) - 1, 1, kWhite);
  char target[32] = {};
  target_text(cursor, target);
  disp_locate(1, 1);
  disp_print_text(target);
  const int last = sheet_format_last_item(c);
  // first_visible is the item just above the window: with 1, items 2 to 7 fall on rows 2 to 7, and
  // last ends the loop sooner for shorter conditions.
  for (int item = first_visible + 1; item <= last && item < first_visible + 1 + kVisibleItems; ++item)
    draw_item(c, current, item, item - first_visible + 1, item == selected);
  // Replacing the level rather than opening one keeps the menu depth the same however often the
  // screen is drawn.
  fkey_replace_level(item_menu(c, selected, relation_page));
  fkey_draw_bar();
}

// Must match the row passed to draw_item above, because run_entry uses it to place the entry line
// on the item. Item 5 with first_visible 1 is row 5.
int sheet_format_item_row(int item, int first_visible) { return item - first_visible + 1; }
