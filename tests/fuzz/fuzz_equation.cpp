// The simultaneous equations' matrix items as a memory file may bring them:
// any size, any bytes, any dimensions. Records of the input put "SIMLCOEF"
// or "SIMLRSLT" into a fresh main memory (which item, size in words, then
// the bytes); the editor's window, its cells and the parametric builder then
// read them through their own dimensions.
#include <algorithm>
#include <cstring>
#include <vector>

#include "firmware/equation/editor/eq_editor.h"
#include "firmware/equation/solutions/eq_solutions.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  var_reset_all();
  const uint8_t type = var_type_of_kind(kVarKindMatrix);
  size_t at = 0;
  while (at + 2 <= size) {
    const char* name = data[at] & 1 ? "SIMLRSLT" : "SIMLCOEF";
    const uint32_t words = data[at + 1] % 160;
    at += 2;
    std::vector<uint8_t> bytes(4 * words + 16, 0);
    const size_t n = std::min(bytes.size(), size - at);
    std::memcpy(bytes.data(), data + at, n);
    at += n;
    mm_write_item("main", name, type, static_cast<uint32_t>(bytes.size()), bytes.data());
  }
  for (const uint8_t code : {kMatSimlCoef, kMatSimlResult}) {
    uint32_t rows = 0, columns = 0;
    if (var_mat_dims(code, &rows, &columns, 1) != 0) continue;
    CalcValue window[kEqWindowRows][kEqWindowColumns];
    for (uint32_t first = 1; first <= rows && first < 40; first += kEqWindowRows)
      if (eq_read_window(code, window, first, 1, kEqWindowRows, kEqWindowColumns))
        for (auto& row : window)
          for (const CalcValue& v : row) {
            char text[kFmtTextSize];
            eq_cell_text(&v, text);
          }
  }
  uint32_t rows = 0, columns = 0;
  if (var_mat_dims(kMatSimlResult, &rows, &columns, 1) == 0) {
    static EqParamLine lines[kEqWorkRows];
    eq_param_solution(lines, rows, rows + 1);
  }
  return 0;
}
