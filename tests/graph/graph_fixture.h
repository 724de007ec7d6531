#pragma once
// A fresh main memory and the SETUP record as after a reset, with helpers
// for stored reals and items.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/text/num_text.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/heap.h"
#include "tools/orvantis-probe/expr_driver.h"

class GraphTest : public testing::Test {
 protected:
  void SetUp() override {
    host_heap_free_all();
    for (int16_t i = 0; i < static_cast<int16_t>(kSetupSize); ++i) g_setup_record[i] = setup_default_byte(i);
    ASSERT_EQ(var_reset_all(), 0);
  }

  // Program text as a token string, with room behind its 0.
  static std::vector<uint8_t> tokens(const char* program_text) {
    std::vector<uint8_t> t;
    EXPECT_TRUE(expr_line_tokens(program_text, false, &t)) << program_text;
    t.insert(t.end(), 4, 0);
    return t;
  }
  static std::vector<uint8_t> real(const char* text) {
    const BcdReal r = num_real_from_text(text);
    return {r.bytes, r.bytes + 12};
  }
  // The 12 bytes at p as the real of `text`.
  static bool is(const uint8_t* p, const char* text) { return std::memcmp(p, real(text).data(), 12) == 0; }
  // The whole bytes of an item; empty when it is missing.
  static std::vector<uint8_t> item(const char* folder, const char* name) {
    MmItemInfo info;
    if (mm_find_item(folder, name, &info) != MM_OK) return {};
    const uint8_t* p = mm_area() + info.data;
    return {p, p + info.size};
  }
  static bool exists(const char* folder, const char* name) { return mm_find_item(folder, name, nullptr) == MM_OK; }
  // An item with these bytes, replacing one of the name.
  static void put_bytes(const char* folder, const char* name, uint8_t type, const uint8_t* data, uint32_t size) {
    if (exists(folder, name)) mm_delete_item(folder, name);
    ASSERT_EQ(mm_write_item(folder, name, type, size, data), MM_OK);
  }
  // An item of any size and type, as an imported file may leave one.
  static void put(const char* folder, const char* name, uint8_t type, uint32_t size, uint8_t fill = 0x11) {
    std::vector<uint8_t> bytes(size, fill);
    if (exists(folder, name)) mm_delete_item(folder, name);
    ASSERT_EQ(mm_write_item(folder, name, type, size, bytes.data()), MM_OK);
  }
};
