// The SET screen's rows per kind, their values and their menus.
#include "firmware/statapp/graphset/set_rows.h"

#include <iterator>

#include "firmware/screen/messages/msg_language.h"
#include "firmware/statapp/graphset/colour_fields.h"
#include "firmware/statapp/graphset/graph_types.h"
#include "firmware/statapp/graphset/set_menus.h"
#include "firmware/statapp/graphset/value_text.h"
#include "registry/message_ids.h"

namespace {
// Row sets: the graph kinds, with kind 3 split three ways.
enum StatRowSet : uint8_t {
  SET_NONE,
  SET_XY,
  SET_NPP,
  SET_NDIST,
  SET_BROKEN,
  SET_CURVE_Y,
  SET_REG,
  SET_BOX,
  SET_PIE,
  SET_BAR,
  SET_HIST,
};
// In the last column this marks a colour row that gives up its own menu while the graph is linked.
constexpr uint8_t kL = kStatMenuLinked;

// The meaning of arg depends on the value kind: a byte offset for rows that read a record, a
// colour code for SRV_COLOUR, unused for the link and outlier rows. {SET_XY, 8, MSG_GRAPH_COLOR,
// SRV_COLOUR, 73, 24, kL} edits colour code 73 with menu 24, or has menu 40 while linked. A row
// with the same number in both menu columns ignores the link. New rows must go next to their set
// and continue its numbering.
constexpr StatSetRow kRows[] = {
    {SET_NONE, 3, MSG_XLIST, SRV_BLOCK_LIST, kBlockXList, 6, 6},
    {SET_NONE, 4, 0, SRV_EMPTY, 0, kL, kL},
    {SET_XY, 3, MSG_XLIST, SRV_BLOCK_LIST, kBlockXList, 6, 6},
    {SET_XY, 4, MSG_YLIST, SRV_BLOCK_LIST, kBlockYList, 7, 7},
    {SET_XY, 5, MSG_FREQUENCY_LIST, SRV_FREQ, kBlockFreq, 8, 8},
    {SET_XY, 6, MSG_MARK_TYPE, SRV_MARK, kBlockMark, 9, 9},
    {SET_XY, 7, MSG_COLOR_LINK, SRV_LINK_XY, 0, 22, 22},
    {SET_XY, 8, MSG_GRAPH_COLOR, SRV_COLOUR, 73, 24, kL},
    {SET_NPP, 3, MSG_XLIST, SRV_BLOCK_LIST, kBlockXList, 6, 6},
    {SET_NPP, 4, MSG_MARK_TYPE, SRV_MARK, kBlockMark, 9, 9},
    {SET_NPP, 5, MSG_COLOR_LINK, SRV_LINK_ONOFF, 0, 23, 23},
    {SET_NPP, 6, MSG_GRAPH_COLOR, SRV_COLOUR, 73, 24, kL},
    {SET_NDIST, 3, MSG_XLIST, SRV_BLOCK_LIST, kBlockXList, 6, 6},
    {SET_NDIST, 4, MSG_FREQUENCY_LIST, SRV_FREQ, kBlockFreq, 8, 8},
    {SET_NDIST, 5, MSG_GRAPH_COLOR, SRV_COLOUR, 74, 25, 25},
    {SET_BROKEN, 3, MSG_XLIST, SRV_BLOCK_LIST, kBlockXList, 6, 6},
    {SET_BROKEN, 4, MSG_FREQUENCY_LIST, SRV_FREQ, kBlockFreq, 8, 8},
    {SET_BROKEN, 5, MSG_COLOR_LINK, SRV_LINK_FREQ, 0, 42, 42},
    {SET_BROKEN, 6, MSG_GRAPH_COLOR, SRV_COLOUR, 73, 24, kL},
    {SET_CURVE_Y, 3, MSG_XLIST, SRV_BLOCK_LIST, kBlockXList, 6, 6},
    {SET_CURVE_Y, 4, MSG_YLIST, SRV_BLOCK_LIST, kBlockYList, 7, 7},
    {SET_CURVE_Y, 5, MSG_GRAPH_COLOR, SRV_COLOUR, 74, 25, 25},
    {SET_REG, 3, MSG_XLIST, SRV_BLOCK_LIST, kBlockXList, 6, 6},
    {SET_REG, 4, MSG_YLIST, SRV_BLOCK_LIST, kBlockYList, 7, 7},
    {SET_REG, 5, MSG_FREQUENCY_LIST, SRV_FREQ, kBlockFreq, 8, 8},
    {SET_REG, 6, MSG_GRAPH_COLOR, SRV_COLOUR, 74, 25, 25},
    {SET_BOX, 3, MSG_XLIST, SRV_BLOCK_LIST, kBlockXList, 6, 6},
    {SET_BOX, 4, MSG_FREQUENCY_LIST, SRV_FREQ, kBlockFreq, 8, 8},
    {SET_BOX, 5, 1499, SRV_OUTLIERS, 0, 10, 10},
    {SET_BOX, 6, 1508, SRV_COLOUR, 80, 28, 28},
    {SET_BOX, 7, 1513, SRV_COLOUR, 81, 29, 29},
    {SET_BOX, 8, 1514, SRV_COLOUR, 82, 30, 30},
    {SET_BOX, 9, 1517, SRV_COLOUR, 83, 31, 31},
    {SET_PIE, 3, 1519, SRV_EXT_LIST, kExtPieData, 13, 13},
    {SET_PIE, 4, 1521, SRV_DISPLAY, kExtPieDisplay, 11, 11},
    {SET_PIE, 5, 1525, SRV_EXT_LIST, kExtPieStore, 12, 12},
    {SET_PIE, 6, MSG_COLOR_LINK, SRV_LINK_ONOFF, 0, 23, 23},
    {SET_PIE, 7, 1527, SRV_COLOUR, 86, 32, kL},
    {SET_PIE, 8, 1529, SRV_COLOUR, 89, 33, 33},
    {SET_BAR, 3, 1531, SRV_EXT_LIST, kExtBarData1, 15, 15},
    {SET_BAR, 4, 1533, SRV_EXT_LIST, kExtBarData2, 16, 16},
    {SET_BAR, 5, 1535, SRV_EXT_LIST, kExtBarData3, 17, 17},
    {SET_BAR, 6, 1537, SRV_STICK, kExtStick, 18, 18},
    {SET_BAR, 7, MSG_COLOR_LINK, SRV_LINK_ONOFF, 0, 23, 23},
    {SET_BAR, 8, 1541, SRV_COLOUR, 90, 34, kL},
    {SET_BAR, 9, 1543, SRV_COLOUR, 93, 35, kL},
    {SET_BAR, 10, 1545, SRV_COLOUR, 95, 36, kL},
    {SET_BAR, 11, 1547, SRV_COLOUR, 97, 37, kL},
    {SET_BAR, 12, 1549, SRV_COLOUR, 99, 38, kL},
    {SET_BAR, 13, 1551, SRV_COLOUR, 101, 39, kL},
    {SET_HIST, 3, MSG_XLIST, SRV_BLOCK_LIST, kBlockXList, 6, 6},
    {SET_HIST, 4, MSG_FREQUENCY_LIST, SRV_FREQ, kBlockFreq, 8, 8},
    {SET_HIST, 5, MSG_COLOR_LINK, SRV_LINK_FREQ, 0, 42, 42},
    {SET_HIST, 6, 1505, SRV_COLOUR, 75, 26, kL},
    {SET_HIST, 7, 1510, SRV_COLOUR, 78, 27, kL},
};
// This relies on SET_HIST being the last set; a set added after it would have no span.
constexpr int kSetCount = SET_HIST + 1;

// Where each set's rows begin in kRows and how many it has: a row is found
// by its place, not by a walk over every set's rows.
struct SetSpan {
  int first = 0, count = 0;
};
struct SetSpans {
  SetSpan of[kSetCount];
};
// One pass at compile time. SET_NONE takes places 0 and 1, so SET_XY gets first 2 and count 6, and
// SET_NPP begins at 8.
constexpr SetSpans set_spans() {
  SetSpans spans;
  for (int k = 0; k < static_cast<int>(std::size(kRows)); ++k) {
    SetSpan& span = spans.of[kRows[k].set];
    // A count of 0 means the set has not been seen yet, so this must be tested before the count
    // goes up.
    if (span.count == 0) span.first = k;
    ++span.count;
  }
  return spans;
}
constexpr SetSpans kSpans = set_spans();

// The place lookup needs each set's rows together, numbered 3, 4, ... .
constexpr bool rows_in_place() {
  for (int k = 0; k < static_cast<int>(std::size(kRows)); ++k) {
    const SetSpan& span = kSpans.of[kRows[k].set];
    // If a set were split, its last row would lie at or beyond first + count, because count covers
    // the scattered rows too. The number test then ties row to place: place 6 in SET_XY must be
    // row 3 + (6 - 2) = 7.
    if (k < span.first || k >= span.first + span.count || kRows[k].row != 3 + (k - span.first)) return false;
  }
  return true;
}
static_assert(rows_in_place(), "each set's rows must be together and numbered from 3");

// The title and Graph Type rows are not in kRows, so they are added to every count, and table rows
// start at 3.
constexpr int32_t kTitleRows = 2;
constexpr int32_t kTypeMenu = 1;

// The kind settles the set except for SGK_CURVE, where the type decides: 8 has a frequency and a
// link row, 7 only a frequency row, and 17 and 18 a YList row.
uint8_t row_set(uint16_t type) {
  switch (stat_graph_type(type).kind) {
    case SGK_XY:
      return SET_XY;
    case SGK_NPP:
      return SET_NPP;
    case SGK_CURVE:
      return type == 8 ? SET_BROKEN : type == 7 ? SET_NDIST : SET_CURVE_Y;
    case SGK_REG:
      return SET_REG;
    case SGK_BOX:
      return SET_BOX;
    case SGK_PIE:
      return SET_PIE;
    case SGK_BAR:
      return SET_BAR;
    case SGK_HIST:
      return SET_HIST;
    // A type missing from the type table lands here and gets the XList row and an empty one.
    default:
      return SET_NONE;
  }
}

// A colour row that follows a linked graph's colours shows "Link".
bool shows_link(const StatSetRow& r, const uint8_t* ext) {
  // The empty row has menu 40 in both columns, so the second test keeps it from being taken for a
  // colour row.
  return r.linked_menu == kStatMenuLinked && r.menu != kStatMenuLinked && stat_graph_linked(ext);
}

int32_t link_word(const StatSetRow& r, const uint8_t* ext) {
  if (!stat_graph_linked(ext)) return MSG_DRAW_OFF;
  // The mode is the high half: 0x21 gives 2, OnlyX. Unexpected modes still get a word: a frequency
  // link reads as OnlyX for all but mode 1, an X&Y link as X&Y for all but 2 and 3.
  const int mode = ext[kStatLinkByte] >> 4;
  if (r.value == SRV_LINK_ONOFF) return MSG_DRAW_ON;
  if (r.value == SRV_LINK_FREQ) return mode == 1 ? MSG_LINK_X_AND_FREQ : MSG_LINK_ONLY_X;
  return mode == 2 ? MSG_LINK_ONLY_X : mode == 3 ? MSG_LINK_ONLY_Y : MSG_LINK_X_AND_Y;
}

void word_text(int32_t n, MsgText* out) {
  // A message that cannot be fetched shows as empty text, so callers need no failure path.
  if (!msg_get(n, out)) *out = {0, ""};
}
}  // namespace

// Type 1 gives 2 + 6 = 8 rows, bar gives 2 + 11 = 13, and an unknown type 2 + 2 = 4.
int stat_graph_row_count(uint16_t type) { return kTitleRows + kSpans.of[row_set(type)].count; }

const StatSetRow* stat_set_row(uint16_t type, int row) {
  const SetSpan& span = kSpans.of[row_set(type)];
  // The limit is the set's own count; without it a row past the end would read the first rows of
  // the next set.
  if (row < 3 || row >= 3 + span.count) return nullptr;
  // Row 3 is the set's first place: type 1, row 8 gives 2 + 8 - 3 = 7, the Graph Color row.
  return &kRows[span.first + row - 3];
}

void stat_set_row_label(const StatSetRow& r, MsgText* out) {
  // The empty row's label is 0, which stands for no message here and must not be looked up.
  if (r.value == SRV_EMPTY) {
    *out = {0, ""};
    return;
  }
  word_text(r.label, out);
}

void stat_set_row_value(const StatSetRow& r, const uint8_t* block, const uint8_t* ext, MsgText* out) {
  *out = {0, ""};
  // This comes before the switch, or a linked colour row would show its stored colour instead.
  if (shows_link(r, ext)) return word_text(MSG_LINK, out);
  switch (r.value) {
    case SRV_BLOCK_LIST:
      return stat_graph_list_text(stat_word(block, r.arg), false, out);
    case SRV_FREQ:
      return stat_graph_list_text(stat_word(block, r.arg), true, out);
    case SRV_MARK:
      return stat_graph_mark_text(stat_word(block, r.arg), out);
    case SRV_EXT_LIST:
      return stat_graph_list_text(stat_word(ext, r.arg), false, out);
    case SRV_LINK_XY:
    case SRV_LINK_ONOFF:
    case SRV_LINK_FREQ:
      return word_text(link_word(r, ext), out);
    case SRV_OUTLIERS:
      // Outliers has no field of its own: it is the difference between types 5 and 6, so the
      // answer is read from the type word.
      return word_text(stat_word(block, kBlockType) == 6 ? MSG_DRAW_ON : MSG_DRAW_OFF, out);
    case SRV_DISPLAY:
      // Only 1 reads as Data; every other stored number shows as percent.
      return word_text(stat_word(ext, r.arg) == 1 ? MSG_DISPLAY_DATA : MSG_DISPLAY_PERCENT, out);
    case SRV_STICK:
      return word_text(ext[r.arg] == 1 ? MSG_STICK_HORIZ : MSG_STICK_LENGTH, out);
    case SRV_COLOUR:
      // If the code has no colour field, the text stays empty as set at the top.
      if (const StatColourField* f = stat_colour_field(r.arg)) stat_colour_text(ext, *f, out);
      return;
    default:
      return;
  }
}

int32_t stat_set_row_menu(uint16_t type, int row, const uint8_t* ext) {
  if (row <= 1) return 0;
  if (row == kTitleRows) return kTypeMenu;
  const StatSetRow* r = stat_set_row(type, row);
  // A row outside the table gets the empty menu, so the caller always has a menu number to
  // install.
  if (!r) return kStatMenuLinked;
  // No test for colour rows is needed, because rows that do not follow the link carry the same
  // number in both columns.
  return stat_graph_linked(ext) ? r->linked_menu : r->menu;
}
