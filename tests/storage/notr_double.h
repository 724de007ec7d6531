#pragma once
// A Noterra document for the tests of the packs and the strip switches:
// strip 0 is an application strip whose data lie in "NOTR1" behind its name
// "APP" (the strip word, then a tail that must stay behind the pack), and
// strips 1 and 2 are file strips with 556-byte records. "NOTR1" begins with
// an empty strip directory, so that byte-order conversions pass over it.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/notrpack/notr_pack.h"
#include "firmware/storage/notrpack/notr_services.h"

struct NotrDouble {
  static constexpr int32_t kDataAt = 12;  // behind the directory, "APP" and its 0
  static inline uint8_t app_record[16];
  static inline std::vector<std::array<uint8_t, kNotrFileStripSize>> files;
  static inline int32_t shifted = 0;
  static inline int returns = 0;

  // Installs the hooks; `strip_word` 0 makes a strip that never started.
  static void install(uint32_t strip_word, bool with_notr1 = true) {
    std::memset(app_record, 0, sizeof app_record);
    app_record[11] = 1;
    files.clear();
    shifted = 0;
    returns = 0;
    g_notr.find_app_strip_data = [] { return kDataAt; };
    g_notr.current_index = [] { return 0u; };
    g_notr.strip_address = [](uint32_t n) -> uint8_t* {
      if (n == 0) return app_record;
      return n <= files.size() ? files[n - 1].data() : nullptr;
    };
    g_notr.get_strip_extent = [](uint32_t, uint32_t* out, uint32_t n) {
      out[0] = (n == 0 ? kNotrStripKindApp : kNotrStripKindFile) << 24;
      out[1] = out[2] = 0;
    };
    g_notr.delete_strip = [](uint32_t n) { std::memset(files[n - 1].data(), 0, kNotrFileStripSize); };
    g_notr.insert_strip = [](uint32_t n, const uint8_t* content, uint32_t) {
      std::memcpy(files[n - 1].data(), content, kNotrFileStripSize);
      return 0u;
    };
    g_notr.shift_offsets = [](int32_t n) { shifted += n; };
    g_notr.strip_return = [](uint32_t code) { returns += static_cast<int>(code); };
    if (!with_notr1) return;
    uint8_t notr1[24] = {0, 0, 0, 0, 0, 0, 0, 0, 'A', 'P', 'P', 0};
    std::memcpy(notr1 + kDataAt, &strip_word, 4);
    std::memcpy(notr1 + kDataAt + 4, "TAILTAIL", 8);
    mm_write_item("@NOTR", "NOTR1", 0xCE, sizeof notr1, notr1);
  }

  // A file strip of a storage file, never saved.
  static void add_file_strip(const std::string& path, uint32_t length) {
    std::array<uint8_t, kNotrFileStripSize> r{};
    for (size_t i = 0; i < path.size(); ++i) r[2 * i] = static_cast<uint8_t>(path[i]);
    std::memcpy(r.data() + kFileStripLength, &length, 4);
    files.push_back(r);
  }
  static uint32_t field32(int strip, uint32_t at) {
    uint32_t v;
    std::memcpy(&v, files[strip - 1].data() + at, 4);
    return v;
  }
  static uint16_t state(int strip) {
    uint16_t v;
    std::memcpy(&v, files[strip - 1].data() + kFileStripState, 2);
    return v;
  }

  // The strip's data in "NOTR1" (from the strip word on).
  static std::vector<uint8_t> strip_data() {
    MmItemInfo info;
    if (mm_find_item("@NOTR", "NOTR1", &info) != MM_OK) return {};
    const uint8_t* p = mm_area() + info.data;
    return {p + kDataAt, p + info.size};
  }
};
