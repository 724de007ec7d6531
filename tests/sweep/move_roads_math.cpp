// The 2-D editor of the calculation lines: the whole text selected by CLIP
// and clip RIGHT over every character, COPY or CUT, then PASTE into an
// empty line. A text only the clipboard brings (too long for the line, a
// lone lead byte at the end) is pasted alone.
#include <cstring>

#include "firmware/expr/mathio/edit/math_text_length.h"
#include "firmware/expr/mathio/edit/mathio_edit.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "registry/key_codes.h"
#include "tests/sweep/move_tally.h"

namespace {
struct MathLine {
  MathEditBuffer buffer = {};
  uint16_t cursor = 0;
  explicit MathLine(const std::string& text) {
    std::memcpy(buffer.text, text.data(), text.size());
    std::memset(buffer.attributes, kMathPlainAttribute, sizeof buffer.attributes);
  }
  int key(uint16_t code) {
    uint16_t k = code;
    return mathio_edit_key(&buffer, &cursor, &k, nullptr, nullptr);
  }
  std::string text() const {
    return std::string(reinterpret_cast<const char*>(buffer.text),
                       static_cast<size_t>(mathio_text_length(buffer.text)));
  }
};

// Clip mode ended, as the editors end it after a COPY.
void end_clip() {
  g_math_edit.anchor = -1;
  setup_set_shift_state(SHIFT_NONE);
}

std::string pasted() {
  MathLine line("");
  line.key(KEY_PASTE);
  return line.text();
}
}  // namespace

void move_math_editor_roads(MoveTally& tally, const MoveText& t) {
  const std::string name = "math editor ";
  if (t.typed && t.bytes.size() < kMathBufferSize) {
    for (const uint32_t last : {KEY_COPY, KEY_CUT}) {
      const bool cut = last == KEY_CUT;
      const std::string road = name + (cut ? "CUT: " : "COPY: ") + t.what;
      var_clip_store("", 0, kClipLinear);
      MathLine line(t.bytes);
      line.key(KEY_CLIP);
      for (int k = str_char_count(t.bytes.c_str()); k > 0; --k) line.key(KEY_CLIP_RIGHT);
      line.key(static_cast<uint16_t>(last));
      end_clip();
      uint32_t length = 0;
      const bool math = var_clip_kind(&length) == kClipMath;
      tally.road(road, math && move_clip_text() == t.arrives && (cut || line.text() == t.bytes),
                 move_hex(t.bytes) + " -> " + move_hex(move_clip_text()) + ", left " + move_hex(line.text()));
    }
  } else {
    var_clip_store(t.bytes.data(), static_cast<uint32_t>(t.bytes.size()), kClipMath);
  }
  // What the line takes: all of it, or whole characters up to 255 bytes.
  const std::string arrived = pasted();
  const bool fits = t.arrives.size() < kMathBufferSize;
  tally.road(name + "PASTE: " + t.what,
             fits ? arrived == t.arrives : move_whole_prefix(arrived, t.arrives) && arrived.size() < kMathBufferSize,
             move_hex(t.bytes) + " -> " + move_hex(arrived));
}
