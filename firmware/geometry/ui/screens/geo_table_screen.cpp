// The measurement table: three columns at a time with their titles, six
// rows at a time, the current column's title reversed; stored into a list
// or a spreadsheet, columns removed, or the whole table cleared.
#include <cstring>

#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/format/fields/fmt_fields.h"
#include "firmware/geometry/model/animation/geo_anim_table.h"
#include "firmware/geometry/model/commands/geo_cmd_box.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/numerics/datasets/geo_dataset.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/screens/geo_anim_settings.h"
#include "firmware/geometry/ui/screens/geo_question.h"
#include "firmware/geometry/ui/screens/geo_screen_frame.h"
#include "firmware/geometry/ui/screens/geo_screens.h"
#include "firmware/geometry/ui/screens/geo_table_columns.h"
#include "firmware/graph/screens/graph_screens.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/scrollbar/area_fill.h"
#include "firmware/screen/scrollbar/scroll_bar.h"
#include "firmware/screen/video_memory.h"
#include "registry/geometry_message_ids.h"
#include "registry/label_ids.h"

namespace {
constexpr int kShownColumns = 3, kShownRows = 6;
// With a pitch of 114 the titles start at x 39, 153 and 267, the values end at 111, 225 and 339,
// and the rules stand at 18, 132, 246 and 360.
constexpr int kColumnPitch = 114, kColumnX = 39, kValueRight = 111, kRuleX = 18, kRuleWidth = 3;
constexpr int kTitleWidth = 108, kRowPitch = 24, kFirstRowY = 25;
constexpr int kBlackIndex = 0, kWhiteIndex = 7;
// Kept consecutive, because the key loop recognises a sub-menu action by the range
// kActList..kActClearAll.
constexpr uint32_t kActList = 4, kActSheet = 5, kActDelete = 6, kActClearAll = 7;

constexpr FkeyMenu kBaseMenu = {{{LABEL_STORE, FKEY_SUBMENU, 1}, {LABEL_DELETE, FKEY_SUBMENU, 2}, {0, FKEY_END, 0}}};
constexpr FkeyMenu kStoreMenu = {
    {{LABEL_LIST_178, FKEY_CTRL, kActList}, {LABEL_TO_SHEET, FKEY_CTRL, kActSheet}, {0, FKEY_END, 0}}};
constexpr FkeyMenu kDeleteMenu = {
    {{LABEL_DEL, FKEY_CTRL, kActDelete}, {LABEL_DEL_ALL, FKEY_CTRL, kActClearAll}, {0, FKEY_END, 0}}};
// The position is the menu id: the base menu's sub-menu numbers 1 and 2 refer to the store and
// delete menus here.
const FkeyMenu* const kMenus[3] = {&kBaseMenu, &kStoreMenu, &kDeleteMenu};

struct TableView {
  int32_t first = 1, current = 1, top = 1;  // first shown column, current column, top row (1-based)
};

void rule(int x, int bottom) { area_fill_clipped(x, 24, x + kRuleWidth - 1, bottom, kBlackIndex); }

void draw_title(const DataSet* column, int slot, bool current) {
  const int x = kColumnX + kColumnPitch * slot;
  const int width = font_width_medium(column->name);
  // Centred in the title width: a title 60 pixels wide starts 24 pixels in, and one of 108 or more
  // starts at the left edge.
  const int left = x + (width < kTitleWidth ? (kTitleWidth - width) / 2 : 0);
  if (current) area_fill_clipped(x, 2, x + kTitleWidth - 1, 20, kBlackIndex);
  font_print_medium_bold(left, 5, column->name, 0, current ? kWhiteIndex : kBlackIndex,
                         current ? kBlackIndex : kWhiteIndex, nullptr);
}

// Columns may differ in length, so each stops at its own last row: with top 4, a column of 5 rows
// shows two values and leaves the rest blank.
void draw_values(const DataSet* column, int slot, int32_t top) {
  const int right = kValueRight + kColumnPitch * slot;
  for (int r = 0; r < kShownRows && top - 1 + r < column->count(); ++r) {
    const CalcValue v = geo_table_value(column, top - 1 + r);
    char text[kFmtTextSize] = {};
    if (val_is_error(v.b))
      std::strcpy(text, " ERROR");  // ascii
    else
      fmt_value_6(&v, text);
    // Right-aligned by measuring the finished text: in slot 1 the right edge is 225, so a text 60
    // pixels wide starts at 165.
    int x = right - font_width_medium(text);
    font_print_medium(&x, kFirstRowY + kRowPitch * r, text, 0, -1, 0x0000, kWhite, 1, nullptr);
  }
}

void draw(const GeomTableList* table, const TableView& v) {
  disp_clear_work_area(kWhiteIndex);
  const int32_t count = geo_table_count(table);
  // Fewer than three when the window reaches the end: 5 columns with first 4 show 2.
  const int32_t shown = count - v.first + 1 < kShownColumns ? count - v.first + 1 : kShownColumns;
  const int32_t longest = geo_table_longest(table);
  // The rules are only as long as the rows need: 4 rows end at 138, and 6 or more at 186.
  const int bottom = 42 + 24 * (longest < kShownRows ? longest : kShownRows);
  // One rule more than there are columns, so that the last column is closed on its right side too.
  for (int k = 0; k <= shown && k < 4; ++k) rule(kRuleX + kColumnPitch * k, bottom);
  for (int slot = 0; slot < shown; ++slot) {
    const DataSet* column = geo_table_column(table, v.first + slot);
    draw_title(column, slot, v.first + slot == v.current);
    draw_values(column, slot, v.top);
  }
  if (longest > kShownRows) {
    const ScrollBarDesc bar = {1, longest, kShownRows, v.top, 0, 374, 24, 144, 8};
    disp_draw_scrollbar(&bar);
  }
  int x = 0;
  // These marks at the left and right edges tell that columns are hidden on that side; with first
  // 1 the right one appears from 4 columns on.
  if (v.first > 1) font_print_medium(&x, 5, "\xE6\x90", 0, -1, 0x0000, kWhite, 1, nullptr);
  x = 342;
  if (count - v.first > 2) font_print_medium(&x, 5, "\xE6\x91", 0, -1, 0x0000, kWhite, 1, nullptr);
  fkey_draw_bar();
}

// After a removal: the current column and the window inside the new count.
void clamp(const GeomTableList* table, TableView& v) {
  // The current column is settled first because the window is then fitted to it. Removing the last
  // of 5 columns with first 3 leaves count 4, current 4, and first moves back to 2 so that three
  // columns stay in view.
  const int32_t count = geo_table_count(table);
  if (v.current > count) v.current = count;
  if (v.first > v.current) v.first = v.current;
  if (v.first > 1 && v.first + kShownColumns - 1 > count)
    v.first = count - kShownColumns + 1 < 1 ? 1 : count - kShownColumns + 1;
  // The removed column may have been the longest: if the longest falls from 10 rows to 7 while top
  // is 5, top becomes 2 and the last six rows show.
  const int32_t longest = geo_table_longest(table);
  if (v.top > 1 && v.top + kShownRows - 1 > longest)
    v.top = longest - kShownRows + 1 < 1 ? 1 : longest - kShownRows + 1;
}

bool clear_all_question() {
  // The number -1 makes geo_msg_question skip that line, which leaves a blank row between the
  // question and the answers.
  static const GeoMsgLine kLines[4] = {{1, GEO_MSG_CLEAR_ALL}, {1, -1}, {1, GEO_MSG_YES_F1}, {1, GEO_MSG_NO_F6}};
  return geo_msg_question(kLines, 4);
}
}  // namespace

int32_t geo_cmd_add_table() {
  GeometryDocument* doc = geo_editor ? geo_editor->document : nullptr;
  if (!doc) return 1;
  const int32_t r = geo_anim_add_table(doc, geo_editor);
  // A positive result is the number of columns added, and the table screen uses it to start on the
  // first of them. The other known results each get their own box; the return value is 1 in every
  // case.
  if (r >= 1)
    geo_table_screen(r);
  else if (r == kGeoTableFull)
    geo_model::geo_cmd_box(GEO_MSG_TOO_MANY_ROWS, 3);
  else if (r == kGeoTableNothingToMeasure)
    geo_model::geo_cmd_box(GEO_MSG_MEASUREMENT_ICON_BOX, 4);
  else if (r == kGeoTableNoSelection)
    geo_model::geo_cmd_box(GEO_MSG_APPLICABLE_BOX, 4);
  else if (r == kGeoTableNoAnimation)
    geo_model::geo_cmd_box(GEO_MSG_CONFIGURE, 4);
  return 1;
}

void geo_table_screen(int32_t first_new) {
  GeomTableList* table = geo_editor ? geo_editor->table : nullptr;
  // Checked before the frame is built, so the message appears over the Geometry screen without
  // taking it over.
  if (geo_table_count(table) == 0) {
    geo_model::geo_cmd_box(GEO_MSG_CREATE_TABLE_BOX, 5);
    return;
  }
  // Lives until the function returns, so every exit from the loop below restores the menus and the
  // Geometry screen.
  GeoScreenFrame frame(2, kMenus);
  TableView v;
  const int32_t count = geo_table_count(table);
  if (first_new > 0) {
    // With 5 columns of which 2 are new, current becomes 4 and the window starts at 3, showing the
    // last three columns.
    v.current = count - first_new + 1 < 1 ? 1 : count - first_new + 1;
    v.first = count - 2 < 1 ? 1 : count - 2;
  }
  for (;;) {
    // Stores and dialogs may have emptied the table meanwhile.
    table = geo_editor ? geo_editor->table : nullptr;
    if (geo_table_count(table) == 0) return;
    draw(table, v);
    uint32_t code = 0;
    // A nonzero result is treated as no key to act on; the loop starts over, looks the table up
    // again and redraws it.
    if (key_read(&code, 0, nullptr)) continue;
    const int32_t n = geo_table_count(table);
    // An action of a sub-menu brings the base menu back.
    if (code >= kActList && code <= kActClearAll) fkey_show_level_base();
    // The limits are part of the conditions, so a key pressed at the edge changes nothing. With 10
    // rows top stops at 5, where row 10 is the last one shown.
    if (code == KEY_UP && v.top > 1) {
      --v.top;
    } else if (code == KEY_DOWN && v.top + kShownRows - 1 < geo_table_longest(table)) {
      ++v.top;
    } else if (code == KEY_LEFT && v.current > 1) {
      // The window follows only when the current column leaves it: moving right from column 3 with
      // first 1 makes current 4 and first 2.
      if (--v.current < v.first) v.first = v.current;
    } else if (code == KEY_RIGHT && v.current < n) {
      if (++v.current > v.first + kShownColumns - 1) ++v.first;
    } else if (code == KEY_DEL || code == kActDelete) {
      geo_table_remove(table, geo_table_column(table, v.current));
      // The last column is gone, so the screen is left here: clamp and draw expect at least one
      // column.
      if (geo_table_count(table) == 0) {
        geo_table_empty();
        return;
      }
      clamp(table, v);
    } else if (code == kActList) {
      const int list = graph_ask_number_1_26();
      // A number of 0 or less stores nothing. The result can be ignored because geo_table_to_list
      // shows its own error box.
      if (list > 0) geo_table_to_list(list, v.current);
    } else if (code == kActSheet) {
      geo_table_to_sheet();
    } else if (code == kActClearAll) {
      if (clear_all_question()) {
        geo_table_empty();
        return;
      }
    } else if (code == KEY_EXIT || code == KEY_QUIT) {
      return;
    }
  }
}
