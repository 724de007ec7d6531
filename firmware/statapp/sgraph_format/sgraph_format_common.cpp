// What the FORMAT editors share: the boxes of a failed store and the
// condition items written back.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/statapp/sgraph_format/sgraph_format.h"
#include "firmware/storage/graphcond/graphcond.h"

namespace {
constexpr int kBreak = 1, kNoRoom = 48, kMemory = 4;
}  // namespace

int sgraph_format_failed(int code) {
  if (code == kBreak) {
    err_report(kBreak);
    return 0;
  }
  err_report(static_cast<uint32_t>(code == kNoRoom ? kMemory : code));
  return code;
}

int sgraph_format_write_conds(const uint8_t* conds, const uint8_t* extended, bool* failed) {
  *failed = var_gcnd_write(conds, nullptr) != 0 || var_gcnd_write(conds, extended) != 0;
  if (*failed) err_report(kMemory);
  return 0;
}
