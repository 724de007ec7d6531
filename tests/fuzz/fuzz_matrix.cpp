// Matrix elements from outside bytes (matrix items of imported memory
// files, "SIMLCOEF") through Det, the inverse, Ref, Rref and the linear
// systems: any shape byte, any element bytes. No work block may survive a
// call, whatever it answers. Reference kinds in element bytes are turned
// into reals, since the item readers never hand them on as references.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "firmware/calc/calc_commands.h"
#include "firmware/calc/matrix/mat_solve.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/calc_ram.h"

namespace {

int slots() {
  int n = 0;
  for (int s = 0; s < kWorkBlockSlots; ++s) n += g_work_block_size[s] != 0;
  return n;
}

// Element bytes: every 12-byte part that would read as a list or matrix
// reference becomes a real.
std::vector<uint8_t> elements(const uint8_t* data, size_t size, size_t bytes) {
  std::vector<uint8_t> out(bytes, 0);
  std::memcpy(out.data(), data, size < bytes ? size : bytes);
  for (size_t k = 0; k + 12 <= bytes; k += 12)
    if ((out[k] & 0x60) == 0x20 && (out[k] & 0xF0) != 0xF0) out[k] &= 0x8F;
  return out;
}

// A rows x cols work matrix of the element bytes.
bool matrix(uint32_t rows, uint32_t cols, bool cplx, const uint8_t* data, size_t size, CalcValue* m) {
  if (!mat_new(m, kValMatrixKind, rows, cols, cplx)) return false;
  const size_t bytes = size_t{rows} * cols * 12 * (cplx ? 2 : 1);
  std::memcpy(val_block(m), elements(data, size, bytes).data(), bytes);
  return true;
}

void simul(uint32_t n, const uint8_t* data, size_t size) {
  // the item as an imported memory file leaves it: header and elements
  const size_t bytes = 16 + (size > 16 ? (size - 16) / 12 * 12 : 0);
  std::vector<uint8_t> item(bytes, 0);
  std::memcpy(item.data(), data, size < 16 ? size : 16);
  if (bytes > 16) {
    auto body = elements(data + 16, size - 16, bytes - 16);
    std::memcpy(item.data() + 16, body.data(), body.size());
  }
  char name[9] = {};
  var_delete(kVarKindMatrix, var_mat_item_name(32, name));
  var_create_item(kVarKindMatrix, name, static_cast<uint32_t>(item.size()), item.data());
  int32_t count = 0;
  eq_simul_solve(n, &count);
  var_delete(kVarKindMatrix, var_mat_item_name(33, name));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = calc_memory_create() && var_reset_all() == 0;
  if (!ready || size < 4) return 0;
  const uint8_t op = data[0];
  const uint32_t rows = data[1] % 9, cols = data[2] % 9;
  const bool cplx = data[3] & 1;
  g_setup_record[98] = data[3] >> 1 & 1;
  data += 4;
  size -= 4;
  const int before = slots();
  CalcValue m{}, b{}, r{};
  using Command = CalcValue* (*)(const CalcValue*, CalcValue*);
  static const Command kCommands[4] = {mat_det, mat_inverse, mat_ref, mat_rref};
  if (op % 6 == 5) {
    simul(rows, data, size);
  } else if (rows && cols && matrix(rows, op % 6 == 4 ? rows : cols, cplx, data, size, &m)) {
    if (op % 6 < 4) {
      kCommands[op % 6](&m, &r);
    } else if (const size_t skip = size > 12 * rows ? 12 * rows : 0;
               matrix(rows, 1, cplx && (op & 8), data + skip, size - skip, &b)) {
      mat_solve(rows, &m, &b, &r);
      mat_release(&b);
    }
    mat_release(&m);
    mat_release(&r);
  }
  if (slots() != before) std::abort();
  return 0;
}
