/*
 * Turns the stored clipboard item into text to paste or measure. Each function first gets the
 * item's kind from storage, where a negative kind means no clipboard, and then works by its bits:
 * math text is made linear for measuring and for pasting as typed, while var_clip_load prepares
 * linear text only. g_paste_buffer is shared working space, so a later call can overwrite text
 * handed out before.
 */
#include "firmware/expr/clipboard/clip_load.h"

#include <cstring>
#include <string>

#include "firmware/expr/mathio/linear/mathio_linear.h"
#include "firmware/expr/mathio/prepare/mathio_prepare.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
uint8_t* bytes(char* text) { return reinterpret_cast<uint8_t*>(text); }
}  // namespace

uint32_t var_clip_length() {
  uint32_t stored = 0;
  const int kind = var_clip_kind(&stored);
  if (kind < 0) return 0;
  if (kind & kClipMath) {
    // Measuring math text refills g_paste_buffer, so a text still in use from var_clip_load is
    // lost.
    var_clip_fill_paste_buffer();
    // Math text whose linear form does not fit the paste buffer stays 2-D.
    static char linear[kPasteBufferSize];
    if (!mathio_linear_text(bytes(linear), sizeof linear, bytes(g_paste_buffer)))
      return static_cast<uint32_t>(str_length_n(g_paste_buffer, sizeof g_paste_buffer));
    return static_cast<uint32_t>(str_length_n(linear, sizeof linear));
  }
  return stored;
}

const char* var_clip_load() {
  const int kind = var_clip_fill_paste_buffer();
  if (kind < 0) return nullptr;
  if (kind & kClipLinear) {
    // Prepared in a cleared buffer; when preparing fails the text stays as
    // it was stored.
    char text[kPasteBufferSize];
    std::memcpy(text, g_paste_buffer, sizeof text);
    std::memset(g_paste_buffer, 0, sizeof g_paste_buffer);
    str_copy_text(g_paste_buffer, sizeof g_paste_buffer, text);
    if (!expr_prepare_buffer(bytes(g_paste_buffer), false, 0))
      str_copy_text(g_paste_buffer, sizeof g_paste_buffer, text);
  }
  return g_paste_buffer;
}

const char* var_clip_load_converted(uint32_t* length) {
  const int kind = var_clip_kind(nullptr);
  if (kind < 0) return nullptr;
  if (!(kind & kClipMath)) {
    // The item's own text, whole: the paste buffer would cut it at 255 bytes.
    static std::string whole;
    // The first call, with no buffer, only gives the length; the second fills the string made to
    // that size.
    whole.assign(static_cast<size_t>(var_clip_raw_text(nullptr, 0)), '\0');
    var_clip_raw_text(bytes(whole.data()), static_cast<uint32_t>(whole.size()));
    if (length) *length = static_cast<uint32_t>(whole.size());
    return whole.c_str();
  }
  var_clip_fill_paste_buffer();
  char text[kPasteBufferSize];
  std::memcpy(text, g_paste_buffer, sizeof text);
  std::memset(g_paste_buffer, 0, sizeof g_paste_buffer);
  // The source is the copy because the output goes into the paste buffer itself; a failed
  // conversion puts the stored text back.
  if (!mathio_linear_text(bytes(g_paste_buffer), sizeof g_paste_buffer, bytes(text)))
    std::memcpy(g_paste_buffer, text, sizeof text);
  if (length) *length = static_cast<uint32_t>(str_length_n(g_paste_buffer, sizeof g_paste_buffer));
  return g_paste_buffer;
}
