/*
 * Builds a command's help text and opens the help QR code screen with it. Examination mode is
 * turned away first, then a missing help code; the key handed back tells the list whether to
 * close.
 */
#include "firmware/catalog/catalog_help.h"

#include <cstdio>
#include <cstring>

#include "firmware/catalog/catalog.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/exam/exam.h"
#include "firmware/kernel/helpqr/helpqr.h"
#include "host/core/host_settings.h"
#include "registry/error_codes.h"

namespace {
constexpr int kHelpTextMax = 120;
}  // namespace

// Token 0x1F with help "211" gives "+K-001F211": length 10, so capacity must be at least 11.
int catalog_help_text(char* out, int capacity, uint32_t token, const char* help) {
  char text[160];
  int n = std::snprintf(text, sizeof text, "+K-%04X%s", token & 0xFFFF, help ? help : "");  // ascii: the help code
  // snprintf returns the length the whole text needs, so a cut text is refused, not copied.
  if (n < 0 || n + 1 > capacity || n >= static_cast<int>(sizeof text)) return -1;
  std::memcpy(out, text, static_cast<size_t>(n) + 1);
  return n;
}

uint32_t catalog_show_help(uint32_t token, const char* help) {
  if (host_exam_state.load() == EXAM_ON) {
    popup_stack_guard(0);
    return 0;
  }
  if (!help || !help[0]) return 0;
  // Kept out of the stack: the help screen waits for keys.
  static char text[kHelpTextMax + 1];
  if (catalog_help_text(text, sizeof text, token, help) < 0) {
    err_report(ERR_MEMORY);
    return 0;
  }
  uint32_t key = 0;
  return help_qr_open(text, catalog_app_code(), &key) ? key : 0;
}
