// Assignments into the settings of the graphing and statistics screens:
// V-Window entries and pixel sizes, zoom factors, the Dyna and table
// ranges, sequence and recursion variables, the histogram start and width.
#include <cstring>

#include "firmware/expr/assign/assign_services.h"
#include "firmware/expr/assign/assign_targets.h"
#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/appfolders/appfolders.h"
#include "firmware/storage/graphcond/graph_services.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "registry/error_codes.h"

namespace {
constexpr uint16_t kOpAdd = 0, kOpMul = 2, kOpDiv = 3;
constexpr uint16_t kFuncTidy = 44, kFuncAbs = 27, kFuncIntPart = 30;
constexpr int kFullWidth = 378, kHalfWidth = 186;  // pixels of the full and the half-width graph

const BcdReal* real_of(const CalcValue* v) { return reinterpret_cast<const BcdReal*>(v->b); }
// The error takes the value's place, and the result is handed straight back as the store's own;
// assign_7f_target tests prepare_factor for 0, so a failure must come out as 0 here.
int fail(CalcValue* value, int code) { return expr_set_error(value, static_cast<uint8_t>(code)); }
// A successful store must leave the token behind the target in the record, so each success path
// ends here and the error paths do not.
int done(TokCursor* cursor, Token* token) {
  tok_next(cursor, token);
  return 1;
}

// Xdot (main window) and R-Xdot: the window's width in pixels times the size
// fixes Xmax from Xmin, and the other graph's dot size follows.
int store_dot_size(TokCursor* cursor, Token* token, CalcValue* value, bool main_window) {
  if (!cmd_check_scalar_target(value, 1)) return 0;
  // Stricter than the sign test for window entries: here one sign result alone passes, there one
  // alone is refused. The sign is read after the scalar check, which has turned exact forms into
  // decimals.
  if (g_assign_graph.vwin_value_out_of_range(value->b) || num_sign(real_of(value)) != kNum3FirstSmaller)
    return fail(value, ERR_OUT_OF_DOMAIN);
  uint8_t window[kViewWindowSize];
  // The window is needed for its first 12 bytes, Xmin, which stays fixed while Xmax moves.
  if (const int c = var_vwin_read_or_make(window, !main_window)) return fail(value, c);
  // Both graphs span the same width, so their dot sizes differ by the ratio of the pixels. Main
  // window, Xmin -17.18, Xdot 0.31: the width is 378 * 0.31 = 117.18, Xmax is 100, and the
  // half-width dot is 117.18 / 186 = 0.63.
  const int own = main_window ? kFullWidth : kHalfWidth, other = main_window ? kHalfWidth : kFullWidth;
  BcdReal own_px, other_px, width, xmax, other_size, t;
  num_from_int32(&own_px, own);
  num_from_int32(&other_px, other);
  num_binop(&own_px, real_of(value), kOpMul, &width);
  num_binop(reinterpret_cast<const BcdReal*>(window), &width, kOpAdd, &t);
  num_func_exact(kFuncTidy, &t, &xmax);
  num_binop(&width, &other_px, kOpDiv, &t);
  num_func_exact(kFuncTidy, &t, &other_size);
  // Both derived values are tested before the first write, so an Xdot that is fine itself but
  // gives an Xmax out of range changes nothing.
  if (num_is_error_value(&xmax) || num_is_error_value(&other_size) ||
      g_assign_graph.vwin_value_out_of_range(xmax.bytes) || g_assign_graph.vwin_value_out_of_range(other_size.bytes))
    return fail(value, ERR_RANGE);
  g_storage_graph.vwin_discard_previous();
  // Entries 3 and 10 of a window record are the two dot sizes; both are kept in the same record,
  // and only their roles swap with the window.
  const int own_entry = main_window ? 3 : 10, other_entry = main_window ? 10 : 3;
  int c = g_assign_graph.vwin_write_value(1, xmax.bytes, main_window);
  if (!c) c = g_assign_graph.vwin_write_value(other_entry, other_size.bytes, main_window);
  if (!c) c = g_assign_graph.vwin_write_value(own_entry, value->b, main_window);
  return c ? fail(value, c) : done(cursor, token);
}

// Xfct and Yfct need a stored V-Window: a missing one is made from the
// initial preset with the T range of the angle unit.
int prepare_factor(CalcValue* value) {
  // The buffer is thrown away: the read is made for its side effect, that a window exists
  // afterwards for the factor to be stored beside.
  uint8_t window[kViewWindowSize];
  return var_vwin_read_or_make(window, false) ? fail(value, ERR_MEMORY) : 1;
}

// The high half of second picks the window (0x00-0x0A one, 0x10-0x1A the other) and the low half
// the entry, so one routine serves both.
int store_window_entry(TokCursor* cursor, Token* token, CalcValue* value, uint8_t second) {
  if (!cmd_check_scalar_target(value, 1)) return 0;
  const uint8_t low = second & 0x0F;
  if ((low == 0x02 || low == 0x06) && num_sign(real_of(value)) == kNum3FirstGreater)
    return fail(value, ERR_OUT_OF_DOMAIN);
  // Turns the token's low half into the record's entry number, which skips the dot sizes at 3 and
  // 10. Token 0x18 has low half 8 and goes to entry 7, with the window flag false. The -1 places
  // are never used, because assign_7f_target lets neither 3 nor 7 through, nor anything above
  // 0x0A.
  static const int kEntry[11] = {0, 1, 2, -1, 4, 5, 6, -1, 7, 8, 9};
  const int c = g_assign_graph.vwin_store_checked(kEntry[low], value->b, second < 0x10);
  if (c) return fail(value, c);
  // Reached only after a successful store: what was kept from the old window is dropped, while a
  // refused value leaves it alone.
  g_assign_graph.clear_state_items();
  sgraph_delete_stat_lists();  // the statistics work lists ("STAT", "DCLIST")
  return done(cursor, token);
}

int store_dyna(TokCursor* cursor, Token* token, CalcValue* value, int which) {
  uint8_t record[44];
  // A failed read is answered by writing the default record and reading once more; only if that
  // fails too is it a memory error.
  if (var_dyna_read(record) != 0 && (var_dyna_write_default() != 0 || var_dyna_read(record) != 0))
    return fail(value, ERR_MEMORY);
  if (!cmd_check_scalar_target(value, 1)) return 0;
  // The record opens with three 12-byte values, and which (0-2) selects offset 0, 12 or 24. The
  // bytes from 36 on go back as they were read.
  std::memcpy(record + 12 * which, value->b, 12);
  return var_dyna_write(record) != 0 ? fail(value, ERR_MEMORY) : done(cursor, token);
}

int store_table_range(TokCursor* cursor, Token* token, CalcValue* value, int which) {
  uint8_t start[12], end[12], step[12];
  // The three values read are not used; the read only shows whether the range exists, so that the
  // default can be made before one entry is replaced.
  if (g_assign_graph.table_range_read(start, end, step) != 0 && var_table_range_default() != 0)
    return fail(value, ERR_MEMORY);
  if (!cmd_check_scalar_target(value, 1)) return 0;
  const int c = g_assign_graph.table_range_write_entry(which, value->b);
  return c ? fail(value, c) : done(cursor, token);
}

// The full token code goes to the service, which tells the variables apart by it. R Start and R
// End come through here as well, after their value has been made a whole number.
int store_seq_var(TokCursor* cursor, Token* token, CalcValue* value, uint16_t code) {
  if (!cmd_check_scalar_target(value, 1)) return 0;
  const int c = g_assign_graph.seq_var_write(code, value->b);
  if (c) {
    // A missing sequence item (77) is reported as such; any other failure is a memory error.
    val_release(value);
    return fail(value, c == ERR_NO_DATA ? ERR_NO_DATA : ERR_MEMORY);
  }
  return done(cursor, token);
}

// R Start and R End take the integer part of the absolute value.
int store_recursion_range(TokCursor* cursor, Token* token, CalcValue* value, uint16_t code) {
  if (!cmd_check_scalar_target(value, 1)) return 0;
  BcdReal a, n;
  // The sign goes first, then the fraction: -3.7 becomes 3.7 and is stored as 3.
  num_func_exact(kFuncAbs, real_of(value), &a);
  num_func(kFuncIntPart, &a, &n);
  // Only 12 bytes are copied back, so the whole value is cleared first; otherwise bytes of the old
  // value would remain behind the new number.
  std::memset(value->b, 0, sizeof value->b);
  std::memcpy(value->b, n.bytes, 12);
  return store_seq_var(cursor, token, value, code);
}

int store_histogram(TokCursor* cursor, Token* token, CalcValue* value, bool width) {
  if (!cmd_check_scalar_target(value, 1)) return 0;
  uint8_t start[12], pitch[12];
  if (var_gcnd_read_field(start, pitch) != 0 &&
      (var_statgraph_defaults() != 0 || var_gcnd_read_field(start, pitch) != 0))
    return fail(value, ERR_MEMORY);
  // The new value replaces one of the pair and the other keeps its stored setting, so that start
  // and width are judged together.
  std::memcpy(width ? pitch : start, value->b, 12);
  if (const int c = var_gcnd_validate(start, pitch, 0)) return fail(value, c);
  cmd_after_list_store(1);
  return done(cursor, token);
}
}  // namespace

int assign_f9_setting(TokCursor* cursor, Token* token, CalcValue* value) {
  const uint8_t s = token->second;
  if (s >= 0x15 && s <= 0x18) return store_seq_var(cursor, token, value, tok_code(token));
  // 0x21 is the main window's dot size, 0x22 the half-width graph's.
  if (s == 0x21 || s == 0x22) return store_dot_size(cursor, token, value, s == 0x21);
  return fail(value, ERR_SYNTAX);
}

int assign_7f_target(TokCursor* cursor, Token* token, CalcValue* value, AssignTarget* target) {
  const uint8_t s = token->second;
  const uint8_t low = s & 0x0F;
  // The last condition keeps 0x0B-0x0F out, which are the zoom factors and Dyna values below. 0x13
  // and 0x17 fail on their low half, match no later case and end as a syntax error.
  if ((s <= 0x1A) && (s & 0xF0) <= 0x10 && low != 0x03 && low != 0x07 && low <= 0x0A)
    return store_window_entry(cursor, token, value, s);
  if (s == 0x0B || s == 0x0C) {
    // The window is made ready before the value is checked, and either step has already put its
    // error in value.
    if (!prepare_factor(value) || !cmd_check_scalar_target(value, 1)) return 0;
    const int c = g_assign_graph.vwin_zoom_factor_write(s - 0x0B, value->b);
    return c ? fail(value, c) : done(cursor, token);
  }
  // The token's distance from the first of its group is the index: 0x0F gives 2, the third Dyna
  // value. The table range and the zoom factors are numbered in the same way.
  if (s >= 0x0D && s <= 0x0F) return store_dyna(cursor, token, value, s - 0x0D);
  if (s >= 0x91 && s <= 0x93) return store_table_range(cursor, token, value, s - 0x91);
  if (s == 0x95 || s == 0x96) return store_recursion_range(cursor, token, value, tok_code(token));
  if ((s >= 0xA4 && s <= 0xA6) || (s >= 0xAA && s <= 0xAE)) return store_seq_var(cursor, token, value, tok_code(token));
  if (s == 0x97 || s == 0x98) return store_histogram(cursor, token, value, s == 0x98);
  if ((s >= 0x6A && s <= 0x6F) || s == 0x51) {
    uint8_t number = 0;
    char new_name[kListNameBuffer];
    // The list reference is read here because assign_list expects the token behind it. new_name is
    // filled only for a name that no list has yet.
    if (!cmd_parse_list_ref(cursor, token, value, &number, new_name)) return 0;
    return assign_list(cursor, token, value, target, number, new_name);
  }
  if (s == 0x40 || s == 0x84) return assign_matrix(cursor, token, value, target);
  if (s == 0x46) return assign_dim(cursor, token, value, target);
  return fail(value, ERR_SYNTAX);
}
