// "fina_mem": its bytes, creation, the replacement of a stale item, the
// default load and a full memory.
#include <cstring>
#include <vector>

#include "firmware/finance/memory/fina_memory.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "registry/error_codes.h"
#include "tests/finance/finance_fixture.h"

namespace {

std::vector<uint8_t> item_bytes() {
  uint32_t size = 0;
  if (var_find_named(kFinaFolder, kFinaItem, &size) != VAR_OK) return {};
  std::vector<uint8_t> bytes(size);
  var_read_current(1, size, bytes.data());
  return bytes;
}

std::vector<uint8_t> default_bytes() {
  std::vector<uint8_t> bytes(kFinaMemSize);
  fina_mem_to_bytes(fina_mem_default(), bytes.data());
  return bytes;
}

TEST_F(FinanceTest, RecordBytesRoundTripFieldByField) {
  FinaMemory m = fina_mem_default();
  m.pmt = real("-599.5505252");
  m.yld = real("4.25");
  m.d1 = {31, 12, 2097};
  m.d2 = {-1, 2, 1902};
  m.list_number = -1;
  m.coupon_freq = 1;
  m.reserved = 0x01020304;
  uint8_t bytes[kFinaMemSize];
  fina_mem_to_bytes(m, bytes);
  EXPECT_EQ(std::memcmp(bytes + 36, m.pmt.bytes, 12), 0);
  EXPECT_EQ(std::memcmp(bytes + 216, m.yld.bytes, 12), 0);
  const uint8_t tail[] = {31,   0,    12, 0, 0x31, 0x08, 0xFF, 0xFF, 2,   0, 0x6E, 0x07,
                          0xFF, 0xFF, 1,  0, 4,    3,    2,    1,    101, 0, 1,    0};
  EXPECT_EQ(std::memcmp(bytes + kFinaOffDates, tail, sizeof tail), 0);
  FinaMemory back;
  fina_mem_from_bytes(bytes, &back);
  uint8_t again[kFinaMemSize];
  fina_mem_to_bytes(back, again);
  EXPECT_EQ(std::memcmp(bytes, again, kFinaMemSize), 0);
  EXPECT_EQ(back.d2.day, -1);
  EXPECT_EQ(back.reserved, 0x01020304u);
}

TEST_F(FinanceTest, EnsureCreatesOnceAndKeepsWhatIsStored) {
  EXPECT_TRUE(item_bytes().empty());
  ASSERT_EQ(fina_mem_ensure(), 0);
  EXPECT_EQ(item_bytes(), default_bytes());
  FinaMemory m = fina_mem_default();
  m.pmt = real("-12.5");
  ASSERT_EQ(fina_mem_store(m), 0);
  ASSERT_EQ(fina_mem_ensure(), 0);
  FinaMemory loaded;
  fina_mem_load(&loaded);
  EXPECT_EQ(std::memcmp(loaded.pmt.bytes, m.pmt.bytes, 12), 0);
}

// A stale item (another size, or a marker other than 1) goes with the rest
// of "@FINANCE" and comes back with the defaults.
TEST_F(FinanceTest, StaleItemsAreReplaced) {
  for (const uint32_t size : {100u, kFinaMemSize, 400u}) {
    ASSERT_EQ(var_reset_all(), 0);
    std::vector<uint8_t> stale(size, 0x5A);
    ASSERT_EQ(var_create_in_folder(kFinaFolder, kFinaItem, size, stale.data()), VAR_OK);
    ASSERT_EQ(var_create_in_folder(kFinaFolder, "other", 8, stale.data()), VAR_OK);
    EXPECT_EQ(fina_mem_ensure(), 0) << size;
    EXPECT_EQ(item_bytes(), default_bytes()) << size;
    uint32_t other = 0;
    EXPECT_NE(var_find_named(kFinaFolder, "other", &other), VAR_OK) << size;
  }
}

// Before any Finance work, and over a stale item, the load gives the
// defaults without creating anything; the coupon frequency is SETUP's.
TEST_F(FinanceTest, LoadWithoutAnItemGivesTheDefaults) {
  g_setup_record[SETUP_PERIODS_PER_YEAR] = 1;
  FinaMemory m;
  fina_mem_load(&m);
  EXPECT_EQ(text(m.py), text(real("12")));
  EXPECT_EQ(m.coupon_freq, 1);
  EXPECT_EQ(m.d1.year, 1997);
  EXPECT_TRUE(item_bytes().empty());

  std::vector<uint8_t> stale(100, 0x77);
  ASSERT_EQ(var_create_in_folder(kFinaFolder, kFinaItem, 100, stale.data()), VAR_OK);
  fina_mem_load(&m);
  EXPECT_EQ(text(m.cy), text(real("12")));
  EXPECT_EQ(item_bytes(), stale);
}

// With no room the item cannot be made: 4, and a stale one stays as it was.
TEST_F(FinanceTest, FullMemoryGivesMemoryErrorAndKeepsTheItem) {
  std::vector<uint8_t> stale(100, 0x33);
  ASSERT_EQ(var_create_in_folder(kFinaFolder, kFinaItem, 100, stale.data()), VAR_OK);
  const uint32_t fill = mm_free_space() - 64;
  ASSERT_EQ(var_create_in_folder("main", "FILLER", fill, nullptr), VAR_OK);
  EXPECT_EQ(fina_mem_ensure(), ERR_MEMORY);
  EXPECT_EQ(item_bytes(), stale);

  ASSERT_EQ(var_delete_named(kFinaFolder, kFinaItem), VAR_OK);
  EXPECT_EQ(fina_mem_ensure(), ERR_MEMORY);
  EXPECT_TRUE(item_bytes().empty());
}

}  // namespace
