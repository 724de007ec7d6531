/*
 * Cell references become text in caller-supplied buffers, a range being built from two single-cell
 * texts. Either word being 0 makes a reference unset, and the functions differ in what they then
 * give: an empty text, a fixed word or a message number.
 */
#include "firmware/statgraph/state/sgraph_cell_text.h"

#include <cstdio>
#include <cstring>

#include "registry/message_ids.h"

namespace {
constexpr char kCellTextFirst = '@';
constexpr size_t kCellRoom = 8;  // a letter, three digits and the end

bool unset(const SheetCellRef& r) { return r.column == 0 || r.row == 0; }
}  // namespace

int sgraph_cell_ref_text(const SheetCellRef& ref, char* out) {
  out[0] = 0;
  if (unset(ref)) return 0;
  // Column 3 gives '@' + 3 = 'C', so column 3 with row 12 reads C12.
  const char letter = static_cast<char>(kCellTextFirst + (ref.column & 0xFF));
  std::snprintf(out, kCellRoom, "%c%d", letter, ref.row);
  return 1;
}

int sgraph_cell_range_text(const SheetCellRef& first, const SheetCellRef& last, int selector, char* out) {
  if (unset(first) || unset(last)) {
    std::strcpy(out, selector == 0 ? "1" : "None");  // ascii
    return 1;
  }
  char a[kCellRoom], b[kCellRoom];
  if (!sgraph_cell_ref_text(first, a) || !sgraph_cell_ref_text(last, b)) return 0;
  // The limit of 16 bytes is the room callers must provide.
  std::snprintf(out, 2 * kCellRoom, "%s:%s", a, b);  // ascii: a cell's name
  return 1;
}

void sgraph_cell_range_text_or_msg(int32_t* message, char* out, const SheetCellRef& first, const SheetCellRef& last) {
  *message = 0;
  out[0] = 0;
  // Tested here so that the call below does not reach its own fixed word for an unset range.
  if (first.column == 0 || first.row == 0 || last.column == 0 || last.row == 0) {
    *message = MSG_NONE_1400;
    return;
  }
  sgraph_cell_range_text(first, last, 1, out);
}
