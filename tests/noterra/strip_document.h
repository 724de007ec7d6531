#pragma once
// A real Noterra document "NOTR1" of "@NOTR", open, for the tests of the
// packs and the strip switches: strip 0 is the application strip "APP"
// (its data: the strip word, then the pack), strip 1 the text "TAIL" that
// must stay behind a pack, and any file strips after it.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"

struct StripDocument {
  using Record = std::array<uint8_t, kNotrFileStripSize>;

  // Makes the document with the cursor on the application strip; `strip_word`
  // 0 makes a strip that never started. False when main memory refused.
  static bool make(uint32_t strip_word) {
    g_notr_state = {};
    mm_create_folder("@NOTR", nullptr);
    if (var_create_in_folder("@NOTR", "NOTR1", 8, nullptr) != 0) return false;  // no strips yet
    std::strcpy(g_notr_state.doc_folder, "@NOTR");
    std::strcpy(g_notr_state.doc_item, "NOTR1");
    if (!notr_insert_strip(notr_desc(kNotrKindApp, 0, 0), nullptr, "APP", 0, nullptr, 0)) return false;
    NotrLineBuffer tail = {};
    std::memcpy(tail.text, "TAIL", 4);
    NotrMemoBuffer memo = {};
    memo.color = kNotrNoMemoColor;
    if (!notr_insert_strip(notr_desc(kNotrKindLine, 0, 0), &memo, &tail, 1, nullptr, 0)) return false;
    const int32_t at = notr_find_app_strip_data();
    return at >= 0 && mm_overwrite_bytes("@NOTR", "NOTR1", static_cast<uint32_t>(at), 4, &strip_word) == MM_OK;
  }

  // A file strip of a storage file, never saved, at the end.
  static bool add_file_strip(const std::string& path, uint32_t length) {
    Record r{};
    for (size_t i = 0; i < path.size(); ++i) r[2 * i] = static_cast<uint8_t>(path[i]);
    std::memcpy(r.data() + kFileStripLength, &length, 4);
    return notr_insert_strip(notr_desc(kNotrKindPicture, 0, 0), nullptr, nullptr, strips(), r.data(), 0) != 0;
  }
  static int32_t strips() {
    const uint8_t* doc = item();
    int32_t n = 0;
    if (doc) std::memcpy(&n, doc, 4);
    return n;
  }
  // File strip n's record as the document holds it.
  static Record record(int32_t n) {
    Record r{};
    if (const uint8_t* p = notr_strip_address(n)) std::memcpy(r.data(), p, r.size());
    return r;
  }
  static uint32_t field32(int32_t n, uint32_t at) {
    uint32_t v;
    std::memcpy(&v, record(n).data() + at, 4);
    return v;
  }
  static uint16_t state(int32_t n) {
    uint16_t v;
    std::memcpy(&v, record(n).data() + kFileStripState, 2);
    return v;
  }
  // The application strip's header byte 11: 0 when an earlier model made its data.
  static uint8_t* own_model_byte() {
    uint8_t* app = notr_strip_address(0);
    return app ? app + 11 : nullptr;
  }

  // The application strip's data, from the strip word to strip 1.
  static std::vector<uint8_t> strip_data() {
    const uint8_t* doc = item();
    const int32_t at = notr_find_app_strip_data();
    if (!doc || at < 0) return {};
    return {doc + at, doc + data_offset(1)};
  }
  // Where strip n's data begin in the item.
  static uint32_t data_offset(int32_t n) {
    uint32_t word = 0;
    if (const uint8_t* doc = item()) std::memcpy(&word, doc + 4 + 4 * n, 4);
    return word & 0xFFFFFF;
  }
  static std::string text(int32_t n) {
    const char* t = notr_strip_text(n);
    return t ? t : "";
  }

 private:
  static const uint8_t* item() {
    MmItemInfo info;
    return mm_find_item("@NOTR", "NOTR1", &info) == MM_OK ? mm_area() + info.data : nullptr;
  }
};
