// The Old Type number kept between visits: item "LangNo" of the running
// application's folder, a big-endian u16.
#include "firmware/kernel/kern_state.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/testmenu/messages/message_tests.h"

namespace {
constexpr uint32_t kItemBytes = 2;
}  // namespace

uint16_t test_langno_read() {
  uint32_t size = 0;
  uint8_t bytes[kItemBytes] = {};
  if (!g_kern_app_folder[0] || var_find_named(g_kern_app_folder, kLangNoItem, &size) != VAR_OK || size < kItemBytes ||
      var_read_current(1, kItemBytes, bytes) != VAR_OK)
    return 0;
  return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

void test_langno_write(uint16_t n) {
  // With no application running there is no folder to hold the item.
  if (!g_kern_app_folder[0]) return;
  const uint8_t bytes[kItemBytes] = {static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
  uint32_t size = 0;
  if (var_find_named(g_kern_app_folder, kLangNoItem, &size) == VAR_OK)
    var_write_named_bytes(g_kern_app_folder, kLangNoItem, bytes, 0, kItemBytes);  // grows a shorter item
  else
    var_create_in_folder(g_kern_app_folder, kLangNoItem, kItemBytes, bytes);
}
