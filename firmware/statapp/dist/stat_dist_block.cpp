// A turn's form rows and the family block filled from the records.
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/statapp/dist/stat_dist_body.h"

namespace {
constexpr uint32_t kSaveResCentral = 74, kSaveRes = 61;
constexpr uint16_t kInverseNormal = 69;

void put_word(uint8_t* at, int32_t v) {
  DistWord w;
  w.set(v);
  std::memcpy(at, w.b, sizeof w.b);
}
}  // namespace

int stat_dist_form_rows(const DistBodyRow& row, const StatParams* p, uint32_t out[kDistRowsMax]) {
  const bool list = stat_get(p, STAT_DATA) != 0;
  const uint32_t* rows = list ? row.list_rows : row.var_rows;
  int count = 0;
  while (count < kDistRowsMax && rows[count] != 0) {
    out[count] = rows[count];
    // Inverse Normal's Central tail on List data saves two lists.
    if (list && row.code == kInverseNormal && out[count] == kSaveRes && stat_get(p, STAT_TAIL) == kDistTailCentral)
      out[count] = kSaveResCentral;
    ++count;
  }
  return count;
}

void stat_dist_fill_block(const DistBodyRow& row, const StatParams* p, const StatParamsX* x, uint8_t* block) {
  put_word(block, static_cast<int8_t>(g_setup_record[SETUP_ANGLE]));
  for (const DistField& f : row.fields) {
    if (f.at == 0) break;  // offset 0 is setup19, never a listed field
    uint8_t* at = block + f.at;
    if (f.from == kFromList1)
      put_word(at, stat_get(p, STAT_LIST1));
    else if (f.from == kFromList2)
      put_word(at, stat_get(p, STAT_LIST2));
    else if (f.from == kFromTail)
      put_word(at, stat_get(p, STAT_TAIL));
    else if (f.from >= kFromX)
      std::memcpy(at, x->bytes + (f.from - kFromX), sizeof(BcdReal));
    else
      std::memcpy(at, stat_slot(p, f.from), sizeof(BcdReal));
  }
  if (row.show == SHOW_THREE) std::memcpy(block + row.lists_at, row.lists, sizeof row.lists);
  if (row.show == SHOW_INV_NORM) {
    // The Area list first; then the lower bound of Central and the one
    // bound of Right into "0LIST0", Left's into "APST2".
    const bool left = stat_get(p, STAT_TAIL) == kDistTailLeft;
    const ResultList lists[3] = {
        {251, 1}, left ? ResultList{251, 2} : ResultList{0, 0}, left ? ResultList{0, 0} : ResultList{251, 2}};
    std::memcpy(block + row.lists_at, lists, sizeof lists);
  }
}

int stat_dist_graph_valid(int e, bool redraw, int valid) {
  switch (e) {
    case -1:
      return kDistGraphQuit;
    case -11:
      return 1;
    case -14:
      return 0;
    case -2:
    case 0:
    case -6:
      return redraw ? 1 : 0;
    default:
      return valid;
  }
}
