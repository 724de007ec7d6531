#pragma once
// A clean firmware state for the CATALOG and menu tests: empty key queue,
// no shift, no menus, virtual clock, white screen, English texts. Keys are
// queued before the screen under test runs, so it never waits.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "firmware/catalog/catalog.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/menu_families/menus.h"
#include "firmware/screen/messages/msg_language.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"

class CatalogTest : public ::testing::Test {
 public:
  void SetUp() override {
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    host_set_sink(nullptr);
    key_flush();
    std::memset(g_setup_record, 0, kSetupSize);
    g_setup_record[SETUP_INSERT] = 1;
    msg_set_language(0);
    g_key_hooks = {};
    fkey_reset_all();
    g_fkey_family_disable = 0;
    g_kern_menu_flag = 0;
    g_kern_app_folder[0] = 0;
    g_kern_context = 1;  // as inside an application
    g_kern_feature_byte = 1;
    host_exam_state = EXAM_NORMAL;
    menus_install();
    catalog_install();
    catalog_history(CATHIST_CLEAR, nullptr, 0);
    g_catalog_position = {};
  }
  void TearDown() override {
    key_flush();
    host_exam_state = EXAM_NORMAL;
  }

  // A key by name: a character ('A') or a control code (30002).
  struct Key {
    uint32_t code;
    Key(char c) : code(static_cast<unsigned char>(c)) {}
    Key(uint32_t ctrl) : code(ctrl) {}
    bool is_char() const { return code < 256; }
  };
  static void queue(std::initializer_list<Key> keys) {
    for (const Key& k : keys) key_push_code(static_cast<uint16_t>(k.code), k.is_char() ? 1 : 2);
  }
};
