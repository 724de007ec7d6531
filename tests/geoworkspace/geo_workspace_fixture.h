#pragma once
// A fresh main memory with folder "@GEOM", the Geometry workspace opened on
// an item, and a host that answers every key wait with EXIT (each wait is
// counted: a box shown) and counts whole-screen repaints.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/geometry/model/archive/docformat/geo_doc_guard.h"
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/screen/messages/msg_language.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/key_queue.h"
#include "host/headless/driver/key_names.h"
#include "platform/clock.h"
#include "tests/geometry/geo_test_items.h"
#include "tests/support/text_sink.h"

class GeoWorkspaceSink : public TextSink {
 public:
  intptr_t on_message(uint32_t code, uintptr_t, intptr_t) override {
    if (code == HM_REPAINT) ++repaints;
    return 0;
  }
  int repaints = 0;
};

class GeoWorkspaceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
    setup_reset();
    geo_test_fresh_memory();
    // A failed load of an earlier test's item must not refuse this one's.
    geo_doc_guard_note_load("T", 0);
    sink().clear();
    sink().repaints = 0;
    host_set_sink(&sink());
    key_flush();
    key_waits() = 0;
    key_set_wait_hooks(answer_exit, nullptr);
    fkey_reset_all();
    popup_stack_reset();
    msg_set_language(0);
    geo_selection_maker = nullptr;
    geo_tool = GeoToolState{};
    geo_host_repaint = 0;
  }
  void TearDown() override {
    geo_workspace_close();
    key_set_wait_hooks(nullptr, nullptr);
    host_set_sink(nullptr);
    key_flush();
    popup_stack_reset();
    geo_tool = GeoToolState{};
  }
  static void open(const char* item) {
    std::strncpy(geo_item_name, item, 8);
    geo_item_name[8] = 0;
    geo_workspace_open();
    ASSERT_NE(geo_document, nullptr);
    ASSERT_NE(geo_editor, nullptr);
  }
  static GeoWorkspaceSink& sink() {
    static GeoWorkspaceSink s;
    return s;
  }
  // Key waits since SetUp (each box shown waits once).
  static int& key_waits() {
    static int n = 0;
    return n;
  }

 private:
  static void answer_exit() {
    ++key_waits();
    int32_t column = 0, row = 0;
    if (key_queue_count() == 0 && key_name_position("EXIT", &column, &row)) key_post_matrix(column, row, 0, 0);
  }
};
