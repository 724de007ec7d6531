#pragma once
// A fresh main memory with list file 1 current and exact forms off, and
// small builders of stored values for the list and matrix tests.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/heap.h"

class ListItemTest : public testing::Test {
 protected:
  void SetUp() override {
    host_heap_free_all();
    var_work_slots_forget();
    ASSERT_EQ(var_reset_all(), 0);
    g_setup_record[SETUP_LIST_FILE] = 1;
    g_setup_record[SETUP_EXACT_RESULTS] = 0;
  }
  void TearDown() override { var_free_all(); }

  static std::vector<uint8_t> real(const char* text) {
    BcdWork w;
    num_parse_text(text, &w);
    BcdReal r;
    num_from_work(&w, &r);
    return {r.bytes, r.bytes + 12};
  }
  // A value; a nonzero imaginary part sets the complex mark.
  static CalcValue value(const char* re, const char* im = "0") {
    CalcValue v = {};
    auto r = real(re), i = real(im);
    std::memcpy(v.b, r.data(), 12);
    std::memcpy(v.b + 12, i.data(), 12);
    if (std::string(im) != "0") v.b[0] |= 0x80;
    return v;
  }
  // A list value of reals in a new work block.
  static ListRef list_value(const std::vector<const char*>& elements) {
    ListRef v = {};
    uint32_t n = static_cast<uint32_t>(elements.size());
    uint32_t h = var_alloc(12 * n);
    for (uint32_t k = 0; k < n; ++k)
      std::memcpy(static_cast<uint8_t*>(var_work_block_ptr(h)) + 12 * k, real(elements[k]).data(), 12);
    v.b[0] = kValListKind;
    v.b[2] = static_cast<uint8_t>(n), v.b[3] = static_cast<uint8_t>(n >> 8);
    listref_set_handle(v, h);
    return v;
  }
  // The whole bytes of an item of "main"; empty when absent.
  static std::vector<uint8_t> item(const char* name) { return named("main", name); }
  // The same for an item of any folder.
  static std::vector<uint8_t> named(const char* folder, const char* name) {
    MmItemInfo info;
    if (mm_find_item(folder, name, &info)) return {};
    return {mm_area() + info.data, mm_area() + info.data + info.size};
  }
  // Fills main memory so that `left` bytes stay free.
  static void leave_free(uint32_t left) {
    uint32_t size = (mm_free_space() - left - kMmItemEntrySize) & ~3u;
    ASSERT_EQ(mm_write_item("main", "ZFILL", 138, size, nullptr), 0);
    ASSERT_EQ(mm_free_space(), left);
  }
};
