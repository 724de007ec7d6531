/*
 * Deletes, measures and reads the numbered work lists of the graph slots and statistics commands.
 * A slot's list number is ten times the slot plus a kind digit, and the slot routines check that
 * it fits 8 bits before narrowing it. sgraph_delete_stat_lists chains the slot lists, the extras
 * and the colour items, while the application-start routine sweeps whole number ranges without
 * regard to slots. The deletions check no result, so a sweep runs to its end.
 */
#include "firmware/statgraph/worklists/stat_worklists.h"

#include "firmware/statgraph/data/sgraph_list_element.h"
#include "firmware/storage/lists/lists.h"

namespace {

// A slot's list STAT(10s+k); slots past 25 would leave the 0-255 range and
// name nothing.
void delete_stat(int slot, int k) {
  const int number = 10 * slot + k;
  // The range check must come before the cast: slot 25 with kind 6 gives 256, which would narrow
  // to 0 and delete a list of slot 0.
  if (number >= 0 && number <= 255) var_list_delete(kStatListFileStat, static_cast<uint8_t>(number));
}

uint32_t slot_dim(int slot, int k) {
  const int number = 10 * slot + k;
  if (number < 0 || number > 255) return 0;
  return var_list_dim(kStatListFileStat, static_cast<uint8_t>(number));
}

constexpr int kSlotKinds[] = {0, 1, 2, 5, 6};
constexpr int kSlotExtraKinds[] = {7, 8, 9};
constexpr int kApstLast = 4;
constexpr int kSheetFirst = 27, kSheetLast = 43, kSheetFileLast = 6;
constexpr int kStartLast = 99, kSheetStartLast = 9;

}  // namespace

void sgraph_delete_slot_lists(int slot) {
  for (int k : kSlotKinds) delete_stat(slot, k);
}

void sgraph_delete_slot_extra_lists() {
  for (int s = 0; s < kStatGraphSlotsDrawn; ++s)
    for (int k : kSlotExtraKinds) delete_stat(s, k);
}

void sgraph_delete_stat_lists() {
  for (int s = 0; s < kStatGraphSlotsDrawn; ++s) sgraph_delete_slot_lists(s);
  sgraph_delete_slot_extra_lists();
  var_dclist_delete_all();
}

void sgraph_delete_apst_lists() {
  for (int n = 0; n <= kApstLast; ++n) var_list_delete(kStatListFileApst, static_cast<uint8_t>(n));
}

void sgraph_delete_sheet_work_lists() {
  // Seventeen list numbers in seven files make 119 deletions, whether or not the lists exist.
  for (int n = kSheetFirst; n <= kSheetLast; ++n)
    for (int file = 0; file <= kSheetFileLast; ++file)
      var_list_delete(static_cast<uint8_t>(file), static_cast<uint8_t>(n));
}

void sgraph_delete_all_work_lists() {
  // The range goes past the four drawn slots and past kApstLast, so lists with higher numbers are
  // removed as well.
  for (int n = 0; n <= kStartLast; ++n) {
    var_list_delete(kStatListFileStat, static_cast<uint8_t>(n));
    var_list_delete(kStatListFileApst, static_cast<uint8_t>(n));
  }
  // "C" + "SSHEET0n" has nine characters: the list layer never looks for it.
  for (int n = 0; n <= kSheetStartLast; ++n) var_list_delete(kStatListFileSheetStart, static_cast<uint8_t>(n));
}

uint32_t sgraph_slot_dim0(int slot) { return slot_dim(slot, 0); }
uint32_t sgraph_slot_dim1(int slot) { return slot_dim(slot, 1); }
uint32_t sgraph_slot_dim2(int slot) { return slot_dim(slot, 2); }

int sgraph_read_slot_pair(int slot, uint8_t* first, uint8_t* second) {
  const int number = 10 * slot;
  if (number < 0 || number > 255) return 4;
  const auto n = static_cast<uint8_t>(number);
  // Both reads are made even when the first fails, so second may be filled although the call
  // returns an error code. The first read's code wins.
  int a = sgraph_list_element(kStatListFileStat, n, 1, first);
  int b = sgraph_list_element(kStatListFileStat, n, 2, second);
  return a ? a : b;
}

int sgraph_read_slot_list1_element(int slot, uint32_t index, uint8_t* out) {
  const int number = 10 * slot + 1;
  if (number < 0 || number > 255) return 4;
  return sgraph_list_element(kStatListFileStat, static_cast<uint8_t>(number), index, out);
}

int sgraph_is_fatal_error(uint32_t code) {
  // Callers stop on these codes; a code not listed here counts as not fatal.
  switch (code) {
    case 1:
    case 4:
    case 16:
    case 77:
    case 78:
    case 79:
      return 1;
    default:
      return 0;
  }
}
