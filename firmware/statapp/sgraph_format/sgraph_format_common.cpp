// What the FORMAT editors share: the boxes of a failed store, the
// condition records written back and the spreadsheet's save.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/sheet/conditems/cond_items.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/statapp/sgraph_format/sgraph_format.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/format/sgraph_colour_fields.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "registry/error_codes.h"

namespace {
// Keeps one static copy of the sheet's condition records for the FORMAT editors, filled by the
// readable check, lent out by pointer and read afresh before each write to the sheet. Graphs fed
// from cells are stored in the sheet's records, the others through the graph condition storage.
constexpr int kNoRoom = 48;
constexpr int kColourFirst = 16, kColourLast = 30;

struct SheetRecords {
  uint8_t records[kSheetGraphCondRecord * kSheetGraphSlots];
  uint8_t extended[kSheetGraphCondExRecord * kSheetGraphSlots];
};
// Large; the editor never nests.
SheetRecords& sheet() {
  static SheetRecords r;
  return r;
}
bool cells(const uint8_t* ex) { return ex[kCondExSource] == 1; }
}  // namespace

int sgraph_format_failed(int code) {
  // A break shows its box but answers 0, so callers see no error; code 48 is shown as a memory
  // error yet returned as 48.
  if (code == ERR_BREAK) {
    err_report(ERR_BREAK);
    return 0;
  }
  err_report(static_cast<uint32_t>(code == kNoRoom ? ERR_MEMORY : code));
  return code;
}

bool sgraph_format_sheet_readable() {
  if (sheet_read_graph_cond(sheet().records, sheet().extended) == 0) return true;
  err_report(ERR_MEMORY);
  return false;
}

const uint8_t* sgraph_format_sheet_records() { return sheet().records; }

bool sgraph_format_write_conds(const uint8_t* conds, const uint8_t* extended, int slot) {
  const uint8_t* ex = extended + kCondExSize * slot;
  bool failed = false;
  if (cells(ex)) {
    SheetRecords& s = sheet();
    // This refills the same buffer that sgraph_format_sheet_records points into.
    failed = sheet_read_graph_cond(s.records, s.extended) != 0;
    if (!failed) {
      uint8_t* record = s.extended + kSheetGraphCondExRecord * slot;
      // Copies bytes 16 to 30, 15 in all, so the rest of the record stays as just read from the
      // sheet.
      std::memcpy(record + kSheetColourShift + kColourFirst, ex + kColourFirst, kColourLast - kColourFirst + 1);
      failed = sheet_write_graph_cond_both(s.records, s.extended) != 0;
    }
  } else {
    // The second write, with the extended records, runs only when the first succeeds.
    failed = var_gcnd_write(conds, nullptr) != 0 || var_gcnd_write(conds, extended) != 0;
  }
  if (failed) err_report(ERR_MEMORY);
  return !failed;
}

int sgraph_format_save_sheet(const uint8_t* ex) {
  if (!cells(ex)) return 0;
  const int e = sheet_save_work();
  if (e) err_report(static_cast<uint32_t>(e));
  return e;
}
