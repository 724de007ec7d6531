/*
 * Gives each test a fresh calculator state and the helpers to make programs, feed keys and read
 * results back. A test stores an item, picks it into window_, fills the key queue and then calls a
 * screen, which takes its keys from that queue. Afterwards the test checks the stored item, a file
 * under root_ or the texts that sink_ gathered. Keys stay queued between screens, so a test that
 * runs several calls drain() between them.
 */
#pragma once
// A formatted main memory, a fresh storage root, a white screen, English
// messages and a key queue filled before a screen runs. Program items are
// made directly; every drawn text is kept with its position.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/python/proglist/proglist.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"
#include "tests/support/temp_storage.h"

// Texts drawn, with where.
class PlacedTextSink : public HostSink {
 public:
  intptr_t on_message(uint32_t, uintptr_t, intptr_t) override { return 0; }
  void on_text(int x, int y, const char*, const std::vector<uint32_t>& units) override {
    std::string s;
    // Units from 128 up become '?', so searches work on ASCII text.
    for (uint32_t u : units) s += u < 128 ? static_cast<char>(u) : '?';
    texts.push_back({x, y, s});
  }
  // Looks inside one drawn piece at a time; words split over two draws are not joined.
  bool saw_part(const std::string& text) const {
    for (const auto& t : texts)
      if (t.text.find(text) != std::string::npos) return true;
    return false;
  }
  struct Placed {
    int x, y;
    std::string text;
  };
  std::vector<Placed> texts;
};

class ProgListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    ASSERT_EQ(mm_format(), 0);
    make_temp_storage("proglist", &docs_, &root_);
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    host_set_sink(&sink_);
    key_set_wait_hooks(nullptr, nullptr);
    // Playback must be off for the flush to drop keys left by an earlier test.
    g_key_playback = 0;
    key_flush();
    g_key_playback = 1;
    std::memset(g_setup_record, 0, kSetupSize);
    // 2 inserts and 1 overwrites; this must follow the memset, which clears the record.
    g_setup_record[SETUP_INSERT] = 2;
    g_key_hooks = {};
    fkey_reset_all();
    popup_stack_reset();
    g_cursor.on = 0;
    g_display_colour_mode = 1;
    msg_set_language(0);
    host_heap_free_all();
    window_ = PyListWindow{};
  }
  void TearDown() override {
    g_key_playback = 0;
    key_flush();
    // The sink is a member and dies with the fixture, so the host must let go of it here.
    host_set_sink(nullptr);
    std::filesystem::remove_all(docs_);
  }

  static void queue(std::initializer_list<uint16_t> codes) {
    for (uint16_t c : codes) key_push_code(c, 2);
  }
  static void type(std::initializer_list<uint16_t> codes) {
    for (uint16_t c : codes) key_push_code(c, 1);
  }
  // Drops the keys a screen left unread (playback keeps them otherwise).
  static void drain() {
    g_key_playback = 0;
    key_flush();
    g_key_playback = 1;
  }
  // A program item: password, mode byte, text.
  void program(const std::string& name, const std::string& text, uint8_t mode = 0, const std::string& pw = "") {
    // Room for a closing 0, then rounded up to a multiple of 4: 17 bytes become 20, 16 stay 16.
    std::vector<uint8_t> data((kProgHeader + text.size() + 1 + 3) / 4 * 4, 0);
    // The password has bytes 0 to 7; a longer one would run into the mode byte at 8.
    std::memcpy(data.data(), pw.data(), pw.size());
    data[8] = mode;
    std::memcpy(data.data() + kProgHeader, text.data(), text.size());
    ASSERT_EQ(mm_write_item(kPyProgramFolder, name.c_str(), kPyProgramType, static_cast<uint32_t>(data.size()),
                            data.data()),
              0);
  }
  // The item's data, or empty when it is missing.
  static std::string item(const char* folder, const std::string& name) {
    MmItemInfo info;
    if (mm_find_item(folder, name.c_str(), &info) != MM_OK) return "";
    return std::string(reinterpret_cast<const char*>(mm_area() + info.data), info.size);
  }
  static std::string text_of(const std::string& name) {
    std::string data = item(kPyProgramFolder, name);
    // Stops at the first 0 byte, which drops the padding but also cuts a text at a token such as
    // 0x7F 0x00.
    return data.size() > kProgHeader ? std::string(data.c_str() + kProgHeader) : "";
  }
  void select(const std::string& name) {
    pylist_load_window(name.c_str(), &window_, 0, 1);
    ASSERT_TRUE(window_.selected);
    // A name of 8 bytes may have no closing 0, hence the bound.
    ASSERT_EQ(std::string(window_.selected->name, strnlen(window_.selected->name, 8)), name);
  }
  static void write_file(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  PlacedTextSink sink_;
  std::filesystem::path docs_, root_;
  PyListWindow window_{};
};
