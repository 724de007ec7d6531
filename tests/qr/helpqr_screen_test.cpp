// The help QR screen on the test's thread: what it gives back after it
// closes, and "Memory ERROR" with no symbol drawn when the heap is full.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/helpqr/helpqr.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "host/core/host_message.h"
#include "host/core/key_queue.h"
#include "host/headless/driver/key_names.h"
#include "platform/clock.h"
#include "tests/support/text_sink.h"

namespace {
std::deque<std::string> g_keys;
TextSink g_sink;  // every text drawn
// Taken at the screen's key wait.
std::string g_query_seen;
uint8_t g_guard_seen = 0;

void feed_key() {
  g_query_seen = g_help_qr_query;
  g_guard_seen = g_kern_guard;
  if (g_keys.empty()) throw std::runtime_error("the screen waits for more keys");
  int32_t c = 0, r = 0;
  ASSERT_TRUE(key_name_position(g_keys.front(), &c, &r));
  g_keys.pop_front();
  key_post_matrix(c, r, 0, 0);
}

class HelpQrScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    host_set_sink(&g_sink);
    g_key_hooks = {};
    key_set_wait_hooks(feed_key, nullptr);
    key_flush();
    msg_set_language(0);
    host_heap_free_all();
    g_keys.clear();
    g_sink.clear();
    g_query_seen.clear();
  }
  void TearDown() override {
    key_set_wait_hooks(nullptr, nullptr);
    host_set_sink(nullptr);
    host_heap_free_all();
  }
  static bool drawn(const char* text) {
    return g_sink.saw_part(text);
  }
};

TEST_F(HelpQrScreen, GivesBackTheKeyStateAndTheHeap) {
  struct Case {
    uint8_t guard_before, guard_after;
  } cases[] = {{0, 0}, {1, 0}, {3, 3}};
  for (const Case& c : cases) {
    g_fkey_family_disable = 0x12;
    setup_set_shift_state(SHIFT_ALPHA_LOCK);
    g_kern_guard = c.guard_before;
    const uint32_t heap = host_heap_total();
    g_keys = {"EXIT"};
    uint32_t key = 0;
    EXPECT_EQ(help_qr_screen("HELLO", &key), 0u);
    EXPECT_EQ(g_query_seen, "HELLO") << "the test mode reads the query while the screen shows";
    EXPECT_EQ(g_guard_seen, 3);
    EXPECT_EQ(g_help_qr_query[0], 0) << "cleared on leaving";
    EXPECT_EQ(g_fkey_family_disable, 0x12);
    EXPECT_EQ(setup_shift_state(), SHIFT_ALPHA_LOCK);
    EXPECT_EQ(g_kern_guard, c.guard_after) << int(c.guard_before);
    EXPECT_EQ(g_sbar_enable, 1u);
    EXPECT_EQ(host_heap_total(), heap) << "buffers freed";
  }
}

// The test menu reaches the CATALOG's help again inside the screen's key
// wait: the waiting screen keeps its symbol, its query, its key state and
// its status area off, and frees its own buffers.
void inner_help() {
  uint32_t key = 0;
  help_qr_screen("INNER", &key);
}

TEST_F(HelpQrScreen, AScreenOpenedInsideTheWaitingOneLeavesItWhole) {
  g_key_hooks.test_mode_run = inner_help;
  g_fkey_family_disable = 0x12;
  setup_set_shift_state(SHIFT_ALPHA_LOCK);
  g_kern_guard = 0;
  g_sbar_enable = 1;
  const uint32_t heap = host_heap_total();
  uint32_t key = 0;
  g_keys = {"EXIT"};
  ASSERT_EQ(help_qr_screen("OUTER", &key), 0u);
  std::vector<uint8_t> alone(g_video_memory, g_video_memory + kVideoMemorySize);
  // TEST, the inner screen's EXIT, then RIGHT (the symbol drawn again with
  // a brightness step) and LEFT back, and EXIT.
  g_keys = {"TEST", "EXIT", "RIGHT", "LEFT", "EXIT"};
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  EXPECT_EQ(help_qr_screen("OUTER", &key), 0u);
  EXPECT_EQ(g_query_seen, "OUTER") << "at the waiting screen's last wait";
  EXPECT_EQ(g_guard_seen, 3);
  EXPECT_TRUE(std::memcmp(g_video_memory + 2 * 384 * 24, alone.data() + 2 * 384 * 24, 2 * 384 * 192) == 0)
      << "the waiting screen's symbol";
  EXPECT_EQ(g_help_qr_query[0], 0);
  EXPECT_EQ(g_fkey_family_disable, 0x12);
  EXPECT_EQ(setup_shift_state(), SHIFT_ALPHA_LOCK);
  EXPECT_EQ(g_kern_guard, 0);
  EXPECT_EQ(g_sbar_enable, 1u);
  EXPECT_EQ(host_heap_total(), heap) << "both screens' buffers freed";
  g_key_hooks = {};
}

TEST_F(HelpQrScreen, AFullHeapGivesMemoryErrorAndDrawsNothing) {
  // Fill the 3 MiB budget so that the module buffer cannot be had.
  std::vector<void*> blocks;
  while (void* b = host_heap_alloc(64 * 1024)) blocks.push_back(b);
  while (void* b = host_heap_alloc(1024)) blocks.push_back(b);
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  g_keys = {"EXIT"};  // closes the error box
  uint32_t key = 0;
  EXPECT_EQ(help_qr_screen("HELLO", &key), 0u);
  EXPECT_TRUE(drawn("Memory ERROR"));
  EXPECT_EQ(video_read(95, 11), kWhite) << "no finder pattern: nothing drawn";
  for (void* b : blocks) host_heap_free(b);
}
}  // namespace
