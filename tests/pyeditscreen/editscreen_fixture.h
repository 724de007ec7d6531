#pragma once
// The editor on the test's own thread: a fresh storage root, keys from a
// script (one at every key wait, EXIT and F6 alternating once it runs out so
// every screen and question ends) and a snapshot hook at every key wait.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/catalog/pycat.h"
#include "firmware/python/editor/pyedit.h"
#include "firmware/python/editor_dialogs/editor_dialogs.h"
#include "firmware/python/editor_screen/editor_screen.h"
#include "firmware/python/editor_screen/editor_session.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"
#include "host/headless/driver/key_names.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "tests/support/temp_storage.h"

struct EdKey {
  bool typed;
  uint16_t code;
  int32_t column, row;
};
inline std::deque<EdKey> g_ed_script;
inline int g_ed_after = 0;
inline void (*g_ed_on_wait)() = nullptr;
// Storage writes fail while set (see fault_wraps.cpp).
inline bool g_ed_write_fails = false;

inline void ed_feed_key() {
  if (g_ed_on_wait) g_ed_on_wait();
  int32_t c = 0, r = 0;
  if (g_ed_script.empty()) {
    if (++g_ed_after > 40) throw std::runtime_error("the screen does not end");
    key_name_position(g_ed_after % 2 ? "EXIT" : "F6", &c, &r);
    key_post_matrix(c, r, 0, 0);
    return;
  }
  EdKey k = g_ed_script.front();
  g_ed_script.pop_front();
  if (k.typed)
    key_push_typed(k.code);
  else if (k.code)
    key_push_code(k.code, 2);  // a control code without a key (a drop's frame)
  else
    key_post_matrix(k.column, k.row, 0, 0);
}

class EditScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    make_temp_storage("edscreen", &docs_, &root_);
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    ASSERT_EQ(var_reset_all(), 0);
    host_exam_state = 0;
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    g_sbar_dirty = 0;  // no status bar redraw left from an earlier editor
    g_key_hooks = {};
    key_set_wait_hooks(ed_feed_key, nullptr);
    g_key_playback = 0;
    key_flush();
    g_ed_script.clear();
    g_ed_after = 0;
    g_ed_on_wait = nullptr;
    g_ed_write_fails = false;
    fkey_reset_all();
    g_fkey_family_disable = 0;
    popup_stack_reset();
    msg_set_language(0);
    setup_set_shift_state(SHIFT_NONE);
    g_setup_record[SETUP_INSERT] = 2;
    host_heap_free_all();
    g_pyedit = {};
    pyfiles_reset();
    pycat_state(0, 0, 0, 0);
  }
  void TearDown() override {
    key_set_wait_hooks(nullptr, nullptr);
    key_flush();
    host_exam_state = 0;
    std::error_code ec;
    std::filesystem::remove_all(docs_, ec);
  }

  // Key names, "t:TEXT" for typed characters, and "DROP_BEGIN" and
  // "DROP_END" for the frame of a dropped script.
  static void keys(const std::vector<std::string>& items) {
    for (const std::string& item : items) {
      if (item == "DROP_BEGIN" || item == "DROP_END") {
        g_ed_script.push_back(
            {false, static_cast<uint16_t>(item == "DROP_BEGIN" ? KEY_DROP_BEGIN : KEY_DROP_END), 0, 0});
        continue;
      }
      if (item.rfind("t:", 0) == 0) {
        for (size_t i = 2; i < item.size(); ++i) g_ed_script.push_back({true, static_cast<uint8_t>(item[i]), 0, 0});
        continue;
      }
      EdKey k{false, 0, 0, 0};
      ASSERT_TRUE(key_name_position(item, &k.column, &k.row)) << item;
      g_ed_script.push_back(k);
    }
  }
  void put(const std::string& name, const std::string& text) const {
    std::ofstream(root_ / name, std::ios::binary) << text;
  }
  std::string file(const std::string& name) const {
    std::ifstream in(root_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(root_ / name); }
  // Runs the editor on a script and returns the name buffer afterwards.
  std::string edit(const std::string& name) {
    std::strncpy(name_, name.c_str(), sizeof name_ - 1);
    pyapp_editor(name_);
    return name_;
  }
  // A text block for the dialogs that look at it.
  static void hold_block() {
    g_pyedit.block = static_cast<PyeditBlock*>(host_heap_alloc(sizeof(PyeditBlock)));
    ASSERT_NE(g_pyedit.block, nullptr);
    PyeditState st{};
    pyedit_clear(st, nullptr);
  }

  std::filesystem::path docs_, root_;
  char name_[kPyeditNameSize] = {};
};
