/*
 * Lets a test play a whole shell session as a plain function call and then look at what it left
 * behind. A test first fills g_script through script(), then opens the shell; the wait hook moves
 * one entry at a time into the key queue, and DrawnSink collects the output. Afterwards records()
 * reads the shell's own history and drawn() searches the collected strings. The script, the
 * counters and the firmware's state are globals, so SetUp puts them back before each test, and
 * pyport_start comes last, on an emptied heap.
 */
#pragma once
// The shell on the test's own thread: keys come from a script, one at every
// key wait; when the script runs out, AC and EXIT alternate so that input()
// and the shell both end. Every drawn string is kept.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "firmware/catalog/catalog.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/python/catalog/pycat.h"
#include "firmware/python/port/pyport.h"
#include "firmware/python/port/pyport_hook.h"
#include "firmware/python/shell/shell.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "host/core/host_message.h"
#include "host/core/key_queue.h"
#include "host/headless/driver/key_names.h"
#include "platform/clock.h"

// The fatal handler must not return to its caller, so it leaves by this exception, which a test
// can expect with EXPECT_THROW.
struct ShellFatal : std::runtime_error {
  ShellFatal() : std::runtime_error("fatal") {}
};
[[noreturn]] inline void shell_throw_fatal() { throw ShellFatal(); }

// A typed entry uses code alone; a key entry uses column and row alone.
struct ShellScriptKey {
  bool typed;
  uint16_t code;
  int32_t column, row;
};
inline std::deque<ShellScriptKey> g_script;
inline int g_after_script = 0;
inline std::vector<std::string> g_drawn;
// Called at every key wait (for snapshots of the state).
inline void (*g_on_wait)() = nullptr;

inline void shell_feed_key() {
  // Called before the next key is taken, so a snapshot shows the state after the previous key was
  // handled.
  if (g_on_wait) g_on_wait();
  if (g_script.empty()) {
    // The counter is raised first, so AC comes before EXIT. After 40 such keys the exception ends
    // a screen that would otherwise keep the test waiting forever.
    if (++g_after_script > 40) throw std::runtime_error("the screen does not end");
    const char* name = g_after_script % 2 ? "AC" : "EXIT";
    int32_t c = 0, r = 0;
    key_name_position(name, &c, &r);
    key_post_matrix(c, r, 0, 0);
    return;
  }
  ShellScriptKey k = g_script.front();
  g_script.pop_front();
  if (k.typed)
    key_push_typed(k.code);
  else
    key_post_matrix(k.column, k.row, 0, 0);
}

class DrawnSink : public HostSink {
 public:
  intptr_t on_message(uint32_t, uintptr_t, intptr_t) override { return 0; }
  void on_text(int, int, const char*, const std::vector<uint32_t>& units) override {
    // One character per unit, so the string's length is the number of characters drawn. Trailing
    // spaces go, so that a padded row equals its bare text.
    std::string s;
    for (uint32_t u : units) s += u < 128 ? static_cast<char>(u) : '?';
    while (!s.empty() && s.back() == ' ') s.pop_back();
    g_drawn.push_back(s);
  }
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    // Static because the host keeps the pointer after SetUp has returned; TearDown takes it out
    // again.
    static DrawnSink sink;
    host_set_sink(&sink);
    g_key_hooks = {};
    key_set_wait_hooks(shell_feed_key, nullptr);
    g_key_playback = 0;
    key_flush();
    g_breaks_armed = 0;
    g_break_request = 0;
    g_script.clear();
    g_after_script = 0;
    g_drawn.clear();
    g_on_wait = nullptr;
    fkey_reset_all();
    g_fkey_family_disable = 0;
    setup_set_shift_state(SHIFT_NONE);
    g_setup_record[SETUP_INSERT] = 1;  // overwrite: the shell inserts anyway
    pyport_set_polls(nullptr, nullptr);
    pyport_set_fatal_handler(shell_throw_fatal);
    pyport_release_heap();
    pyport_free_scratch(3, 0, 0);
    host_heap_free_all();
    pyport_forget_heap();
    pyapp_shell_reset();
    pycat_state(0, 0, 0, 0);
    pyapp_shell_install_console();
    pyport_start();
  }
  void TearDown() override {
    key_set_wait_hooks(nullptr, nullptr);
    host_set_sink(nullptr);
    pyport_set_fatal_handler(nullptr);
    key_flush();
    pyapp_shell_free_history();
  }

  // Key names, and "t:TEXT" for typed characters.
  static void script(const std::vector<std::string>& items) {
    for (const std::string& item : items) {
      if (item.rfind("t:", 0) == 0) {
        // Starts behind "t:". The cast keeps a byte above 0x7F from being sign-extended into the
        // 16-bit code.
        for (size_t i = 2; i < item.size(); ++i)
          g_script.push_back({true, static_cast<uint8_t>(item[i]), 0, 0});
        continue;
      }
      ShellScriptKey k{false, 0, 0, 0};
      ASSERT_TRUE(key_name_position(item, &k.column, &k.row)) << item;
      g_script.push_back(k);
    }
  }

  static std::vector<std::string> records() {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < g_shell.count; ++i)
      out.push_back((g_shell.records[i].kind == 1 ? ">>>" : "") +
                    std::string(g_shell.records[i].text, g_shell.records[i].length));
    return out;
  }
  // Matches a whole drawn string from any moment since SetUp, not just what the screen shows now.
  static bool drawn(const std::string& text) {
    for (const std::string& s : g_drawn)
      if (s == text) return true;
    return false;
  }
};
