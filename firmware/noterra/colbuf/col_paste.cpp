// Laying the colours of "COL_BUF1" back over the selection, strip by strip,
// when a colour change is undone or redone.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/noterra/colbuf/notr_colbuf.h"
#include "firmware/noterra/selection/notr_selection.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kLineFeed = 0x0A;
constexpr int kRunMax = 255;  // a run this long ends its strip as a CR does

// The next strip of the range that takes a run, from n on; -1 past its end.
int32_t next_text_strip(int32_t n, int32_t last) {
  while (n <= last && !notr_sel_text_strip(n)) ++n;
  return n <= last ? n : -1;
}

// Strip n into line: the editor's line for the current strip (its colours
// as stored, since undo has just reset them), else the stored strip.
void load(NotrTextEditor* e, int32_t n, NotrLineBuffer* line) {
  std::memset(line->text, 0, sizeof line->text);
  notr_load_strip_for_edit(n, line, nullptr, nullptr, kNotrLoadText);
  if (n != g_notr_state.cur_strip) return;
  const int length = notr_line_length(&e->line);
  if (length != notr_line_length(line) || std::memcmp(line->text, e->line.text, static_cast<size_t>(length)) != 0) {
    // The edited text differs from the stored one: colour the edited text.
    std::memcpy(line->text, e->line.text, sizeof line->text);
    std::memcpy(line->colors, e->line.colors, sizeof line->colors);
  }
}

// Stores strip n coloured; the current strip's colours go to the editor too.
bool store(NotrTextEditor* e, int32_t n, NotrLineBuffer* line) {
  line->has_colors = 1;
  if (!notr_store_text_strip(n, line)) return false;
  if (n == g_notr_state.cur_strip) {
    std::memcpy(e->line.colors, line->colors, sizeof e->line.colors);
    e->line.has_colors = 1;
  }
  return true;
}
}  // namespace

int notr_col_paste(NotrTextEditor* e) {
  uint32_t size = 0;
  const uint8_t* string = notr_col_item_data(kNotrColBuf1, &size);
  if (!string || !size || string[0] == kNotrColEnd) return 1;
  if (!notr_main_memory_has_room(size + 20)) {
    err_report(ERR_MEMORY);
    return 2;
  }
  NotrSelRange r;
  notr_sel_range(e->cursor, &r);
  g_setup_record[SETUP_INSERT] = 2;
  sbar_busy_show_once();

  static NotrLineBuffer line;
  int32_t n = next_text_strip(r.first_strip, r.last_strip);
  if (n < 0) return 1;
  load(e, n, &line);
  int at = n == r.first_strip ? r.first_offset : 0;
  int run = 0;
  for (uint32_t k = 0; k < size; ++k) {
    // Main memory moves with every stored strip: the item is found again.
    string = notr_col_item_data(kNotrColBuf1, &size);
    if (!string || k >= size) break;
    const uint8_t c = string[k];
    if (c == 0 || c == kNotrColEnd) break;
    if (c == kNotrColRunEnd || run >= kRunMax) {
      if (!store(e, n, &line)) {
        err_report(ERR_MEMORY);
        e->cursor = 0;
        return 0;
      }
      if (c == kNotrColRunEnd && k + 1 < size && string[k + 1] == kLineFeed) ++k;
      n = next_text_strip(n + 1, r.last_strip);
      if (n < 0) return 0;
      load(e, n, &line);
      at = 0;
      run = 0;
      if (c == kNotrColRunEnd) continue;
    }
    if (at < notr_line_length(&line)) line.colors[at] = c;
    ++at;
    ++run;
  }
  if (!store(e, n, &line)) {
    err_report(ERR_MEMORY);
    e->cursor = 0;
  }
  return 0;
}
