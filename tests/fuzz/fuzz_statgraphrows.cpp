// "G_CND" and "G_CNDEX" as a memory file may bring them: any bytes in the
// graph blocks and extension records. The first 70 bytes are the blocks,
// the next 420 the extension records (zeros where the input is short).
// Every row's label, value text and menu of every graph, and every code of
// the SET screen applied to it, must stay inside the records and end.
#include <algorithm>
#include <cstring>

#include "firmware/screen/messages/msg_language.h"
#include "firmware/statapp/graphset/colour_fields.h"
#include "firmware/statapp/graphset/graph_types.h"
#include "firmware/statapp/graphset/set_codes.h"
#include "firmware/statapp/graphset/set_rows.h"
#include "firmware/storage/graphcond/graphcond.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint8_t records[kGcndRecordsSize] = {}, extended[kGcndexRecordsSize] = {};
  const size_t first = std::min<size_t>(size, kGcndRecordsSize);
  if (size > 0) {  // an empty input may come as a null pointer
    std::memcpy(records, data, first);
    std::memcpy(extended, data + first, std::min<size_t>(size - first, kGcndexRecordsSize));
  }
  msg_set_language(0);
  for (int graph = 1; graph <= 3; ++graph) {
    uint8_t* block = records + 14 * graph;
    uint8_t* ext = extended + 84 * graph;
    for (uint32_t code = 0; code <= 102; ++code) {
      const uint16_t type = stat_word(block, kBlockType);
      const int count = stat_graph_row_count(type);
      for (int row = 1; row <= count + 1; ++row) {
        stat_set_row_menu(type, row, ext);
        if (const StatSetRow* r = stat_set_row(type, row)) {
          MsgText text;
          stat_set_row_label(*r, &text);
          stat_set_row_value(*r, block, ext, &text);
        }
      }
      stat_set_apply_code(code, block, ext);
      if (const StatColourField* f = stat_colour_field(code)) {
        stat_colour_store(ext, *f, static_cast<uint8_t>((size ? data[code % size] : 0) ^ code));
        stat_area_store(ext, *f, stat_colour_start(ext, *f), static_cast<uint8_t>(code & 1));
      }
    }
  }
  return 0;
}
