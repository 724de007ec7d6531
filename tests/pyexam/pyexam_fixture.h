#pragma once
// A formatted main memory with the folder "@PYTHON", the examination mode
// on, a white screen, English messages and an empty key queue. Keys are
// queued before a screen runs (a screen that waited for more would block),
// and every drawn text is collected with its y.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/python/exam_list/pylist.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"
#include "tests/support/text_sink.h"

class PyExamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    ASSERT_EQ(mm_format(), 0);
    mm_create_folder(kPyScriptFolder, nullptr);
    host_exam_state = EXAM_ON;
    pyfiles_reset();
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    host_set_sink(&sink_);
    key_set_wait_hooks(nullptr, nullptr);
    g_key_playback = 0;
    key_flush();
    // The queued keys stand for a key-log playback, which owns the queue:
    // a jump does not empty it.
    g_key_playback = 1;
    std::memset(g_setup_record, 0, kSetupSize);
    g_setup_record[SETUP_INSERT] = 1;
    g_key_hooks = {};
    fkey_reset_all();
    popup_stack_reset();
    g_cursor.on = 0;
    g_display_colour_mode = 1;
    msg_set_language(0);
    host_heap_free_all();
    g_pylist = PyListWindow{};
  }
  void TearDown() override {
    g_key_playback = 0;
    key_flush();
    host_set_sink(nullptr);
    host_exam_state = EXAM_NORMAL;
  }

  static void queue(std::initializer_list<uint16_t> codes) {
    for (uint16_t c : codes) key_push_code(c, 2);
  }
  static void type(const std::string& text) {
    for (char c : text) key_push_code(static_cast<uint16_t>(c), 1);
  }
  // A script item: the text length big-endian, the text, zeros to 4.
  static void script(const std::string& name, const std::string& text = "") {
    std::vector<uint8_t> data(4 + (text.size() + 3) / 4 * 4, 0);
    uint32_t n = static_cast<uint32_t>(text.size());
    data[0] = n >> 24, data[1] = n >> 16, data[2] = n >> 8, data[3] = n;
    std::memcpy(data.data() + 4, text.data(), text.size());
    ASSERT_EQ(mm_write_item(kPyScriptFolder, name.c_str(), kVarTypeNamed, static_cast<uint32_t>(data.size()),
                            data.data()),
              0)
        << name;
  }
  static void scripts(int count) {
    for (int i = 0; i < count; ++i) script(std::string(1, static_cast<char>('a' + i)) + ".py");
  }
  // Runs the list screen on the queued keys (the last one must end it).
  uint32_t run_list() {
    PyListWindow result{};
    uint32_t code = pyapp_memory_script_list(&result);
    selected_ = result.selected ? std::string(result.selected->name, strnlen(result.selected->name, 8)) : "";
    return code;
  }
  // The rows the screen drew last: row r (1..6) holds the text drawn at
  // work-area y 24 r (the trace counts from the status bar's top).
  std::vector<std::string> last_rows() const {
    std::vector<std::string> rows(7);
    for (size_t i = 0; i < sink_.texts.size(); ++i) {
      int y = sink_.ys[i] - 24;
      if (y % 24 == 0 && y / 24 >= 1 && y / 24 <= 6) rows[y / 24] = sink_.texts[i];
    }
    return rows;
  }
  std::vector<std::string> chain_names() const {
    std::vector<std::string> out;
    for (PyListEntry* e = g_pylist.first; e && out.size() < 16; e = pylist_next(e)) out.emplace_back(e->name);
    return out;
  }

  TextSink sink_;
  std::string selected_;
};
