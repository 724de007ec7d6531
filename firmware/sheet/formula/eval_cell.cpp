// The deep-chain retry around one cell's value. When a formula level finds
// too little stack, the chain unwinds with error 4 and the cell where it
// ran short is evaluated first from this shallow stack; the cell waiting
// for it goes on a list of pending cells (a loop, not recursion), and is
// evaluated again once the deeper cells hold their values. A deep cell that
// is already pending closes a cycle: every cell of the cycle then stores
// error 34, as a short cycle does.
#include "firmware/sheet/formula/formula_internal.h"
#include "firmware/sheet/formula/sheet_formula.h"
#include "firmware/sheet/item/sheet_store.h"
#include "host/core/heap.h"
#include "registry/error_codes.h"

namespace {
bool same(SheetCellRef a, SheetCellRef b) { return a.column == b.column && a.row == b.row; }

struct Pending {
  SheetCellRef* cells = nullptr;
  uint32_t count = 0;
  ~Pending() { host_heap_free(cells); }
  bool holds(SheetCellRef cell) const {
    for (uint32_t k = 0; k < count; ++k)
      if (same(cells[k], cell)) return true;
    return false;
  }
  bool push(SheetCellRef cell) {
    if (!cells) cells = static_cast<SheetCellRef*>(host_heap_alloc(kSheetMaxPending * sizeof(SheetCellRef)));
    if (!cells || count >= kSheetMaxPending) return false;
    cells[count++] = cell;
    return true;
  }
};

// The deep cell closes a cycle: it counts as being evaluated, so the chain
// that reached it meets error 34 there and stores it all the way back.
void mark_circular(SheetCellRef cell) {
  sheet_set_cell_attr(sheet_formula_sheet(), cell.column, cell.row, kSheetAttrEvaluating);
}

// Requests made while an evaluation runs are one level each: a shortage of
// stack deep inside goes back to the outermost request, which retries.
int g_running = 0;

struct Running {
  Running() { ++g_running; }
  ~Running() { --g_running; }
};
}  // namespace

void sheet_formula_reset() {
  g_running = 0;
  g_sheet_deep = {};
}

int sheet_eval_cell(SheetCellRef cell, CalcValue* out) {
  // Inside an evaluation the level checks the stack when it evaluates a
  // formula: a cell already evaluated is read however deep the chain is.
  if (g_running) return sheet_cell_value_level(out, cell);
  if (g_sheet_stack_free() < kSheetStackGuard) {
    sheet_formula_error(out, ERR_MEMORY);
    return 0;
  }
  const Running running;
  Pending pending;
  bool in_cycle = false;
  SheetCellRef cycle = {};
  SheetCellRef current = cell;
  for (;;) {
    g_sheet_deep.too_deep = false;
    const int r = sheet_cell_value_level(out, current);
    if (!g_sheet_deep.too_deep) {
      if (pending.count == 0) return r;
      current = pending.cells[--pending.count];
      // The cycle's own cell is evaluated again too, over cells now holding 34.
      if (in_cycle && same(current, cycle)) {
        sheet_set_cell_attr(sheet_formula_sheet(), current.column, current.row, 0);
        in_cycle = false;
      }
      continue;
    }
    // Cells left half-way are evaluated again; evaluated ones stay.
    g_sheet_deep.too_deep = false;
    sheet_clear_attr_bits(sheet_formula_sheet(), kSheetAttrMask & ~kSheetAttrEvaluating);
    const SheetCellRef deep = g_sheet_deep.deep_cell;
    if (same(deep, current) || pending.holds(deep)) {
      mark_circular(deep);
      in_cycle = true;
      cycle = deep;
      continue;
    }
    if (!pending.push(current)) {
      sheet_formula_error(out, ERR_MEMORY);
      return 0;
    }
    current = deep;
  }
}
