#pragma once
// A text block on the firmware heap, a fresh storage root and main memory,
// insert mode, and helpers that fill the block from text and read it back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/python/editor/pyedit.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/python/syntax/pyedit_colour.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/heap.h"
#include "host/core/host_settings.h"
#include "platform/paths.h"
#include "platform/replace.h"
#include "tests/support/temp_storage.h"

// Faults: every storage write fails while set; the next n growths of a
// main-memory item fail.
inline bool g_fls_write_fails = false;
inline int g_mm_insert_fails = 0;

class EditorTest : public testing::Test {
 protected:
  void SetUp() override {
    make_temp_storage("pyedit", &docs_, &root_);
    ASSERT_EQ(var_reset_all(), 0);
    pyfiles_reset();
    ASSERT_EQ(mm_create_folder(kPyScriptFolder, nullptr), 0);
    host_exam_state = 0;
    g_fls_write_fails = false, g_mm_insert_fails = 0;
    g_setup_record[SETUP_INSERT] = 2;
    g_pyedit.block = static_cast<PyeditBlock*>(host_heap_alloc(sizeof(PyeditBlock)));
    ASSERT_NE(g_pyedit.block, nullptr);
    pyedit_clear(st_, nullptr);
  }
  void TearDown() override {
    host_heap_free(g_pyedit.block);
    g_pyedit.block = nullptr;
    host_exam_state = 0;
    g_fls_write_fails = false, g_mm_insert_fails = 0;
    std::error_code ec;
    std::filesystem::remove_all(docs_, ec);
  }

  // Fills the block by the load rules; false when it did not fit.
  bool fill(const std::string& text) {
    struct Src { const std::string* t; size_t at; } src{&text, 0};
    auto next = [](void* ctx) {
      auto* s = static_cast<Src*>(ctx);
      return s->at < s->t->size() ? static_cast<int>(static_cast<uint8_t>((*s->t)[s->at++])) : -1;
    };
    pyedit_clear_from_line(1);
    int lines = 0, widest = 0;
    if (!pyedit_fill(next, &src, &lines, &widest)) return false;
    st_.line_count = lines;
    st_.widest = widest;
    return true;
  }
  // The lines as shown (kept bytes as "?"), each cut at its end mark.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (int l = 1; l <= st_.line_count; ++l) {
      std::string s;
      for (int c = 0; c < kPyeditCells; ++c) {
        uint16_t v = g_pyedit.block->lines[l - 1].cells[c];
        if (v == kPyeditEndMark || v == kPyeditEndText || v == 0) break;
        s += v < 0x80 ? static_cast<char>(v) : '?';
      }
      out.push_back(s);
    }
    return out;
  }
  void at(int line, int column) {
    st_.cursor.line = line;
    st_.cursor.column = column;
    pyedit_view_follow(st_);
  }

  // Temporary files of a replacement left in the storage root.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(root_)) {
      std::string name = e.path().filename().string();
      if (name.rfind(kPlatReplacePrefix, 0) == 0) out.push_back(name);
    }
    return out;
  }

  // Fills main memory with one item ("@FILL" "big") until `bytes` stay free.
  static void leave_free(uint32_t bytes) {
    if (mm_find_folder("@FILL", nullptr) != MM_OK) {
      ASSERT_EQ(mm_create_folder("@FILL", nullptr), 0);
    }
    ASSERT_GE(mm_free_space(), bytes + kMmItemEntrySize + 4);
    const uint32_t filler = (mm_free_space() - bytes - kMmItemEntrySize) & ~3u;
    ASSERT_EQ(var_create_in_folder("@FILL", "big", filler, nullptr), 0);
  }

  std::filesystem::path host(const std::string& rel) const { return root_ / rel; }
  void put(const std::string& rel, const std::string& bytes) const {
    std::ofstream(host(rel), std::ios::binary) << bytes;
  }
  std::string get(const std::string& rel) const {
    std::ifstream in(host(rel), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  PyeditState st_{};
  std::filesystem::path docs_, root_;
};
