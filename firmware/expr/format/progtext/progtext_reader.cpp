// Reading program text: the mode header, then tokens by longest match of
// the name index of the current state (one run of the sorted index narrowed
// byte by byte). Text that begins no name is dropped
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

// A name against the first n key bytes, as unsigned bytes: 0 when the name
// begins with them, else the sign of the name's place before (-1: also a
// proper prefix of them) or after them in the sorted index.
int prog_cmp_prefix(const char* name, const uint8_t* key, uint32_t n) {
  const uint8_t* s = reinterpret_cast<const uint8_t*>(name);
  for (uint32_t i = 0; i < n; ++i) {
    if (s[i] == 0) return -1;
    if (s[i] != key[i]) return s[i] < key[i] ? -1 : 1;
  }
  return 0;
}

// The first place in [lo, hi) of the index whose name compares above
// `limit` (-1: the first that does not sort before the prefix; 0: the first
// after every name that begins with it).
uint32_t prog_bound(const uint16_t* index, const char* const* names, uint32_t lo, uint32_t hi, const uint8_t* key,
                    uint32_t n, int limit) {
  while (lo < hi) {
    const uint32_t mid = (lo + hi) / 2;
    if (prog_cmp_prefix(names[index[mid]], key, n) > limit)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

// The longest name that the key begins with: the names beginning with its
// first n bytes are one run of the sorted index, narrowed byte by byte until
// it is empty. Its entry and length in *n_out, or -1.
int search_longest(const uint16_t* index, const char* const* names, const uint8_t* key, uint32_t held,
                   uint32_t* n_out) {
  uint32_t lo = 0, hi = kProgEntries;
  int best = -1;
  for (uint32_t n = 1; n <= held; ++n) {
    lo = prog_bound(index, names, lo, hi, key, n, -1);
    hi = prog_bound(index, names, lo, hi, key, n, 0);
    if (lo >= hi) break;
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
    uint32_t n = static_cast<uint32_t>(std::strlen(h.text));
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
  token->length = 0;
  int r = prog_fill_lookahead(source, la, wrapped ? kProgLongestWrapped : kProgLongestPlain);
  if (r != PROG_OK) return r;
  uint32_t n = 0;
  const int entry = la->bytes[0] != 0 ? search_longest(index, names, la->bytes, la->held, &n) : -1;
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
