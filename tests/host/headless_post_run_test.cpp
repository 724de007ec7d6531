// Keys pressed while the firmware runs (POST items) on the virtual clock:
// each replay of a script presses them at the same poll, also with WAITs
// and timers between them.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/core/host_message.h"
#include "host/core/host_timer.h"
#include "host/core/key_queue.h"
#include "host/headless/driver/headless_sink.h"
#include "host/headless/driver/key_names.h"
#include "platform/clock.h"
#include "tests/host/key_queue_reset.h"

namespace {
constexpr uint32_t kPostRunTimer = 7;
constexpr uint16_t kPostRunTimerKey = 30100;
constexpr int kPostRunMaxPolls = 200000;

HeadlessSink* g_post_run_sink = nullptr;

bool is_key(int32_t column, int32_t row, const char* name) {
  int32_t c = 0, r = 0;
  return key_name_position(name, &c, &r) && c == column && r == row;
}

void post_run_trace(const std::string& text) { host_trace_text(0, 0, "small", text); }

// A firmware stand-in. F1 runs a loop that polls the keyboard until a break
// (AC) or many polls; F2 does the same after starting a 300 ms timer whose
// handler queues a key; any other key is only noted. Each key taken and
// each loop's end is a trace line with the poll and the tick.
void post_run_firmware() {
  g_breaks_armed = 1;
  for (;;) {
    int32_t column = 0, row = 0;
    uint16_t code = 0;
    key_bridge_wait(&column, &row, &code);
    post_run_trace("key " + std::to_string(column) + "," + std::to_string(row) + "," + std::to_string(code) +
                   " t=" + std::to_string(plat_ticks_ms()));
    const bool timed = is_key(column, row, "F2");
    if (!timed && !is_key(column, row, "F1")) continue;
    if (timed) host_timer_set(kPostRunTimer, 300);
    int polls = 0;
    while (polls < kPostRunMaxPolls && !g_break_request) {
      key_flush();
      ++polls;
    }
    post_run_trace((g_break_request ? "break at poll " : "no break after ") + std::to_string(polls) +
                   " t=" + std::to_string(plat_ticks_ms()));
    g_break_request = 0;
    host_timer_kill(kPostRunTimer);
  }
}

class HeadlessPostRunTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override {
    reset();
    plat_clock_set_mode(ClockMode::Real);
  }
  static void reset() {
    key_set_poll_hook(nullptr);
    host_set_sink(nullptr);
    host_timer_kill(kPostRunTimer);
    host_timer_set_dispatch(nullptr);
    reset_key_queue_state();
  }

  // One replay of `keys` from a fresh clock; the trace it drew.
  static std::vector<std::string> replay(const std::string& keys) {
    reset();
    plat_clock_set_mode(ClockMode::Virtual);
    host_timer_set_dispatch([](uint32_t) { key_push_direct(kPostRunTimerKey); });
    std::vector<ScriptItem> items;
    std::istringstream in(keys);
    for (std::string name; in >> name;) {
      ScriptItem it{};
      if (name.rfind("WAIT:", 0) == 0) {
        it.kind = ScriptItem::Wait;
        it.ms = static_cast<uint32_t>(std::stoul(name.substr(5)));
      } else {
        const bool post = name.rfind("POST:", 0) == 0;
        it.kind = post ? ScriptItem::Post : ScriptItem::Key;
        EXPECT_TRUE(key_name_position(post ? name.substr(5) : name, &it.column, &it.row)) << name;
      }
      items.push_back(it);
    }
    // Each replay's firmware thread stays parked in its own sink.
    g_post_run_sink = new HeadlessSink(items, true);
    host_set_sink(g_post_run_sink);
    key_set_poll_hook([] { g_post_run_sink->on_poll(); });
    std::thread(post_run_firmware).detach();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!g_post_run_sink->wait_done(0.05))
      if (std::chrono::steady_clock::now() > until) {
        ADD_FAILURE() << keys << ": the run did not end";
        break;
      }
    return g_post_run_sink->trace_lines();
  }
};

// The stand-in's trace line of `text`.
std::string traced(const std::string& text) { return "TEXT x=0 y=0 small \"" + text + "\""; }

// The trace line of key `name` taken at tick `t`.
std::string key_line(const char* name, uint32_t t) {
  int32_t c = 0, r = 0;
  EXPECT_TRUE(key_name_position(name, &c, &r)) << name;
  return traced("key " + std::to_string(c) + "," + std::to_string(r) + ",0 t=" + std::to_string(t));
}

std::string break_line(int poll, uint32_t t) {
  return traced("break at poll " + std::to_string(poll) + " t=" + std::to_string(t));
}

TEST_F(HeadlessPostRunTest, EveryReplayPressesThePostedKeysAtTheSamePoll) {
  struct Case {
    const char* keys;
    std::vector<std::string> trace;
  };
  const Case cases[] = {
      {"F1 POST:AC", {key_line("F1", 0), break_line(1, 0)}},
      {"F1 WAIT:0 POST:AC", {key_line("F1", 0), break_line(1, 0)}},
      {"F1 WAIT:1 POST:AC", {key_line("F1", 0), break_line(1, 1)}},
      {"F1 WAIT:500 POST:AC", {key_line("F1", 0), break_line(1, 500)}},
      {"F1 WAIT:99999999 POST:AC", {key_line("F1", 0), break_line(1, 99999999)}},
      // The second key comes after the break, at the key wait the loop returns to.
      {"F1 WAIT:500 POST:AC WAIT:20 POST:EXE", {key_line("F1", 0), break_line(1, 500), key_line("EXE", 520)}},
      {"F1 WAIT:500 POST:AC WAIT:20 POST:AC", {key_line("F1", 0), break_line(1, 500), key_line("AC", 520)}},
      // The timer falls due inside the WAIT: its key goes first (the poll
      // drops it), the AC at the next poll.
      {"F2 WAIT:500 POST:AC", {key_line("F2", 0), break_line(2, 500)}},
      // A run that does not poll: the key wait after it takes the key.
      {"F3 WAIT:100 POST:EXE", {key_line("F3", 0), key_line("EXE", 100)}},
      // A post run at the first key wait.
      {"WAIT:100 POST:EXE F1 POST:AC", {key_line("EXE", 100), key_line("F1", 100), break_line(1, 100)}},
  };
  for (const Case& k : cases) {
    const std::vector<std::string> first = replay(k.keys);
    EXPECT_EQ(first, k.trace) << k.keys;
    for (int again = 1; again < 5; ++again) EXPECT_EQ(replay(k.keys), first) << k.keys << ", replay " << again;
  }
}
}  // namespace
