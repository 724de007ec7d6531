// Label lists: widths, the fit test, appending and counting.
#include <cstring>

#include "firmware/graph/scalelabels/scale_labels.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/text_width.h"

namespace {
constexpr int kFontSmall = 0x300;
constexpr int kNoWidth = 8;  // a glyph that reports no width
}  // namespace

// A null or empty text gives 0; stepping by character, not byte, measures a multi-byte code as one
// glyph.
int graph_label_width(const char* text) {
  int w = 0;
  for (const char* p = text; p && *p; p = str_next_char(p)) {
    const int c = font_char_width(str_char_code(p), kFontSmall);
    w += c < 1 ? kNoWidth : c;
  }
  return w;
}

bool graph_label_fits(const char* text, int32_t position, int32_t previous) {
  if (previous == 0) return true;
  // Widening to 64 bits keeps the difference from overflowing. With previous 100 and a width of
  // 12, position 117 fits and 116 does not.
  return int64_t{position} - previous >= graph_label_width(text) + 5;
}

int graph_labels_max_width(const AxisLabel* list) {
  int widest = 0;
  // No capacity is passed, so only an entry with position 0 stops the scan.
  for (int k = 0; list && list[k].position != 0; ++k) {
    const int w = graph_label_width(list[k].text);
    if (w > widest) widest = w;
  }
  return widest;
}

int graph_labels_count(const AxisLabel* list, int capacity) {
  int n = 0;
  while (n < capacity && list[n].position != 0) ++n;
  return n;
}

bool graph_labels_append(AxisLabel* list, int capacity, int32_t position, const char* text) {
  const int n = graph_labels_count(list, capacity);
  // The last entry stays free as the list's end.
  if (n + 1 >= capacity) return false;
  AxisLabel& l = list[n];
  // Zeroing the entry also supplies the text's terminating 0, as the loop copies at most 11 bytes.
  std::memset(&l, 0, sizeof l);
  l.position = position;
  size_t used = 0;
  for (const char* p = text; p && *p;) {
    const char* next = str_next_char(p);
    const size_t len = static_cast<size_t>(next - p);
    // With 10 bytes used, a two-byte character would make 12, so it is dropped whole, not split.
    if (used + len > sizeof l.text - 1) break;
    std::memcpy(l.text + used, p, len);
    used += len;
    p = next;
  }
  list[n + 1].position = 0;
  return true;
}
