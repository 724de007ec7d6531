// The plain edit buffer the operations build new strips from.
#include <cstring>

#include "firmware/noterra/stripops/stripops_internal.h"
#include "firmware/screen/calcstring/calc_string.h"

// Lines are built in one static buffer that each call wipes and refills, so a result must be used
// before the next call. Null text gives an empty, plain line.
NotrLineBuffer* stripops_plain_line(const char* text) {
  static NotrLineBuffer line;
  std::memset(&line, 0, sizeof line);
  std::memset(line.colors, kNotrPlainColor, sizeof line.colors);
  if (text) str_copy_text(reinterpret_cast<char*>(line.text), static_cast<int>(kNotrTextBuffer), text);
  return &line;
}

int stripops_store_plain(uint8_t kind, uint16_t width, uint16_t height, const char* text, int32_t n, int update_view) {
  // The memo has no text and flag 0, so the new strip starts without one.
  const NotrMemoBuffer memo = {{}, kNotrNoMemoColor, 0};
  return notr_insert_strip(notr_desc(kind, width, height), &memo, stripops_plain_line(text), n, nullptr, update_view);
}
