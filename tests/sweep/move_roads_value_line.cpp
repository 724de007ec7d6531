// The value line of the list and matrix editors: the whole text selected by
// clip RIGHT from its start, COPY or CUT, then PASTE into an empty line.
#include <cstring>

#include "firmware/expr/clipboard/clip_load.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheetapp/valueline/edit_line.h"
#include "registry/key_codes.h"
#include "tests/sweep/move_tally.h"

namespace {
// Where the list editor keeps its line.
constexpr int kLineY = 168, kFirstColumn = 1, kLastColumn = 21;

void start(TableEditLine* line, int capacity, const std::string& text) {
  table_line_start(line, capacity, kLineY, kFirstColumn, kLastColumn);
  std::memcpy(line->buf, text.data(), text.size());
  line->buf[text.size()] = 0;
  line->cursor = 0;
}
}  // namespace

void move_value_line_roads(MoveTally& tally, const MoveText& t, int capacity) {
  const std::string name = "list and matrix value line of " + std::to_string(capacity) + " bytes ";
  TableEditLine line;
  if (t.typed && t.bytes.size() <= static_cast<size_t>(capacity)) {
    for (const uint32_t key : {KEY_COPY, KEY_CUT}) {
      const bool cut = key == KEY_CUT;
      start(&line, capacity, t.bytes);
      var_clip_store("", 0, kClipLinear);
      // The first clip RIGHT selects one character; one more for each other.
      std::vector<uint32_t> keys(static_cast<size_t>(str_char_count(t.bytes.c_str()) - 1), KEY_CLIP_RIGHT);
      keys.push_back(key);
      move_queue_keys(keys);
      table_line_edit_key(&line, KEY_CLIP_RIGHT);
      tally.road(
          name + (cut ? "CUT: " : "COPY: ") + t.what,
          move_clip_text() == t.arrives && (cut ? line.buf[0] == 0 : std::string(line.buf, t.bytes.size()) == t.bytes),
          move_hex(t.bytes) + " -> " + move_hex(move_clip_text()));
    }
  } else {
    var_clip_store(t.bytes.data(), static_cast<uint32_t>(t.bytes.size()), kClipLinear);
  }
  start(&line, capacity, "");
  table_line_edit_key(&line, KEY_PASTE);
  const std::string arrived(line.buf, static_cast<size_t>(line.cursor));
  const bool fits = t.arrives.size() <= static_cast<size_t>(capacity);
  tally.road(name + "PASTE: " + t.what,
             fits ? arrived == t.arrives
                  : move_whole_prefix(arrived, t.arrives) && arrived.size() <= static_cast<size_t>(capacity),
             move_hex(t.bytes) + " -> " + move_hex(arrived));
}
