// The console copies in the firmware heap and the scratch-block lists.
#include "firmware/python/port/pyport_internal.h"
#include "tests/pyport/pyport_fixture.h"

namespace {
using pyport_console = PortTest;

// Runs the console's write path and the scratch-block lists against the firmware heap. A console
// test puts inspecting_write in the sink, sets g_answer to what the sink should return, and reads
// g_seen afterwards. The scratch tests compare the heap total before and after, and ask for a
// block's slot, to see whether it was freed. To force a refused allocation, a test takes nearly
// the whole budget with a filler block and frees it again afterwards.
struct Seen {
  std::string text;
  bool terminated = false, in_heap = false;
  int stream = 0;
} g_seen;
// The fixture's SetUp does not reset this, so a value left by one test is still there in the next.
int g_answer = PYPORT_WRITE_OK;

// The copy has to be examined during the call, because it is freed once the write returns. A slot
// of 0 or more means the address belongs to a live heap block.
int inspecting_write(const char* text, uint32_t n, int stream) {
  g_seen.text.assign(text, n);
  g_seen.terminated = text[n] == 0;
  g_seen.in_heap = host_heap_slot_of(text) >= 0;
  g_seen.stream = stream;
  return g_answer;
}

TEST_F(pyport_console, EachPieceIsATerminatedHeapCopyFreedAfterwards) {
  PyportConsoleSink sink{inspecting_write, nullptr, nullptr};
  pyport_set_console(&sink);
  g_answer = PYPORT_WRITE_OK;
  uint32_t before = host_heap_total();
  EXPECT_EQ(pyport_console_write(2, "abc\ndef", 7), 0);
  EXPECT_EQ(g_seen.text, "abc\ndef");
  EXPECT_TRUE(g_seen.terminated);
  EXPECT_TRUE(g_seen.in_heap);
  EXPECT_EQ(g_seen.stream, 2);
  EXPECT_EQ(host_heap_total(), before);
  g_answer = PYPORT_WRITE_NO_MEMORY;
  EXPECT_EQ(pyport_console_write(1, "x", 1), 1) << "an overflowing line is the core's MemoryError";
}

TEST_F(pyport_console, RefusedCopyIsReported) {
  PyportConsoleSink sink{inspecting_write, nullptr, nullptr};
  pyport_set_console(&sink);
  g_seen = Seen{};
  // At most two bytes stay free, while "abc" with its terminator needs four.
  void* filler = host_heap_alloc(kHeapBudget - host_heap_total() - 2);
  ASSERT_NE(filler, nullptr);
  // 2 means the copy was refused; 1 is the answer when the sink itself reports no memory.
  EXPECT_EQ(pyport_console_write(1, "abc", 3), 2);
  EXPECT_TRUE(g_seen.text.empty()) << "nothing reached the sink";
  host_heap_free(filler);
}

TEST_F(pyport_console, RefusedCopyIsAnAssertionErrorWithoutMessage) {
  void* filler = host_heap_alloc(kHeapBudget - host_heap_total() - 2);
  ASSERT_NE(filler, nullptr);
  // Nothing can be printed while the filler holds the heap, and Python unbinds e when the except
  // clause ends, so the repr is kept in r for the next line.
  run({"try:\n  print('lost')\nexcept AssertionError as e:\n  r = repr(e)"});
  host_heap_free(filler);
  EXPECT_EQ(run({"print(r)"}), std::vector<std::string>{"AssertionError()"});
}

TEST_F(pyport_console, OverflowingLineIsAMemoryError) {
  PyportConsoleSink sink{inspecting_write, nullptr, nullptr};
  pyport_set_console(&sink);
  g_answer = PYPORT_WRITE_NO_MEMORY;
  run({"try:\n  print('long')\nexcept MemoryError:\n  ok = 1"});
  g_answer = PYPORT_WRITE_OK;
  // inspecting_write does not fill g_out, which run() returns, so the collecting sink has to be
  // back before ok is printed.
  PyportConsoleSink lines{test_sink_write, test_sink_discard, nullptr};
  pyport_set_console(&lines);
  EXPECT_EQ(run({"print(ok)"}), std::vector<std::string>{"1"});
}

using pyport_scratch = PortTest;

TEST_F(pyport_scratch, SitesKeepTheirBlocksInLists) {
  uint32_t base = host_heap_total();
  // Operation 1 allocates for a site, 0 answers the site's current block, 2 frees the newest one,
  // and 3 frees everything. Site 3 gets a and then b, so b is current; after the pop a is still
  // allocated but does not become current.
  void* a = pyport_free_scratch(1, 3, 40);
  void* b = pyport_free_scratch(1, 3, 60);
  void* c = pyport_free_scratch(1, 1, 10);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(pyport_free_scratch(0, 3, 0), b);
  EXPECT_EQ(pyport_free_scratch(0, 1, 0), c);
  EXPECT_EQ(pyport_free_scratch(2, 3, 0), nullptr);
  EXPECT_EQ(pyport_free_scratch(0, 3, 0), nullptr) << "a pop clears the current block";
  EXPECT_EQ(host_heap_slot_of(b), -1);
  EXPECT_GE(host_heap_slot_of(a), 0);
  EXPECT_EQ(pyport_free_scratch(3, 0, 0), nullptr);
  EXPECT_EQ(host_heap_total(), base) << "operation 3 frees every block and list";
  EXPECT_EQ(pyport_free_scratch(2, 2, 0), nullptr) << "popping an empty site is harmless";
}

TEST_F(pyport_scratch, SitesOutsideOneToFourAnswerZero) {
  for (int site : {0, 5, -1})
    for (int op : {0, 1, 2}) EXPECT_EQ(pyport_free_scratch(op, site, 16), nullptr) << op << " " << site;
}

TEST_F(pyport_scratch, ForgetDropsTheListsWithoutFreeing) {
  void* a = pyport_free_scratch(1, 2, 16);
  pyport_free_scratch(-1, 0, 0);
  EXPECT_EQ(pyport_free_scratch(0, 2, 0), nullptr);
  EXPECT_GE(host_heap_slot_of(a), 0) << "the kernel empties the heap at the next start";
  host_heap_free(a);
}

TEST_F(pyport_scratch, RefusedBlockOrListGrowthIsFatal) {
  // Room for nothing, then room for the block but not for its list entry.
  for (uint32_t room : {8u, 64u}) {
    uint32_t base = host_heap_total();
    void* filler = host_heap_alloc(kHeapBudget - base - room);
    ASSERT_NE(filler, nullptr);
    // With 64 bytes of room the block fits exactly and its list entry does not. The block must be
    // given back before the fatal handler throws, or the total would end at base + 64.
    EXPECT_THROW(pyport_free_scratch(1, 1, 64), PortFatal) << room;
    host_heap_free(filler);
    EXPECT_EQ(host_heap_total(), base) << "nothing is left behind";
  }
}
}  // namespace
