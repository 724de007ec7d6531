// The colours of shared spreadsheet rows kept alike over linked graphs.
#include "firmware/statgraph/shared/sgraph_sheet_link.h"

#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/plot/sgraph_points.h"
#include "firmware/statgraph/shared/sgraph_shared.h"

namespace {
constexpr uint8_t kCurrentFile = 0;
constexpr int kSheetRecordSize = 32;

// Low byte first, then sign-extended: bytes FF FF give -1, which is why callers can test for rows
// below 1.
int word(const uint8_t* p, int offset) { return static_cast<int16_t>(p[offset] | p[offset + 1] << 8); }

bool one_variable(uint16_t type) {
  return type == kSgHist || type == kSgBroken || type == kSgMedBox || type == kSgMedBoxOutliers || type == kSgNDist ||
         type == kSgNpPlot;
}

// The ranges of a mode: X for modes 1 and 2, Y for 1 and 3, Frequency for
// one-variable types with mode 1. Lists by the record's words.
struct Pair {
  SgraphSheetRangeKind kind;
  int cond_word;
};
// Fills out with at most three pairs, the size of the caller's array, and returns how many; an
// unlisted mode gives 0, so nothing is copied.
int pairs_of(uint8_t mode, uint16_t type, Pair* out) {
  int n = 0;
  if (mode == kLinkBoth || mode == kLinkOnlyX) out[n++] = {kSheetRangeX, kCondXList};
  if (mode == kLinkBoth || mode == kLinkOnlyY) out[n++] = {kSheetRangeY, kCondYList};
  if (mode == kLinkBoth && one_variable(type)) out[n++] = {kSheetRangeFreq, kCondFreq};
  return n;
}
}  // namespace

SgraphSheetRange sgraph_sheet_range(const uint8_t* sheet_record, SgraphSheetRangeKind kind) {
  // The kind is itself the byte offset of the range. For X (4) the column is read at 4, the first
  // row at 6 and the last row at 10; the second column word at 8 is skipped.
  return {word(sheet_record, kind), word(sheet_record, kind + 2), word(sheet_record, kind + 6)};
}

// Each target slot is finished, copies first and then its point lists, before the next begins. An
// error returns at once, so slots already handled keep their new colours.
int sgraph_sync_sheet_link_colours(int slot, const uint8_t* sheet_records, const uint8_t* conds,
                                   const uint8_t* extended) {
  const uint8_t* source = sgraph_cond_of(conds, slot);
  const uint8_t* source_sheet = sheet_records + kSheetRecordSize * slot;
  for (int s = 1; s <= 3; ++s) {
    if (s == slot) continue;
    const uint8_t* cond = sgraph_cond_of(conds, s);
    const uint8_t* ex = sgraph_condex_of(extended, s);
    const uint16_t type = sgraph_rec_word(cond, kCondType);
    // The draw word must be exactly 1, and the link switch tested is that of the target slot, not
    // of the source.
    if (sgraph_rec_word(cond, kCondDraw) != 1 || !sgraph_link_on(ex)) continue;
    Pair pairs[3];
    const int n = pairs_of(sgraph_link_mode(ex), type, pairs);
    const uint8_t* sheet = sheet_records + kSheetRecordSize * s;
    bool copied = false;
    for (int k = 0; k < n; ++k) {
      const SgraphSheetRange to = sgraph_sheet_range(sheet, pairs[k].kind);
      const uint8_t to_list = static_cast<uint8_t>(sgraph_rec_word(cond, pairs[k].cond_word));
      // Column 0 marks an unset range; without this test two unset ranges would match each other
      // below.
      if (to.column == 0 || to_list == 0) continue;
      // The source range in the same column, whichever of slot s's it is.
      for (SgraphSheetRangeKind from_kind : {kSheetRangeX, kSheetRangeY, kSheetRangeFreq}) {
        const SgraphSheetRange from = sgraph_sheet_range(source_sheet, from_kind);
        // The list number must come from the condition word that belongs to the same range kind,
        // since the sheet record holds only cells.
        const int from_word = from_kind == kSheetRangeX   ? kCondXList
                              : from_kind == kSheetRangeY ? kCondYList
                                                          : kCondFreq;
        const uint8_t from_list = static_cast<uint8_t>(sgraph_rec_word(source, from_word));
        // First rows below 1 are refused before the casts, where a negative row would turn into a
        // huge unsigned one. If several source ranges lie in the target's column, all are copied
        // in the order X, Y, Frequency, and the last one wins on shared rows.
        if (from.column != to.column || from_list == 0 || from.first < 1 || to.first < 1) continue;
        if (const int e = sgraph_copy_overlap_colours(
                static_cast<uint32_t>(from.first), static_cast<uint32_t>(from.last), static_cast<uint32_t>(to.first),
                static_cast<uint32_t>(to.last), kCurrentFile, from_list, to_list, 0))
          return e;
        // Set once a copy succeeds, even when the ranges had no row in common.
        copied = true;
      }
    }
    // Done after all pairs, so the work lists are deleted and built once per slot and from the
    // final colours.
    if (copied && (type == kSgScatter || type == kSgXyLine)) {
      sgraph_delete_slot_lists(s);
      if (const int e = sgraph_prepare_points(s, cond, extended)) return e;
    }
  }
  return 0;
}
