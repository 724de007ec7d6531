// Saving a selection's colours into a colour work item: one run per strip.
#include <cstring>
#include <vector>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/noterra/colbuf/notr_colbuf.h"
#include "firmware/noterra/selection/notr_selection.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "registry/error_codes.h"

namespace {
// Colour bytes [from, to) of strip n (0x70 where it carries none), cut to its text.
std::vector<uint8_t> strip_colours(int32_t n, int from, int to) {
  // One static buffer serves every call, so the colours are copied out into a vector before the
  // next strip is loaded over them.
  static NotrLineBuffer line;
  std::memset(line.text, 0, sizeof line.text);
  notr_load_strip_for_edit(n, &line, nullptr, nullptr, kNotrLoadText);
  const int length = notr_line_length(&line);
  // Callers may pass the size of the whole text buffer to mean "to the end of the strip"; this cut
  // makes that work. A range that begins at or past the end of the text gives an empty run.
  if (to > length) to = length;
  if (from < 0) from = 0;
  std::vector<uint8_t> out;
  for (int k = from; k < to; ++k) out.push_back(line.colors[k]);
  return out;
}

uint32_t round_up4(uint32_t n) { return (n + 3) & ~3u; }

int short_of_memory() {
  err_report(ERR_MEMORY);
  return -2;
}
}  // namespace

int notr_col_copy_selection(int which, int cursor) {
  NotrSelRange r;
  notr_sel_range(cursor, &r);
  std::vector<uint8_t> string;
  if (r.first_strip == r.last_strip) {
    string = strip_colours(r.first_strip, r.first_offset, r.last_offset + 1);
    if (which == kNotrColBuf1) {
      // Only "COL_BUF1" has its room checked ahead. Ten colours give 2 * 12 + 40 = 64 bytes, and a
      // strip without colours adds the size notr_strip_has_colors reports.
      uint32_t need = 2 * ((static_cast<uint32_t>(string.size()) + 4) & ~3u) + 40;
      uint32_t padded = 0;
      if (!notr_strip_has_colors(r.first_strip, &padded)) need += padded;
      if (!notr_main_memory_has_room(need)) return short_of_memory();
    }
    string.push_back(kNotrColEnd);
    string.push_back(0);
    if (notr_col_item_create(static_cast<uint32_t>(string.size()), which) != 0) return short_of_memory();
    return notr_col_item_set(string.data(), which) == 0 ? 0 : -2;
  }
  // Several strips: one run each, the runs of text strips only.
  std::vector<std::vector<uint8_t>> runs;
  uint32_t total = 0;
  for (int32_t n = r.first_strip; n <= r.last_strip; ++n) {
    if (!notr_sel_text_strip(n)) continue;
    const int from = n == r.first_strip ? r.first_offset : 0;
    const int to = n == r.last_strip ? r.last_offset + 1 : static_cast<int>(kNotrTextBuffer);
    runs.push_back(strip_colours(n, from, to));
    // The extra byte is the CR after a run, or the 0xFF after the last one. Runs of 3 and 5
    // colours give 4 + 6 = 10, and the final 0 makes the item's string 11 bytes.
    total += static_cast<uint32_t>(runs.back().size()) + 1;
  }
  if (runs.empty()) return 0;
  if (which == kNotrColBuf1 && !notr_main_memory_has_room(2 * round_up4(total) + 40)) return short_of_memory();
  if (notr_col_item_create(total + 1, which) != 0) return short_of_memory();
  for (size_t k = 0; k < runs.size(); ++k) {
    std::vector<uint8_t> run = runs[k];
    if (k + 1 == runs.size()) run.push_back(kNotrColEnd);
    run.push_back(0);
    // The first run replaces the item's string and later ones are appended behind a CR. An empty
    // run still gets its separator, so runs and text strips stay in step when they are laid back.
    const int code = k == 0 ? notr_col_item_set(run.data(), which) : notr_col_item_append(run.data(), which);
    if (code != 0) return -2;
  }
  return 0;
}
