// STAND-IN for the notebook's result store (see standin_notebook.h).
#include "tools/orvantis-probe/standin_notebook.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "firmware/expr/cmdline/cmd_line.h"
#include "firmware/expr/cmdline/notebook_services.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/workblock/workblock.h"

namespace {
// A kept result: the reference and its elements.
struct Kept {
  bool set = false;
  CalcValue ref = {};
  // A copy of the element bytes, so the result does not depend on the work block it came from.
  std::vector<uint8_t> elements;
};
Kept g_last, g_list, g_matrix;

void keep(Kept* k, const CalcValue& v) {
  k->set = true;
  k->ref = v;
  k->elements.clear();
  if (!val_is_aggregate(&v)) return;
  const uint8_t* block = val_block(&v);
  // Twelve bytes an element, doubled for complex values: 3 complex elements take 12 * 3 * 2 = 72
  // bytes.
  const size_t n = 12u * val_count(&v) * (val_is_complex(v.b) ? 2 : 1);
  if (block) k->elements.assign(block, block + n);
}

// A fresh work block with the kept elements, as the notebook hands them over.
int give(const Kept& k, CalcValue* out) {
  // 0 tells the caller there is no result, 1 that *out holds one.
  if (!k.set) return 0;
  *out = k.ref;
  if (!val_is_aggregate(out)) return 1;
  const uint32_t handle = var_alloc(static_cast<uint32_t>(k.elements.size()));
  auto* block = handle ? static_cast<uint8_t*>(var_work_block_ptr(handle)) : nullptr;
  if (!block) return 0;
  std::memcpy(block, k.elements.data(), k.elements.size());
  // The copied reference still names the old block, so bytes 8..11 are overwritten with the new
  // handle, low byte first: 0x1234 becomes 34 12 00 00.
  for (int b = 0; b < 4; ++b) out->b[8 + b] = static_cast<uint8_t>(handle >> (8 * b));
  return 1;
}

int last_result(CalcValue* out) { return give(g_last, out); }
int list0(CalcValue* out) { return give(g_list, out); }
int ans_matrix(CalcValue* out, int) { return give(g_matrix, out); }
int notice(uint32_t code) {
  std::printf("notice %u\n", code);
  return 0;
}
}  // namespace

void probe_notebook_install() {
  g_last = g_list = g_matrix = Kept{};
  g_notebook = {last_result, list0, ans_matrix};
  g_line_notice = notice;
}

void probe_notebook_record(const CalcValue& result) {
  // Every result becomes the last one, while a plain number leaves the kept list and matrix as
  // they were.
  keep(&g_last, result);
  if (val_kind(&result) == ValKind::List) keep(&g_list, result);
  if (val_kind(&result) == ValKind::Matrix) keep(&g_matrix, result);
}
