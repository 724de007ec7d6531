// Reading program text: the mode header, then tokens by longest match of
// the name index of the current state (one run of the sorted index, found by
// its first byte and narrowed byte by byte). Text that begins no name is dropped
// a byte at a time; CR or LF alone ends a line like CR LF.
#include <cstring>

#include "firmware/expr/format/progtext/progtext_names.h"
#include "firmware/expr/format/progtext/progtext_text.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/number/poll/num_poll.h"

int g_prog_text_state = 0;

namespace {

constexpr char kHeaderRun[] = "'ProgramMode:RUN";
constexpr char kHeaderBase[] = "'ProgramMode:BASE";

// The bytes read ahead of the tokenizer: never more than the longest name.
struct Lookahead {
  uint8_t bytes[32];
  uint32_t held = 0;
  uint32_t consumed = 0;  // by the last token, dropped at the next fill
};

struct Token {
  uint32_t length = 0;
  uint8_t bytes[2] = {};
};

// Drops the consumed bytes and refills up to `want`: 0, 3 read error, 6
// nothing left.
int prog_fill_lookahead(ProgByteSource* source, Lookahead* la, uint32_t want) {
  std::memmove(la->bytes, la->bytes + la->consumed, la->held - la->consumed);
  la->held -= la->consumed;
  la->consumed = 0;
  while (la->held < want) {
    uint8_t b = 0;
    int r = source->read_byte(&b);
    if (r < 0) return PROG_READ_ERROR;
    if (r == 0) break;
    la->bytes[la->held++] = b;
  }
  return la->held ? PROG_OK : PROG_END_OF_DATA;
}

// Consumes a line end (CR LF, CR or LF) at `at`; its length, or 0.
uint32_t prog_skip_line_end(const Lookahead& la, uint32_t at) {
  if (at < la.held && la.bytes[at] == '\r') return at + 1 < la.held && la.bytes[at + 1] == '\n' ? 2 : 1;
  return at < la.held && la.bytes[at] == '\n' ? 1 : 0;
}

// Where the names of each first byte begin in a sorted index: start[b] is
// the first place whose name's first byte is b or more (start[256]: the end).
struct FirstByteRuns {
  uint32_t start[257];
};

FirstByteRuns first_byte_runs(const uint16_t* index, const char* const* names) {
  FirstByteRuns runs{};
  uint32_t at = 0;
  for (uint32_t b = 0; b < 256; ++b) {
    while (at < kProgEntries && static_cast<uint8_t>(names[index[at]][0]) < b) ++at;
    runs.start[b] = at;
  }
  runs.start[256] = kProgEntries;
  return runs;
}

// The run [lo, hi) of names that share their first `at` bytes with the key,
// narrowed to those whose byte `at` is the key's: every name of the run is at
// least `at` bytes long and the run is sorted by that byte, a name ending
// there (byte 0) first.
void narrow_run(const uint16_t* index, const char* const* names, uint32_t at, uint8_t key, uint32_t* lo, uint32_t* hi) {
  auto byte = [&](uint32_t place) { return static_cast<uint8_t>(names[index[place]][at]); };
  uint32_t first = *lo, last = *hi;
  while (first < last) {  // the first place whose byte is not below the key's
    const uint32_t mid = (first + last) / 2;
    if (byte(mid) < key)
      first = mid + 1;
    else
      last = mid;
  }
  uint32_t end = first, top = *hi;
  while (end < top) {  // the first place whose byte is above the key's
    const uint32_t mid = (end + top) / 2;
    if (byte(mid) <= key)
      end = mid + 1;
    else
      top = mid;
  }
  *lo = first;
  *hi = end;
}

// The longest name that the key begins with: the names beginning with its
// first n bytes are one run of the sorted index, found for the first byte
// by a table and narrowed a byte at a time until it is empty. Its entry and
// length in *n_out, or -1. The key's first byte is not 0.
int search_longest(const uint16_t* index, const char* const* names, const FirstByteRuns& runs, const uint8_t* key,
                   uint32_t held, uint32_t* n_out) {
  uint32_t lo = runs.start[key[0]], hi = runs.start[key[0] + 1];
  int best = -1;
  for (uint32_t n = 1; n <= held && lo < hi; ++n) {
    // A key byte 0 begins no name (a name's end sorts before it).
    if (n > 1) {
      if (key[n - 1] == 0) break;
      narrow_run(index, names, n - 1, key[n - 1], &lo, &hi);
      if (lo >= hi) break;
    }
    // A name of exactly n bytes sorts first in its run.
    if (names[index[lo]][n] == 0) {
      best = index[lo];
      *n_out = n;
    }
  }
  return best;
}

int prog_read_header(ProgByteSource* source, Lookahead* la, int* mode) {
  *mode = PROG_MODE_NONE;
  int r = prog_fill_lookahead(source, la, sizeof kHeaderBase + 1);
  if (r == PROG_END_OF_DATA) return PROG_OK;
  if (r != PROG_OK) return r;
  struct {
    const char* text;
    int mode;
  } headers[] = {{kHeaderRun, PROG_MODE_RUN}, {kHeaderBase, PROG_MODE_BASE}};
  for (const auto& h : headers) {
    uint32_t n = static_cast<uint32_t>(std::strlen(h.text));  // ascii: the mode headers
    if (la->held < n || std::memcmp(la->bytes, h.text, n) != 0) continue;
    uint32_t end = prog_skip_line_end(*la, n);
    if (end) {
      *mode = h.mode;
      la->consumed = n + end;
    }
    // A header without a line end after it is program text.
    break;
  }
  return PROG_OK;
}

int prog_find_token_name(ProgByteSource* source, Lookahead* la, Token* token) {
  bool wrapped = g_prog_text_state != 0;
  const uint16_t* index = wrapped ? kProgIndexWrapped : kProgIndexPlain;
  const char* const* names = wrapped ? kProgNamesWrapped : kProgNamesPlain;
  static const FirstByteRuns plain_runs = first_byte_runs(kProgIndexPlain, kProgNamesPlain);
  static const FirstByteRuns wrapped_runs = first_byte_runs(kProgIndexWrapped, kProgNamesWrapped);
  token->length = 0;
  int r = prog_fill_lookahead(source, la, wrapped ? kProgLongestWrapped : kProgLongestPlain);
  if (r != PROG_OK) return r;
  uint32_t n = 0;
  const int entry = la->bytes[0] != 0
                        ? search_longest(index, names, wrapped ? wrapped_runs : plain_runs, la->bytes, la->held, &n)
                        : -1;
  if (entry >= 0) {
    la->consumed = n;
    const int page = entry / 256;
    const uint8_t code = static_cast<uint8_t>(entry % 256);
    if (page == 0) {
      token->length = 1;
      token->bytes[0] = code;
      prog_track_state(code);
    } else {
      token->length = 2;
      token->bytes[0] = prog_page_lead(page);
      token->bytes[1] = code;
    }
    return PROG_OK;
  }
  la->consumed = 1;
  if (la->bytes[0] == '\r' || la->bytes[0] == '\n') {
    token->length = 1;
    token->bytes[0] = 0x0D;
    prog_track_state(0x0D);
  }
  return PROG_OK;
}

}  // namespace

void prog_track_state(uint8_t token) {
  if (token == 0x0D)
    g_prog_text_state = 0;
  else if (token == 0x22)
    g_prog_text_state = g_prog_text_state == 0 ? 2 : g_prog_text_state == 2 ? 0 : g_prog_text_state;
  else if (token == 0x27 && g_prog_text_state == 0)
    g_prog_text_state = 1;
}

int prog_read_text(ProgByteSource* source, uint8_t* out, uint32_t capacity, uint32_t* length, int* mode,
                   ProgressMeter* progress) {
  Lookahead la;
  *length = 0;
  int r = prog_read_header(source, &la, mode);
  if (r != PROG_OK) return r;
  progress_advance(progress, la.consumed);
  g_prog_text_state = 0;
  break_arm();
  for (;;) {
    Token token;
    r = prog_find_token_name(source, &la, &token);
    if (r == PROG_OK) {
      if (capacity && token.length) {
        if (token.length > capacity - *length) return PROG_BUFFER_FULL;
        std::memcpy(out + *length, token.bytes, token.length);
      }
      *length += token.length;
      progress_advance(progress, la.consumed);
    }
    if (num_poll_break()) return PROG_BREAK;
    if (r != PROG_OK) return r == PROG_END_OF_DATA ? PROG_OK : r;
  }
}

int prog_read_text_file(BufferedFile* file, uint8_t* out, uint32_t capacity, uint32_t* length, int* mode,
                        ProgressMeter* progress) {
  BfileSource source(file);
  return prog_read_text(&source, out, capacity, length, mode, progress);
}
