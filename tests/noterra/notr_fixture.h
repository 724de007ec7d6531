#pragma once
// A formatted main memory with the folders of the strip documents, no
// document open, and helpers that build edit buffers and read items back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "registry/key_codes.h"

using Bytes = std::vector<uint8_t>;

class NotrFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    var_reset_all();
    mm_create_folder("@NOTR", nullptr);
    mm_create_folder("@ROVUV", nullptr);
    g_notr_state = {};
  }

  // The document's bytes (empty when it is missing).
  static Bytes item(const char* folder = "@ROVUV", const char* name = "TEXT1") {
    MmItemInfo info;
    if (mm_find_item(folder, name, &info) != MM_OK) return {};
    return Bytes(mm_area() + info.data, mm_area() + info.data + info.size);
  }
  // Stores bytes as a document item and makes it the open one, unchecked.
  static void put(const Bytes& bytes, const char* folder = "@ROVUV", const char* name = "TEXT1") {
    ASSERT_EQ(mm_write_item(folder, name, kVarTypeNamed, static_cast<uint32_t>(bytes.size()), bytes.data()), MM_OK);
    std::strcpy(g_notr_state.doc_folder, folder);
    std::strcpy(g_notr_state.doc_item, name);
    g_notr_state.strip_count = static_cast<int32_t>(bytes[0]);
  }
  static uint32_t word(const Bytes& b, size_t at) {
    return static_cast<uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
  }
  // Strip i's offset and kind as stored.
  static uint32_t offset(const Bytes& b, int i) { return word(b, 4 + 4 * static_cast<size_t>(i)) & 0xFFFFFF; }
  static uint8_t kind(const Bytes& b, int i) {
    return static_cast<uint8_t>(word(b, 4 + 4 * static_cast<size_t>(i)) >> 24);
  }
  static uint32_t end_word(const Bytes& b) { return word(b, 4 + 4 * static_cast<size_t>(word(b, 0))); }
  // Every strip's data in order, from the directory.
  static std::vector<Bytes> strips(const Bytes& b) {
    std::vector<Bytes> out;
    const int n = static_cast<int>(word(b, 0));
    for (int i = 0; i < n; ++i) {
      const uint32_t from = offset(b, i), to = i + 1 < n ? offset(b, i + 1) : static_cast<uint32_t>(b.size());
      out.emplace_back(b.begin() + from, b.begin() + to);
    }
    return out;
  }

  static NotrLineBuffer line(const std::string& text, const Bytes& colors = {}) {
    NotrLineBuffer l;
    std::memset(&l, 0, sizeof l);
    std::memset(l.colors, kNotrPlainColor, sizeof l.colors);
    std::memcpy(l.text, text.data(), text.size());
    for (size_t k = 0; k < colors.size(); ++k) l.colors[k] = colors[k];
    l.has_colors = colors.empty() ? 0 : 1;
    return l;
  }
  static NotrMemoBuffer memo(const std::string& text = "", uint8_t color = kNotrNoMemoColor) {
    NotrMemoBuffer m;
    std::memset(&m, 0, sizeof m);
    std::memcpy(m.text, text.data(), text.size());
    m.color = color;
    return m;
  }
  // A text strip measured as an editor stores it, at n with the view kept.
  static int insert_text(int32_t n, const std::string& text, uint8_t kind = kNotrKindLine, const Bytes& colors = {}) {
    const NotrLineBuffer l = line(text, colors);
    NotrStripDesc desc = notr_desc(kind, 0, 0);
    notr_measure_strip(&desc, reinterpret_cast<const char*>(l.text));
    const NotrMemoBuffer m = memo();
    return notr_insert_strip(desc, &m, &l, n, nullptr, 1);
  }
  // "TEXT1" opened fresh: one empty text strip.
  static void open_text1() { ASSERT_EQ(notr_open_document("TEXT1"), KEY_REDISPLAY); }
};
