// The texts the move sweep moves, the clipboard's text as stored and the
// keys its screens read.
#include "tests/sweep/move_tally.h"

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "host/core/key_queue.h"
#include "registry/key_codes.h"

using namespace std::string_literals;

const std::vector<MoveText>& move_texts() {
  // The s suffix keeps zero bytes: the first text has six bytes, but read as a plain C string it
  // would end after three, at the 00. The table is built on the first call and lives on, so the
  // returned reference stays valid.
  static const std::vector<MoveText> texts = {
      {"Xmin (second byte 0)", "1+\x7F\x00+2"s, "1+\x7F\x00+2"s, true},
      {"second byte a lead byte",
       "A\xE5\xE5"
       "B"s,
       "A\xE5\xE5"
       "B"s,
       true},
      {"second byte a blank", "\xE6\x20X"s, "\xE6\x20X"s, true},
      {"tokens back to back", "\x7F\x00\xF7\x00\xE5\xD1\xE6\x20"s, "\x7F\x00\xF7\x00\xE5\xD1\xE6\x20"s, true},
      {"lone lead byte at the end", "AB\xE5"s, "AB"s, false},
      {"lone Xmin lead byte at the end", "AB\x7F"s, "AB"s, false},
      {"lone If lead byte at the end", "AB\xF7"s, "AB"s, false},
  };
  return texts;
}

// An empty `got` passes; one longer than `want` fails the comparison at once.
bool move_whole_prefix(const std::string& got, const std::string& want) {
  if (want.compare(0, got.size(), got) != 0) return false;
  // Steps by the characters of `want`, so a cut token overshoots: for `want` A E5 E5 B and `got` A
  // E5, `at` goes 0, 1, 3 and misses the size 2.
  size_t at = 0;
  while (at < got.size()) at += str_is_lead_byte(static_cast<uint8_t>(got[at])) && at + 1 < want.size() ? 2 : 1;
  return at == got.size();
}

std::string move_clip_text() {
  // The first call only asks for the length; a negative one means no text, while 0 gives an empty
  // string, not "-".
  const int32_t n = var_clip_raw_text(nullptr, 0);
  if (n < 0) return "-";
  std::string text(static_cast<size_t>(n), '\0');
  var_clip_raw_text(reinterpret_cast<uint8_t*>(text.data()), static_cast<uint32_t>(n));
  return text;
}

// Needs n of at least 2, since a smaller one turns into a huge size. For 255 it gives 253 letters
// and the token at offsets 253 and 254.
std::string move_long_text(int n) { return std::string(static_cast<size_t>(n - 2), 'A') + "\xE5\xD1"s; }

namespace {
std::vector<uint32_t> g_move_keys;
size_t g_move_next = 0;
// One key a wait, the script's, then EXIT for any box that follows.
void feed_move_keys() {
  // A code still queued is read first, so the script moves on by one key only when the queue is
  // empty.
  if (key_queue_count() != 0) return;
  const uint32_t code = g_move_next < g_move_keys.size() ? g_move_keys[g_move_next++] : KEY_EXIT;
  if (code < 0x100)
    key_push_code(static_cast<uint16_t>(code), 1);
  else
    key_push_direct(static_cast<uint16_t>(code));
}
}  // namespace

void move_queue_keys(const std::vector<uint32_t>& keys) {
  g_key_playback = 0;
  key_flush();
  g_move_keys = keys;
  g_move_next = 0;
  g_key_playback = 1;
  key_set_wait_hooks(feed_move_keys, nullptr);
}
