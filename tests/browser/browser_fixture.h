/*
 * Gives the browser tests two ways in: run() plays the queued keys through the whole dialog, and
 * list() fills g_browse and calls the listing code alone. Tests make their files with put() and
 * folder() and queue their keys after SetUp, which creates the root and empties the queue. After
 * run(), chosen() reads the answer from path_, and sink_ has the texts that were drawn. The
 * dialog's state lives in the global g_browse, where tests look up the cursor, level and menu.
 */
#pragma once
// A fresh storage root, a white screen, an empty key queue and English
// messages; keys are queued before the dialog runs (a dialog that waited
// for more would block), and every drawn text is collected.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "firmware/browser/browse.h"
#include "firmware/browser/browse_internal.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/fls/fls.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "tests/support/temp_storage.h"
#include "tests/support/text_sink.h"

class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    make_temp_storage("browse", &docs_, &root_);
    fls_protect_read_only = 1;

    plat_clock_set_mode(ClockMode::Virtual);
    // Stops the test if the memory cannot be made, before the lines below write to the screen and
    // the setup record.
    ASSERT_TRUE(calc_memory_create());
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    host_set_sink(&sink_);
    key_set_wait_hooks(nullptr, nullptr);
    key_flush();
    std::memset(g_setup_record, 0, kSetupSize);
    g_setup_record[SETUP_INSERT] = 1;
    g_key_hooks = {};
    fkey_reset_all();
    popup_stack_reset();
    g_cursor.on = 0;
    g_cursor.pixel_mode = 0;
    g_display_colour_mode = 1;
    msg_set_language(0);
  }
  void TearDown() override {
    key_flush();
    // sink_ is a member of the fixture, so it is unhooked before the fixture is destroyed; later
    // drawing would otherwise go to a dead object.
    host_set_sink(nullptr);
    // With an error code the removal does not throw, so a leftover folder cannot fail a test.
    std::error_code ec;
    std::filesystem::remove_all(docs_, ec);
  }

  static void queue(std::initializer_list<uint16_t> codes) {
    // The second argument tells the kinds of input apart: 2 goes with key codes here, 1 with
    // characters in queue_char().
    for (uint16_t c : codes) key_push_code(c, 2);
  }
  static void queue_char(char c) { key_push_code(static_cast<uint16_t>(c), 1); }

  std::filesystem::path host(const std::string& rel) const { return root_ / rel; }
  void put(const std::string& rel, size_t size) const {
    std::filesystem::create_directories(host(rel).parent_path());
    std::ofstream(host(rel), std::ios::binary) << std::string(size, 'x');
  }
  void folder(const std::string& rel) const { std::filesystem::create_directories(host(rel)); }

  static std::vector<StorageUnit> P(const std::string& text) {
    auto p = fls_path_from_text(text);
    // Padded with zeros to the full limit, because the dialog writes its answer back into the
    // buffer it was given.
    p.resize(kStoragePathLimit, 0);
    return p;
  }
  static std::string text_of(const StorageUnit* p) {
    std::string s;
    // Ends at 0 or at 0xFFFF. Each unit is narrowed to a char, which suits the plain ASCII paths
    // of these tests.
    for (int i = 0; p[i] && p[i] != 0xFFFF; ++i) s += static_cast<char>(p[i]);
    return s;
  }
  // Runs the dialog on queued keys: the result and the path it gave.
  uint32_t run(int mode, int flag1, int flag2, const std::string& start = "") {
    path_ = P(start);
    // An empty start means a buffer of nothing but zeros, whatever the conversion made of the
    // empty text.
    if (start.empty()) std::fill(path_.begin(), path_.end(), 0);
    return browse_select_file(nullptr, path_.data(), mode, flag1, flag2);
  }
  std::string chosen() const { return text_of(path_.data()); }

  // Lists a folder as the dialog does, outside the dialog.
  int list(const std::string& folder_path, int mode, int flag1 = 0) {
    // Gives back the array of an earlier call, since clearing the list further down would lose the
    // pointer to it. The new array is allocated after that clearing for the same reason.
    browse_free_entries();
    auto p = P(folder_path);
    fls_wcopy(p.data(), g_browse.path);
    g_browse.mode = mode;
    g_browse.flag1 = flag1;
    g_browse.level = 0;
    g_browse.top = 0;
    std::memset(&g_browse.list, 0, sizeof g_browse.list);
    browse_alloc_entries();
    return browse_list_folder(&g_browse.list, 0);
  }
  // Reads the entry array, so it is meant for use after list(); the dialog has already freed the
  // array when run() returns.
  std::vector<std::string> short_names() const {
    std::vector<std::string> out;
    for (int i = 0; i < g_browse.list.count; ++i) out.emplace_back(g_browse.list.entries[i].short_name);
    return out;
  }

  std::filesystem::path docs_, root_;
  TextSink sink_;
  std::vector<StorageUnit> path_;
};
