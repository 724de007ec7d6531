/*
 * Appends a name to a bounded caption: it measures the room left, cuts the text to that, steps
 * over whole characters up to the limit, then copies and terminates.
 */
#include "firmware/dialogs/progress/transfer_caption.h"

#include <algorithm>
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"

int transfer_caption_add(char* out, const char* text, int chars, int bytes) {
  const int at = str_length_n(out, kTransferNameSize);
  // One byte stays reserved for the terminator: a 30-byte caption has room for 4 more.
  const int room = std::min(bytes, kTransferNameSize - 1 - at);
  if (!text || room <= 0) return 0;
  const int length = static_cast<int>(strnlen(text, static_cast<size_t>(room)));  // path: a 0 ends a name
  const int fit = str_fit_length(text, length, room);
  int n = 0;
  for (int c = 0; c < chars && n < fit; ++c) n = static_cast<int>(str_next_char(text + n) - text);
  str_copy_n(n, out + at, text);
  out[at + n] = 0;
  return n;
}
