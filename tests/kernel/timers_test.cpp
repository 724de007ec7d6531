/*
 * Exercises the kernel's timer slots on a virtual clock. A test fills a slot's record by hand,
 * timer_start registers it with the host under the id 1000 plus the slot, and host_timer_run_due
 * hands due ids to timer_dispatch, which runs the handler and so raises that slot's count in
 * g_fired. The slots, the limit and the host's flag are shared by the whole program, so the
 * fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include "firmware/kernel/timers/timers.h"
#include "host/core/host_settings.h"
#include "host/core/host_timer.h"
#include "platform/clock.h"

namespace {
int g_fired[11];
// Handlers take no argument, so each slot gets its own instance to tell which one ran.
template <int S>
void fire() { ++g_fired[S]; }

class TimersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_clock_set_mode(ClockMode::Virtual);
    // The limit and the flag go first, because deleting a slot above five is refused while the
    // limit is on.
    timer_set_automation_limit(0);
    host_automation_flag = 0;
    host_timer_set_dispatch(timer_dispatch);  // as the start-up list wires the window's timers
    for (int s = 0; s <= 10; ++s) timer_delete(s);
    for (int& f : g_fired) f = 0;
  }
  void TearDown() override {
    timer_set_automation_limit(0);
    for (int s = 0; s <= 10; ++s) timer_delete(s);
  }
  static void install(int slot, TimerHandler h, uint32_t ms) {
    TimerRecord* r = timer_map_find(slot);
    r->handler = h;
    r->interval = ms;
  }
};

TEST_F(TimersTest, StartStopDelete) {
  EXPECT_EQ(timer_start(5), -2);
  EXPECT_EQ(timer_stop(5), -2);
  EXPECT_TRUE(host_timer_ids().empty());
  install(5, fire<5>, 500);
  EXPECT_EQ(timer_start(5), 0);
  // A second start succeeds without adding a second host timer.
  EXPECT_EQ(timer_start(5), 0);
  EXPECT_EQ(host_timer_ids(), std::vector<uint32_t>{1005});
  EXPECT_EQ(timer_stop(5), 0);
  EXPECT_TRUE(host_timer_ids().empty());
  EXPECT_EQ(timer_delete(5), 0);
  EXPECT_EQ(timer_delete(5), -2);
  EXPECT_EQ(timer_exists(5), 0u);
}

TEST_F(TimersTest, DueTimersRunTheirHandlers) {
  install(7, fire<7>, 1000);
  timer_start(7);
  uint32_t t0 = plat_ticks_ms();
  EXPECT_EQ(host_timer_run_due(t0 + 999), 0u);
  EXPECT_EQ(host_timer_run_due(t0 + 1000), 1u);
  EXPECT_EQ(g_fired[7], 1);
  timer_dispatch(1007);
  timer_dispatch(1008);  // no record: nothing
  EXPECT_EQ(g_fired[7], 2);
}

TEST_F(TimersTest, PauseAndResumeAroundTheMenu) {
  EXPECT_EQ(timer_pause_all(), 0u);
  install(5, fire<5>, 500);
  install(9, fire<9>, 100);
  timer_start(5);  // 9 installed but stopped by the application
  EXPECT_EQ(timer_pause_all(), 1u);
  EXPECT_TRUE(host_timer_ids().empty());
  timer_resume_all();
  // Resuming goes by installed records, not by what ran before the pause, so slot 9 starts here
  // for the first time.
  EXPECT_EQ(host_timer_ids(), (std::vector<uint32_t>{1005, 1009}));
  timer_delete_all();
  EXPECT_TRUE(host_timer_ids().empty());
  EXPECT_EQ(timer_exists(9), 0u);
}

TEST_F(TimersTest, AutomationLimitRefusesSlotsAboveFive) {
  install(5, fire<5>, 500);
  install(7, fire<7>, 500);
  timer_set_automation_limit(1);
  for (int slot = 6; slot <= 10; ++slot) {
    EXPECT_EQ(timer_start(slot), -1);
    EXPECT_EQ(timer_stop(slot), -1);
    EXPECT_EQ(timer_delete(slot), -1);
  }
  EXPECT_EQ(timer_start(5), 0);
  timer_delete_all();  // skips 7
  timer_set_automation_limit(0);
  EXPECT_EQ(timer_exists(5), 0u);
  EXPECT_EQ(timer_exists(7), 1u);
  host_automation_flag = 1;  // the host's own flag has the same effect
  EXPECT_EQ(timer_start(7), -1);
  host_automation_flag = 0;
}
}  // namespace
