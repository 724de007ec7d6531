// The long-computation poll and the port's hook body: the break test, the
// dropped keys and the busy indicator.
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/number/poll/num_poll.h"
#include "tests/pyport/pyport_fixture.h"

namespace {
using pyport_poll = PortTest;

TEST_F(pyport_poll, BreakNeedsArmedAndRequested) {
  struct Case {
    uint8_t armed, requested;
    int expected;
  };
  const Case cases[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 1}};
  // The hook body has to answer on two calls in a row, like the plain poll; only its look at the
  // clock is spread over kPyportBusyEvery runs.
  for (int (*poll)() : {num_poll_break, pyport_hook_body}) {
    for (const Case& c : cases) {
      g_breaks_armed = c.armed;
      g_break_request = c.requested;
      EXPECT_EQ(poll(), c.expected) << int(c.armed) << int(c.requested);
      EXPECT_EQ(poll(), c.expected) << "the answer holds while both stay set";
      EXPECT_EQ(g_break_request.load(), c.requested) << "the poll never clears the request";
    }
  }
}

TEST_F(pyport_poll, TypedKeysAreDroppedUnlessPlaybackOwnsTheQueue) {
  for (int (*poll)() : {num_poll_break, pyport_hook_body}) {
    key_post_matrix(7, 3, 0, 0);
    key_post_matrix(6, 5, 0, 0);
    // The same two keys survive a poll during playback and are dropped by one poll after it, which
    // leaves the queue empty for the second function.
    g_key_playback = 1;
    poll();
    EXPECT_EQ(key_queue_count(), 2u) << "playback keeps its keys";
    g_key_playback = 0;
    poll();
    EXPECT_EQ(key_queue_count(), 0u);
  }
}

TEST_F(pyport_poll, AcOnWhileArmedBecomesTheBreak) {
  g_breaks_armed = 1;
  // No request is set here: it has to come from this key, and the next poll reports it and leaves
  // nothing queued.
  key_post_matrix(1, 1, 0, 0);
  EXPECT_EQ(num_poll_break(), 1);
  EXPECT_EQ(key_queue_count(), 0u);
}

TEST_F(pyport_poll, BusyIndicatorTurnsOncePerSecond) {
  // The poll looks at the clock every time; the hook body within kPyportBusyEvery runs.
  struct Poller {
    int (*poll)();
    int runs_per_step;
  };
  for (Poller p : {Poller{num_poll_break, 1}, Poller{pyport_hook_body, static_cast<int>(kPyportBusyEvery)}}) {
    sbar_busy_arm();
    plat_clock_advance(1000);
    // This many runs include a look at the clock wherever the hook body's count stands, so the
    // frame read next belongs to this second.
    for (int i = 0; i < p.runs_per_step; ++i) p.poll();  // enters the current second
    uint32_t frame = sbar_busy_frame();
    for (int i = 0; i < 8; ++i) p.poll();
    EXPECT_EQ(sbar_busy_frame(), frame) << "same second, same frame";
    for (int step = 1; step <= 4; ++step) {
      plat_clock_advance(1000);
      g_sbar_dirty = 0;
      for (int i = 0; i < p.runs_per_step; ++i) p.poll();
      // Frames go from 1 to 4 and round again: from frame 4 the first step gives 4 % 4 + 1 = 1,
      // from frame 2 it gives 3.
      EXPECT_EQ(sbar_busy_frame(), (frame + step - 1) % 4 + 1);
      EXPECT_EQ(g_sbar_dirty, 1u) << "a new frame is drawn";
    }
  }
}
}  // namespace
