/*
 * Fills three hooks with functions that capture nothing, so the hooks depend on no object's
 * lifetime.
 */
#include "host/typing/pc_typing.h"

#include "face/pellin.h"
#include "firmware/screen/charset_map.h"
#include "host/core/key_queue.h"

TypingHooks pc_typing_hooks() {
  TypingHooks hooks;
  hooks.face_key_for_char = [](uint32_t c) {
    uint8_t key = 0;
    return GetKeyboardInfo(c, 0, &key) ? static_cast<int>(key) : -1;
  };
  hooks.calc_code_for_char = charset_unicode_to_code;
  // The number splits at its low four bits: 0x35 posts 3 and 5.
  hooks.press_key_number = [](int n) { key_post_typed(n >> 4, n & 15, 0, 1); };
  return hooks;
}
