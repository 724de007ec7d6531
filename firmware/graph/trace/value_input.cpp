// The trace's value input: a popup asking for the coordinate (or limit, or
// sequence term) the cursor jumps to, refusing values the trace cannot
// reach and asking again with the text kept.
#include <cstring>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/trace/graph_trace.h"
#include "firmware/graph/trace/trace_loop.h"
#include "firmware/input/input.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/statgraph/shared/sgraph_shared.h"
#include "firmware/storage/matrices/matrices.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

namespace {
using namespace plot_real;
constexpr int kSize = 3;  // frame (27, 33)-(357, 129)
constexpr int kFieldColumn = 2, kFieldY = 72;
constexpr int kRealField = 2;
constexpr uint32_t kSequenceType = 2308;

struct Prompt {
  int32_t first, second;  // message rows 1 and 2 (0 none)
  const char* field;
};

// The prompt by command, then by the entry's type masked with 0xF07.
bool prompt_for(uint32_t command, uint32_t type, Prompt* p) {
  // The command decides before the type: a limit is asked for as X whatever the entry's type, and
  // only the message pair tells lower from upper.
  if (command == GTRACE_LOWER_LIMIT || command == GTRACE_LOWER_INPUT) return *p = {452, 453, "   X:"}, true;
  if (command == GTRACE_UPPER_LIMIT || command == GTRACE_UPPER_INPUT) return *p = {454, 455, "   X:"}, true;
  // Must precede the type cases, which would ask a 0x100 entry for its X; here the other
  // coordinate is wanted.
  if (command == KEY_GSOLVE_X_CAL)
    return *p = (type & 0x100) ? Prompt{450, 451, "   Y:"} : Prompt{456, 457, "   r:"}, true;
  // The mask drops bits 3 to 7, so type 0x110 still lands on case 256. Paired cases such as 256
  // and 260 differ only in bit 2.
  switch (type & 0xF07) {
    case 256:
    case 260:
      return *p = {444, 445, "   X:"}, true;
    case 512:
    case 516:
      return *p = {450, 451, "   Y:"}, true;
    case 1025:
    case 1029:
      return *p = {448, 449, "   T:"}, true;
    case 1026:
    case 1030:
      return *p = {446, 447, "   \xE5\x47:"}, true;
    case kSequenceType:
      return *p = {809, 0, "   n:"}, true;
    default:
      return false;
  }
}

// A sequence's n: the table row whose first element equals it.
int sequence_row(const GraphScreen* s, const R& v, R* out) {
  // An error value carries its code in byte 1. A zero there becomes the domain error, since
  // returning 0 would mean accepted.
  if (is_error(v)) return v.bytes[1] ? v.bytes[1] : ERR_OUT_OF_DOMAIN;
  // The sign is tested before the integer check, so -1.5 is refused as out of domain, not as a
  // non-integer.
  if (holds(v, kLess, zero())) return ERR_OUT_OF_DOMAIN;
  if (!num_is_integer(&v)) return ERR_MUST_BE_INTEGER;
  uint32_t rows = 0, columns = 0;
  if (var_mat_dims(s->table_matrix, &rows, &columns, 1) != 0) return ERR_OUT_OF_DOMAIN;
  // Rows count from 1 and the first match wins, so a duplicate n further down is not reached. An
  // unreadable cell ends the search with the domain error.
  for (uint32_t row = 1; row <= rows; ++row) {
    CalcValue cell = {};
    if (var_mat_get(s->table_matrix, &cell, row, 1, 1) != 0) break;
    R first;
    std::memcpy(first.bytes, cell.b, 12);
    if (!holds(first, kEqual, v)) continue;
    *out = R{};
    // The row travels inside a BcdReal, low byte first: row 300 (0x12C) gives bytes 0x2C and 0x01,
    // which jump in trace_seq.cpp joins to 44 + 256 = 300.
    out->bytes[0] = 0xF0, out->bytes[1] = static_cast<uint8_t>(row), out->bytes[2] = static_cast<uint8_t>(row >> 8);
    return 0;
  }
  return ERR_OUT_OF_DOMAIN;
}

// 0 with the value to hand back, or the error code that refuses it.
int check(GraphScreen* s, int index, uint32_t command, const R& v, R* out) {
  // Needs an existing function table and a valid index. The typed value is copied to *out before
  // the tests, so only the return code tells whether *out may be used.
  GraphFuncTableEntry* e = graph_func_table(s) + index;
  *out = v;
  if (e->type == kSequenceType) return sequence_row(s, v, out);
  if (command == GTRACE_LOWER_INPUT || command == GTRACE_UPPER_INPUT) {
    // A typed limit must be drawable: x inside the window, the function defined there, and its y
    // convertible to a row. The row itself is discarded; only the undefined flag counts.
    if (gscr_point_in_window(s, &v, index)) return ERR_OUT_OF_DOMAIN;
    CalcValue y = {};
    if (graph_eval_func_at(&v, &y, s, e, 1) != 0 || val_is_error(y.b)) return ERR_OUT_OF_DOMAIN;
    R yr;
    std::memcpy(yr.bytes, y.b, 12);
    int32_t row = 0;
    return graph_y_to_row_wide(&yr, &s->plot_window, &row) & PLOT_Y_UNDEFINED ? ERR_OUT_OF_DOMAIN : 0;
  }
  // No range applies to an X-CAL value; finding a point that has it is left to the mover's jump.
  if (command == KEY_GSOLVE_X_CAL) return 0;
  if (e->type & 0x300) return gscr_point_in_window(s, &v, index) ? ERR_OUT_OF_DOMAIN : 0;
  return graph_t_in_domain(&v, s, index) ? ERR_OUT_OF_DOMAIN : 0;
}

}  // namespace

int gscr_trace_input_check(GraphScreen* s, int index, uint32_t command, const BcdReal* v, BcdReal* out) {
  return check(s, index, command, *v, out);
}

namespace {
// Indexes the function table directly, so the caller has to test the table first.
bool conic_without_input(const GraphScreen* s, int index) {
  if (!kern_is_current_app("@CONICS")) return false;
  const int32_t n = graph_func_table(s)[index].number;
  return n == 5 || n == 6 || n == 7 || n == 23;
}
}  // namespace

// Returns 0 with *value set, GLOOP_NOTHING when no popup was opened, or INPUT_EXIT when it was
// left; *value is written only with 0.
int gscr_trace_value_input(GraphScreen* s, int index, uint32_t typed_key, uint32_t command, BcdReal* value) {
  if (command == GTRACE_STAT_PICK || !graph_func_table(s) || conic_without_input(s, index)) return GLOOP_NOTHING;
  if (typed_key && !sgraph_key_starts_input(typed_key)) return GLOOP_NOTHING;
  Prompt prompt;
  if (!prompt_for(command, graph_func_table(s)[index].type, &prompt)) return GLOOP_NOTHING;
  unsigned key = typed_key ? typed_key : static_cast<unsigned>(KEY_AC);
  int start = typed_key ? 1 : 0;
  static char line[256];
  // The buffer is static, so text from an earlier popup is wiped here, outside the loop, where a
  // refused entry stays editable.
  std::memset(line, 0, sizeof line);
  uint8_t entered[24] = {};
  popup_open(kSize);
  for (;;) {
    msg_print_popup(kSize, 1, 1, prompt.first);
    if (prompt.second) msg_print_popup(kSize, 1, 2, prompt.second);
    const int r =
        input_edit_expression(prompt.field, &key, line, start, kFieldColumn, kFieldY, entered, kRealField, nullptr, 0);
    if (r == INPUT_BAD_START || r == INPUT_EXIT || r == INPUT_QUIT) {
      popup_close();
      return INPUT_EXIT;
    }
    if (r != INPUT_ACCEPTED) continue;
    R v, out;
    std::memcpy(v.bytes, entered, 12);
    const int code = gscr_trace_input_check(s, index, command, &v, &out);
    if (code == 0) {
      popup_close();
      *value = out;
      return 0;
    }
    gscr_report_error(code);
    // Replaces the opening key and start flag, so the next round edits the kept line instead of
    // beginning a new one.
    key = KEY_RIGHT;
    start = 0;
  }
}

int trace_value_input(TraceLoop* l, uint32_t typed_key) {
  const GraphFuncTableEntry* e = trace_entry(l);
  // A trace over table rows takes a value only for entries with type bit 0x10 and a cell_tail;
  // otherwise the cursor stays put.
  if (l->m->kind_bit == 0x800 && !((e->type & 0x10) && e->cell_tail)) return kTraceGoOn;
  BcdReal value;
  if (gscr_trace_value_input(l->s, l->index, typed_key, l->command, &value) != 0) return kTraceGoOn;
  return l->m->jump(l, value);
}
