#pragma once
// The function lists on a fresh main memory: a white screen, an empty key
// queue, English messages, a running application, and keys queued before
// an editor or popup runs (one that waited for more would block).
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"
#include "tests/graph/graph_fixture.h"

struct ListKey {
  uint16_t code;
  bool is_char;
};
inline ListKey ctrl(uint32_t c) { return {static_cast<uint16_t>(c), false}; }
inline ListKey chr(uint16_t c) { return {c, true}; }

class FuncListTest : public GraphTest {
 protected:
  void SetUp() override {
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    GraphTest::SetUp();
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    host_set_sink(nullptr);
    key_set_wait_hooks(nullptr, nullptr);
    key_flush();
    g_key_hooks = {};
    fkey_reset_all();
    popup_stack_reset();
    g_cursor.on = 0;
    msg_set_language(0);
    app("@GRAPH");
  }
  void TearDown() override { key_flush(); }

  static void app(const char* folder) {
    std::memset(g_kern_app_folder, 0, sizeof g_kern_app_folder);
    std::strncpy(g_kern_app_folder, folder, 8);
  }
  static void queue(std::initializer_list<ListKey> keys) {
    for (const ListKey& k : keys) key_push_code(k.code, k.is_char ? 1 : 2);
  }
  // Stores program text as function n the way EXE does.
  static void store(int n, const char* program_text) {
    ASSERT_EQ(graph_func_store_entry(tokens(program_text).data(), n, 0, 0, 1), 0) << program_text;
  }
  static std::vector<uint8_t> func(int n) { return item("main", std::to_string(n).c_str()); }
  static std::string text_of(int n) {
    uint8_t t[kGraphFuncMaxText + 1];
    return reinterpret_cast<char*>(graph_func_read_text(n, t));
  }
  // A parametric function n of the given parts' lengths ("1" repeated).
  static void put_parametric(int n, size_t xt, size_t yt, bool separator = true) {
    std::string t(xt, '1');
    if (separator) t += static_cast<char>(kFuncSeparator) + std::string(yt, '2');
    // Type Param (1033), selected in Graph, style 2, then the text and its 0.
    // Items take whole words: the text is padded with zeros.
    std::string record = std::string("\x09\x04\x80\x02", 4) + t + std::string(1, '\0');
    record.resize((record.size() + 3) & ~size_t{3}, '\0');
    put_bytes("main", std::to_string(n).c_str(), 200, reinterpret_cast<const uint8_t*>(record.data()),
              static_cast<uint32_t>(record.size()));
  }
};
