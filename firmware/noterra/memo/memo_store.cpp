// The editors' last step: the strip written again with its memo.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/noterra/memo/notr_memo.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "registry/error_codes.h"

int notr_memo_store(NotrLineBuffer* line, NotrMemoBuffer* memo, NotrStripDesc* desc, int32_t n, uint8_t colour) {
  const uint32_t kind_before = desc->kind_word;
  desc->kind_word |= static_cast<uint32_t>(kNotrMemoBit) << 24;
  memo->color = colour;
  notr_load_strip_for_edit(n, line, nullptr, nullptr, kNotrLoadText);
  const void* content = line;
  if ((notr_desc_kind(*desc) & ~kNotrMemoBit) == kNotrKindApp) content = line->text;
  if (notr_replace_strip(memo, n, *desc, content)) return 1;
  // Nothing was written: the strip and its descriptor stay as they were.
  desc->kind_word = kind_before;
  err_report(ERR_MEMORY);
  return 0;
}
