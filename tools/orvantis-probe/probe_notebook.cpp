// The probe's calculation lines run against the notebook's store (see
// probe_notebook.h).
#include "tools/orvantis-probe/probe_notebook.h"

#include <cstdio>
#include <cstring>

#include "firmware/expr/cmdline/cmd_line.h"
#include "firmware/expr/cmdline/notebook_services.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/noterra/calc/notr_calc.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/key_queue.h"
#include "registry/key_codes.h"

namespace {
int ans_matrix(CalcValue* out, int vector) { return notr_mat_ans_from_document(out, !vector); }

int notice(uint32_t code) {
  std::printf("notice %u\n", code);
  return 0;
}

// The lines read the results above the strip after the document's last.
void below_last() { g_notr_state.cur_strip = g_notr_state.strip_count; }
}  // namespace

void probe_notebook_install() {
  mm_create_folder("@ROVUV", nullptr);  // already there in most images
  g_notr_state = {};
  // Opening the document may show an error box (no room for it): EXIT
  // waits in the queue to answer it, and a box that took it is reported.
  key_flush();
  key_push_code(KEY_EXIT, 2);
  notr_open_document("TEXT1");
  if (key_queue_count() == 0) std::printf("error-box answered\n");
  key_flush();
  below_last();
  g_notebook = {notr_ans_from_document, notr_list_ans_from_document, ans_matrix};
  g_line_notice = notice;
}

void probe_notebook_record(const CalcValue& result) {
  uint8_t header[kNotrValueHeaderSize] = {};
  std::memcpy(header, result.b, sizeof result.b);
  if (val_is_aggregate(&result)) {
    // The strip takes over the block it is given: it gets a copy.
    const uint8_t* elements = val_block(&result);
    const uint32_t size = 12u * val_count(&result) * (val_is_complex(result.b) ? 2 : 1);
    const uint32_t handle = elements && size ? var_alloc(size) : 0;
    auto* block = handle ? static_cast<uint8_t*>(var_work_block_ptr(handle)) : nullptr;
    if (!block) return;
    std::memcpy(block, val_block(&result), size);  // the allocation may have moved the source
    for (int b = 0; b < 4; ++b) header[8 + b] = static_cast<uint8_t>(handle >> (8 * b));
  }
  if (!notr_insert_strip(notr_desc(kNotrKindValue, 18, 24), nullptr, header, g_notr_state.strip_count, nullptr, 0)) {
    CalcValue copy;
    std::memcpy(copy.b, header, sizeof copy.b);
    if (val_is_aggregate(&copy)) val_release(&copy);
  }
  below_last();
}
