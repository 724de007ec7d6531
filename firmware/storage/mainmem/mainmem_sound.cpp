// Whether the area holds a sound image. The full check walks every folder,
// item and block descriptor; every lookup asks, so the bytes that check
// reads (the folder entries and control words, every folder's item entries,
// the descriptor table) are kept from the last check that passed. While the
// area still holds those bytes, whoever changed it (an item put, an image
// loaded over it, a stray write), the verdict stands; any change to them
// checks the whole image again. A lookup thus costs a comparison of its
// tables, not a walk of them; and while nobody has written the area since
// the verdict (see mm_image_written), not even that.
#include <cstring>
#include <vector>

#include "firmware/storage/mainmem/mainmem.h"

namespace {
struct Span {
  uint32_t at, length;
};
// The bytes read by the last check that passed, span by span.
std::vector<Span> g_spans;
std::vector<uint8_t> g_bytes;
uint32_t g_generation = 0;
// Writes announced so far, and their number when the standing verdict was
// given (0: none stands).
uint64_t g_writes = 1;
uint64_t g_writes_at_verdict = 0;

bool unchanged_since_check() {
  if (g_spans.empty()) return false;
  const uint8_t* a = mm_area();
  const uint8_t* kept = g_bytes.data();
  for (const Span& s : g_spans) {
    if (std::memcmp(a + s.at, kept, s.length) != 0) return false;
    kept += s.length;
  }
  return true;
}

// A span that goes on where the last one ends lengthens it: one comparison
// fewer for every lookup.
void keep(uint32_t at, uint32_t length) {
  if (length == 0) return;
  if (!g_spans.empty() && g_spans.back().at + g_spans.back().length == at)
    g_spans.back().length += length;
  else
    g_spans.push_back({at, length});
  const uint8_t* a = mm_area();
  g_bytes.insert(g_bytes.end(), a + at, a + at + length);
}

// Called on a sound image only: every span lies inside the area. The
// header comes first, so a different image fails on its first span.
void keep_checked_bytes() {
  if (++g_generation == 0) g_generation = 1;
  g_spans.clear();
  g_bytes.clear();
  keep(0, kMmItemsStart);
  // The last folder's table starts right after the header, the others
  // follow it: the header and the tables are read as one span.
  for (uint32_t i = kMmFolderCount; i >= 1; --i) keep(mm_folder_table(i), mm_folder_count(i) * kMmItemEntrySize);
  keep(mm_read32(kMmWordSlotsStart), kMmSize - mm_read32(kMmWordSlotsStart));
}
}  // namespace

bool mm_image_sound() {
  if (g_writes_at_verdict == g_writes) return true;
  g_writes_at_verdict = 0;
  if (unchanged_since_check()) {
    g_writes_at_verdict = g_writes;
    return true;
  }
  g_spans.clear();
  uint32_t used_end = mm_read32(kMmWordUsedEnd);
  uint32_t blocks = mm_read32(kMmWordBlocksStart);
  uint32_t slots = mm_read32(kMmWordSlotsStart);
  if (used_end < kMmItemsStart || used_end > blocks || blocks > slots || slots > kMmSize) return false;
  if ((kMmSize - slots) % 8 || used_end % 4 || blocks % 4) return false;
  if (mm_folder_table(kMmFolderCount) != kMmItemsStart) return false;
  if (mm_check(nullptr) != 0) return false;
  keep_checked_bytes();
  g_writes_at_verdict = g_writes;
  return true;
}

void mm_image_written() { ++g_writes; }

uint32_t mm_check_generation() { return g_generation; }
