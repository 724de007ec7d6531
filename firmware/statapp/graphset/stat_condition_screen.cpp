// The SET screen: the key loop over working copies of both records, and the
// rows it draws.
#include <cstring>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/calcset/stat_calcset.h"
#include "firmware/statapp/graphset/colour_edit.h"
#include "firmware/statapp/graphset/graph_types.h"
#include "firmware/statapp/graphset/set_codes.h"
#include "firmware/statapp/graphset/set_menus.h"
#include "firmware/statapp/graphset/set_rows.h"
#include "firmware/statapp/graphset/stat_condition.h"
#include "firmware/statapp/graphset/stat_graph_select.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "registry/message_ids.h"

namespace {

// Runs the settings editor for the three graphs on private copies of both records. Each pass of
// the loop picks the current graph's block and extension record, copies everything back to the
// caller and stores it, draws the visible rows, then waits for a key. A key moves the row, changes
// the graph, ends the screen or is offered in turn to the list, setting and colour handlers, which
// edit the copies in place. The function-key menus and the family mask are shared with the rest of
// the program, so they are saved on entry and put back on the way out.
constexpr uint16_t kFamiliesOff = 231;
constexpr int kBlack = 0, kRowHeight = 24, kColonX = 216, kMarkX = 360, kRightEdge = 377;
constexpr char kUpMark[] = "\xE6\x92", kDownMark[] = "\xE6\x93";

// Both copies hold the records of all graphs, so changing graph needs no load or store of its own.
struct Work {
  uint8_t records[kGcndRecordsSize];
  uint8_t extended[kGcndexRecordsSize];
};
// The screen's working copies live outside its stack: the fiber may be
// left at a key wait.
Work g_work;

MsgText text_of(int32_t n) {
  MsgText t;
  if (!msg_get(n, &t)) t = {0, ""};
  return t;
}

// The label and value of one row, with its colon; rows 1 and 2 are the
// title and the graph type.
void row_texts(const uint8_t* ext, const uint8_t* block, int graph, int row, const StatGraphTypeEntry& type,
               MsgText* label, MsgText* value) {
  *value = {0, ""};
  if (row == 1) {
    *label = text_of(MSG_STATGRAPH);
    msg_text_append_number(static_cast<uint32_t>(graph), label);
    return;
  }
  MsgText v = {0, ""};
  if (row == 2) {
    *label = text_of(MSG_GRAPH_TYPE);
    v = text_of(type.name);
  } else if (const StatSetRow* r = stat_set_row(type.type, row)) {
    stat_set_row_label(*r, label);
    // The empty row returns before the colon is added, so nothing shows in its value column.
    if (r->value == SRV_EMPTY) return;
    stat_set_row_value(*r, block, ext, &v);
  } else {
    *label = {0, ""};
    return;
  }
  *value = {v.code_page, ":"};
  // The colon starts the text and the value is joined after it, with the value's code page already
  // set so that its characters keep their meaning.
  msg_text_cat(value, &v);
}

void persist(const Work& w, uint8_t* extended, uint8_t* records) {
  // The caller's buffers are updated before the store, so they hold the latest edits even when the
  // store fails.
  std::memcpy(records, w.records, kGcndRecordsSize);
  std::memcpy(extended, w.extended, kGcndexRecordsSize);
  var_statgraph_store(records, extended);  // a failure is tried again after the next key
}
}  // namespace

void stat_graph_settings_draw(const uint8_t* ext, const uint8_t* block, int graph, int row, int count, int top,
                              int bottom, const StatGraphTypeEntry& type, bool install) {
  // Clearing first removes rows left from a graph with more rows than the one now drawn.
  disp_fill_rows(1, 0xFFFF);
  for (int r = top; r <= bottom; ++r) {
    // Positions count from the first visible row: with top 3, row 5 is drawn at 24 * 2 = 48.
    const int y = kRowHeight * (r - top);
    const int band = r == row ? kBlack : -1;
    MsgText label, value;
    row_texts(ext, block, graph, r, type, &label, &value);
    msg_draw_text_clipped(0, y, kColonX - 1, &label, 0, kBlack, band);
    msg_draw_text_clipped(kColonX, y, kMarkX - 1, &value, 0, kBlack, band);
    MsgText mark = {0, ""};
    if (r == top && top > 1) str_copy(mark.text, kUpMark);
    // Only the seventh visible line can carry the down mark. With 13 rows and top 1, row 7 has it
    // since 7 < 13; with top 7 the last row shows and the mark goes.
    if (r == top + kStatVisibleRows - 1 && bottom < count) str_copy(mark.text, kDownMark);
    msg_draw_text_clipped(kMarkX, y, kRightEdge, &mark, 0, kBlack, band);
  }
  // The menu depends on the link byte as well as the row, so it is looked up again after an edit.
  if (install) fkey_replace_level(stat_set_row_menu(type.type, row, ext));
}

int stat_condition_screen(uint8_t* extended, uint8_t* records) {
  Work& w = g_work;
  std::memcpy(w.records, records, kGcndRecordsSize);
  std::memcpy(w.extended, extended, kGcndexRecordsSize);
  const FkeyMenu* saved[kStatGraphSetMenuCount];
  // The old menus must be saved before the loop below replaces them.
  fkey_save_menus(0, kStatGraphSetMenuCount - 1, saved);
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  for (int m = 0; m < kStatGraphSetMenuCount; ++m) fkey_set_menu(m, &kStatGraphSetMenus[m]);
  fkey_open_level(0);

  // A positive result keeps the loop running; the answers to the caller are 0 or negative.
  int graph = 1, row = 1, top = 1, result = 1;
  bool install = true;
  while (result > 0) {
    // Graph numbers start at 1, so block 0 and extension record 0 are passed over: graph 1 begins
    // at byte 14 of the block bytes and byte 84 of the extension bytes.
    uint8_t* block = w.records + kStatGraphBlockSize * graph;
    uint8_t* ext = w.extended + kStatExtRecordSize * graph;
    // For a stored type not in the table this is the None entry, and the rows follow type 0 while
    // the block keeps its own number.
    const StatGraphTypeEntry& type = stat_graph_type(stat_word(block, kBlockType));
    const int count = stat_graph_row_count(type.type);
    const int bottom = top + kStatVisibleRows - 1 < count ? top + kStatVisibleRows - 1 : count;
    // Storing at the top of the pass means the last key's change is written before the next wait,
    // whichever branch made it.
    persist(w, extended, records);
    stat_graph_settings_draw(ext, block, graph, row, count, top, bottom, type, install);
    fkey_draw_bar();

    uint32_t code = 0;
    // Set again on every pass, before the continue, so that one code 0 does not hold back later
    // menu changes.
    install = true;
    if (key_read(&code, 0, nullptr)) continue;  // characters mean nothing here
    int where = 0, word = 0, n = 0;
    if (code == 0) {
      install = false;  // the reader turned a page or closed a sub-menu: it stays
    } else if (code == KEY_UP && row > 1) {
      if (--row < top) top = row;
    } else if (code == KEY_DOWN && row < count) {
      // The window moves just far enough: from row 7 with top 1, Down gives row 8 and top 8 - 7 +
      // 1 = 2.
      if (++row > top + kStatVisibleRows - 1) top = row - kStatVisibleRows + 1;
    } else if (code == KEY_EXE) {
      result = 0;
    } else if (code == KEY_EXIT) {
      result = -2;
    } else if (code == KEY_QUIT) {
      result = -1;
    } else if (code >= 1 && code <= kStatGraphCount) {
      // Codes 1 to 3 choose the graph; the codes of the setting tables start at 4, so they do not
      // clash.
      graph = static_cast<int>(code);
    } else if (stat_set_list_target(code, &where, &word)) {
      // The number is stored only when the popup answers 0; otherwise the list stays as it was.
      if (stat_ask_list_number(&n) == 0) stat_set_word(where ? ext : block, word, static_cast<uint16_t>(n));
    } else if (!stat_set_apply_code(code, block, ext)) {
      // Last in the chain: it receives the codes that neither table accepted.
      stat_colour_edit(ext, code);
    }
  }

  fkey_close_level();
  // The ending keys skip the store at the top of the loop, so this gives an earlier failed write
  // one more try.
  persist(w, extended, records);
  fkey_restore_menus(0, kStatGraphSetMenuCount - 1, saved);
  g_fkey_family_disable = families;
  return result;
}
