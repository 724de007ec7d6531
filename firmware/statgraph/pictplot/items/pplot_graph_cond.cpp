// "@SG_CND" and "@SG_CDX" of "@PICTPLT": the graph records, the extended
// records and their defaults.
#include <cstring>

#include "firmware/statgraph/pictplot/items/pplot_item_io.h"
#include "firmware/statgraph/pictplot/items/pplot_items.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/vars/vars.h"

namespace {
constexpr uint16_t kRepairedType = 1;
constexpr uint32_t kTypeAt = 2;

// A range is four 16-bit words, with the list number before both the first and the last row: list
// 2, rows 1 to 5 is stored as 2, 1, 2, 5.
void put_range(uint8_t* p, uint32_t list, uint32_t first, uint32_t last) {
  pplot_put16(p, list);
  pplot_put16(p + 2, first);
  pplot_put16(p + 4, list);
  pplot_put16(p + 6, last);
}

// Makes a missing item with Start and Width from the stored view window.
int make_missing(const char* name, uint32_t size, int extended) {
  // An item already there is left as it is, so its Start and Width survive later writes of the
  // records.
  if (pplot_find_item(name, size, nullptr)) return 0;
  BcdReal start{}, width{};
  if (var_statgraph_vwin(start.bytes, width.bytes) != VAR_OK) return PPLOT_NOT_MADE;
  // Only lack of memory counts as not made; after any other result the caller goes on to its own
  // write.
  return pplot_store_start_width(&start, &width, extended) == PPLOT_NO_MEMORY ? PPLOT_NOT_MADE : 0;
}

// The colour-table field leaves as 0, whatever the caller's copy holds.
void clear_colour_tables(uint8_t* extended) {
  for (uint32_t k = 0; k < kPplotSlots; ++k)
    std::memset(extended + k * kPplotGraphRecordEx + kPplotColourTableAt, 0, 4);
}
}  // namespace

int pplot_read_graph_cond(uint8_t* records, uint8_t* extended) {
  int code = 0;
  const uint8_t* item = pplot_find_item(kPplotGraphCondItem, kPplotGraphCondItemSize, &code);
  if (!item) return code;
  std::memcpy(records, item + kPplotRecordsAt, kPplotRecordsSize);
  for (uint32_t k = 0; k < kPplotSlots; ++k) {
    uint8_t* type = records + k * kPplotGraphRecord + kTypeAt;
    // Unknown types are replaced in the caller's records, not in the stored item. The copy goes
    // back to storage only if the extended item is missing, through the defaults written below.
    if (!var_gcnd_type_known(pplot_get16(type))) pplot_put16(type, kRepairedType);
  }
  if (!extended) return 0;
  // The extended records are made on first use, with the records just read written beside them.
  if (!pplot_find_item(kPplotGraphCondExItem, kPplotGraphCondExItemSize, nullptr))
    if (int c = pplot_write_graph_cond_defaults(records)) return c;
  // Searched for again because the item may have been made only a moment ago.
  item = pplot_find_item(kPplotGraphCondExItem, kPplotGraphCondExItemSize, &code);
  if (!item) return code;
  // Stored colour-table bytes are handed on as read and never followed.
  std::memcpy(extended, item + kPplotRecordsAt, kPplotRecordsExSize);
  return 0;
}

int pplot_write_graph_cond(const uint8_t* records, const uint8_t* extended) {
  // Either pointer may be null, and that half is then left alone. If the extended half fails, the
  // records written before it stay.
  if (records) {
    // The item has to exist first, because the write below covers only the records from
    // kPplotRecordsAt on and not the Start and Width that make_missing supplies.
    if (int c = make_missing(kPplotGraphCondItem, kPplotGraphCondItemSize, 0)) return c;
    if (int c = pplot_write_item(kPplotGraphCondItem, records, kPplotRecordsAt, kPplotRecordsSize)) return c;
  }
  if (!extended) return 0;
  if (int c = make_missing(kPplotGraphCondExItem, kPplotGraphCondExItemSize, 1)) return c;
  uint8_t copy[kPplotRecordsExSize];
  // The caller's records are const and keep their colour-table field; only this copy is cleared
  // and stored.
  std::memcpy(copy, extended, sizeof copy);
  clear_colour_tables(copy);
  return pplot_write_item(kPplotGraphCondExItem, copy, kPplotRecordsAt, kPplotRecordsExSize);
}

int pplot_write_graph_cond_both(const uint8_t* records, const uint8_t* extended) {
  // The records go first, then the extended records, and the word at kPplotExWordAt last, so that
  // word is written only after both halves succeeded. Without extended records it is not written
  // at all.
  if (int c = pplot_write_graph_cond(records, nullptr)) return c;
  if (!extended) return 0;
  if (int c = pplot_write_graph_cond(nullptr, extended)) return c;
  uint8_t word[4];
  pplot_put32(word, kPplotExWord);
  return pplot_write_item(kPplotGraphCondExItem, word, kPplotExWordAt, 4);
}

void pplot_graph_cond_ex_defaults(uint8_t* extended) {
  static constexpr uint8_t kColours[14] = {0x00, 0x01, 0x00, 0x74, 0x41, 0x03, 0x11,
                                           0x00, 0x11, 0x00, 0x14, 0x00, 0x12, 0x00};
  // Everything not set below stays 0, including the colour-table field and the list numbers of the
  // ranges that get no default.
  std::memset(extended, 0, kPplotRecordsExSize);
  for (uint32_t k = 0; k < kPplotSlots; ++k) {
    // All slots get the same defaults; the offsets below count from the start of one slot's
    // extended record.
    uint8_t* r = extended + k * kPplotGraphRecordEx;
    put_range(r + 2, 2, 1, 5);   // Bar Data1
    put_range(r + 26, 1, 1, 5);  // Pie data
    put_range(r + 34, 2, 1, 5);  // Pie labels
    pplot_put16(r + 52, 1);
    std::memcpy(r + 54, kColours, sizeof kColours);
  }
}

// With null records only the extended defaults are written, since pplot_write_graph_cond skips a
// null half.
int pplot_write_graph_cond_defaults(const uint8_t* records) {
  uint8_t extended[kPplotRecordsExSize];
  pplot_graph_cond_ex_defaults(extended);
  return pplot_write_graph_cond_both(records, extended);
}
