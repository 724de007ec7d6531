// The equation solutions' COPY: a system with infinitely many solutions
// shows one line an unknown; COPY on each puts the line the screen keeps
// into the clipboard, whole, as math text.
#include <cstring>
#include <vector>

#include "firmware/equation/equation.h"
#include "firmware/equation/solutions/eq_solutions.h"
#include "firmware/number/text/num_text.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "firmware/storage/vars/vars.h"
#include "registry/key_codes.h"
#include "tests/sweep/move_tally.h"

namespace {
struct System {
  const char* what;
  uint32_t unknowns;
  std::vector<const char*> coefficients;  // row by row, the constants last
};

bool store_system(const System& s) {
  char name[9] = {};
  var_delete(kVarKindMatrix, var_mat_item_name(kMatSimlCoef, name));
  const uint32_t columns = s.unknowns + 1;
  if (var_mat_create(kMatSimlCoef, s.unknowns, columns, 1) != 0) return false;
  for (uint32_t k = 0; k < s.unknowns * columns; ++k) {
    CalcValue v{};
    const BcdReal r = num_real_from_text(s.coefficients[k]);
    std::memcpy(v.b, r.bytes, sizeof r.bytes);
    if (var_mat_store_element(kMatSimlCoef, k / columns + 1, k % columns + 1, &v, 1) != 0) return false;
  }
  return true;
}
}  // namespace

void move_equation_copy_roads(MoveTally& tally) {
  // Rank 1 and 2 systems: negative signs, fractions, and the six unknowns'
  // longest line (five terms of ten digits).
  const std::vector<const char*> long_row = {"1",
                                             "-0.123456789012345",
                                             "0.234567890123456",
                                             "-0.345678901234567",
                                             "0.456789012345678",
                                             "-0.567890123456789",
                                             "0.678901234567891"};
  std::vector<const char*> six(long_row);
  for (int r = 1; r < 6; ++r) six.insert(six.end(), long_row.begin(), long_row.end());
  const System kSystems[] = {
      {"two unknowns, one equation twice", 2, {"1", "1", "1", "2", "2", "2"}},
      {"three unknowns of rank 2, fractions", 3, {"1", "2", "3", "4", "2", "4", "6", "8", "3", "1", "-1", "0.5"}},
      {"six unknowns, one long equation six times", 6, six},
  };
  for (const System& s : kSystems) {
    for (uint32_t k = 0; k < s.unknowns; ++k) {
      const std::string road =
          "equation parametric line COPY: " + std::string(s.what) + ", line " + std::to_string(k + 1);
      if (!store_system(s)) {
        tally.road(road, false, "not stored");
        continue;
      }
      var_clip_store("-", 1, kClipLinear);
      std::vector<uint32_t> keys(k, KEY_DOWN);
      keys.push_back(KEY_COPY);
      keys.push_back(KEY_AC);
      move_queue_keys(keys);
      const uint32_t left = eq_simul_solve_screen(s.unknowns);
      // The lines the screen kept, made again from the solution it left.
      EqParamLine lines[kEqWorkRows] = {};
      const bool made = eq_param_solution(lines, s.unknowns, s.unknowns + 1) == 0;
      const std::string line(lines[k].line, static_cast<size_t>(str_length_n(lines[k].line, sizeof lines[k].line)));
      uint32_t length = 0;
      const int kind = var_clip_kind(&length);
      tally.road(road, left == KEY_AC && made && !line.empty() && kind == kClipMath && move_clip_text() == line,
                 "line " + move_hex(line) + " -> " + move_hex(move_clip_text()));
    }
  }
}
