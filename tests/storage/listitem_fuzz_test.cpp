// Damaged list, companion, matrix and result items, as an imported memory
// file may bring them: every operation answers with a code, reads and
// writes nothing past an item, and leaves the store sound. The seeds are
// the corpus, replayed on every run.
#include <cstdint>

#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/statresult/statresult.h"
#include "tests/storage/listitem_fixture.h"

namespace {
// A shift-and-xor generator: the same seed gives the same run. A state of 0 would stay 0 for ever,
// so the seed must not be zero.
struct Rng {
  uint64_t s;
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<uint32_t>(s >> 11);
  }
  uint32_t below(uint32_t n) { return n ? next() % n : 0; }
};

const char* const kNames[] = {"1LIST1", "C1LIST1", "DCLIST0", "STATV0", "CSTATV0"};
// The picks below use below(10), the length of this table, so a new value also needs a new bound
// there.
constexpr uint32_t kEdges[] = {0, 1, 2, 3, 7, 8, 9, 999, 1000, 0xFFFF};

// An item of random bytes whose count fields lean to edge values.
void damaged_item(Rng& r, const char* name, uint8_t type) {
  // Sizes are whole words from 4 to 96 bytes, so some items end before their own count fields.
  uint32_t size = 4 * (1 + r.below(24));
  std::vector<uint8_t> bytes(size);
  // Three bytes in four are 0 to 2, which keeps many items plausible enough to get past the first
  // checks.
  for (auto& b : bytes) b = static_cast<uint8_t>(r.below(4) ? r.below(3) : r.next());
  auto put16 = [&](uint32_t at, uint32_t v) {
    // A field that does not fit wholly inside the item is left out.
    if (at + 1 < size) bytes[at] = static_cast<uint8_t>(v), bytes[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  // A list has its count at byte 8 and a companion at byte 2. The same places are written whatever
  // the item is.
  put16(8, kEdges[r.below(10)]);
  put16(10, kEdges[r.below(10)]);
  put16(2, kEdges[r.below(10)]);
  mm_write_item("main", name, type, size, bytes.data());
}

void one_operation(Rng& r) {
  CalcValue v = {};
  for (auto& b : v.b) b = static_cast<uint8_t>(r.below(3) ? 0 : r.next());
  // Each draw moves the generator on, so adding or reordering draws changes what every seed does.
  uint32_t k = kEdges[r.below(10)];
  uint8_t code = 0;
  int found = 0;
  // Room for 4 elements, matching the largest count passed to the range read in case 1.
  CalcValue out[4];
  uint8_t re[48], im[48];
  // 21 numbered cases and the default make 22; a new case needs a higher bound to be reached.
  switch (r.below(22)) {
    case 0: var_list_get(1, 1, k, out); break;
    case 1: var_list_read_range(1, 1, k, 4, out, re, im); break;
    case 2: var_list_store_element(1, 1, k, &v); break;
    case 3: var_list_insert_element(&v, 1, 1, k); break;
    case 4: var_list_delete_element(1, k); break;
    case 5: var_list_companion_get(1, 1, k, &code); break;
    case 6: var_list_companion_set(1, 1, k, 3); break;
    case 7: var_list_companion_fill(1, 5); break;
    case 8: var_dclist_get(0, k, &code); break;
    case 9: var_dclist_set(0, k, 1); break;
    case 10: var_mat_get(1, out, k, 1, 1); break;
    case 11: var_mat_store_element(1, 1, 1, &v, 1); break;
    case 12: var_mat_insert_row(1, k, 1); break;
    case 13: var_mat_delete_column(1, k, 1); break;
    case 14: var_mat_insert_column(1, k, 1); break;
    case 15: var_mat_delete_row(1, k, 1); break;
    case 16: var_stat_result_value(static_cast<int>(r.below(80)), out); break;
    case 17: var_statv_store(&v, k); break;
    case 18: var_list_copy(1, 1, 2, 1); break;
    case 19: var_list_companion_find(1, 1, &found); break;
    case 20: var_mat_siml_backup(static_cast<int>(r.below(2))); break;
    default: var_list_write_header(1, "FUZZ"); break;
  }
}

using ListItemFuzz = ListItemTest;

TEST_F(ListItemFuzz, DamagedItemsAreRefusedNotOverrun) {
  for (uint64_t seed = 1; seed <= 2000; ++seed) {
    ASSERT_EQ(var_reset_all(), 0);
    Rng r{seed * 0x9E3779B97F4A7C15ull};
    // This intact item lies in the same memory as the damaged ones, so a write that strays into it
    // shows as changed text.
    ASSERT_EQ(mm_write_item("main", "ZZSENTRY", 138, 8, "sentinel"), 0);
    for (const char* name : kNames) damaged_item(r, name, 138);
    damaged_item(r, "MAT_A", 140);
    damaged_item(r, "SIMLRSLT", 140);
    // The twelve operations share one store, so later ones also meet what earlier ones left
    // behind. Their answers are ignored; what counts is that the store checks out after each step.
    for (int step = 0; step < 12; ++step) {
      one_operation(r);
      uint32_t where = 0;
      ASSERT_EQ(mm_check(&where), 0) << "seed " << seed << " step " << step;
      ASSERT_EQ(item("ZZSENTRY"), std::vector<uint8_t>({'s', 'e', 'n', 't', 'i', 'n', 'e', 'l'})) << seed;
    }
  }
}
}  // namespace
