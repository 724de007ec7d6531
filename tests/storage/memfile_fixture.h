/*
 * Builds memory files as byte strings and feeds them to the importer. A test describes groups of
 * records, memfile lays them out behind a 32-byte header, and the MemImport fixture writes the
 * bytes to a storage file, imports it and reads items or the whole area back. Main memory is
 * global, so SetUp resets it along with the popups, the language and the key queue before each
 * test.
 */
#pragma once
// Memory files built in a test, written below a fresh storage root and read
// into a fresh main memory.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/memimport/memimport.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"
#include "tests/storage/fls_fixture.h"

struct Rec {
  std::string folder, name;
  int8_t kind;
  std::string data;
  // Lets a record header claim a size that its data does not have.
  int32_t size = -1;  // the stored size when not the data's
};
struct Group {
  std::string name;
  std::vector<Rec> records;
};

// Writes the low n bytes of v, highest first: 0x1234 in 4 bytes gives 00 00 12 34. The string must
// already reach at + n.
inline void be(std::string& s, size_t at, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) s[at + i] = static_cast<char>(v >> (8 * (n - 1 - i)));
}
// Fills up with zero bytes or cuts to n, so a name of full length has no terminator.
inline std::string padded(const std::string& s, size_t n) { return (s + std::string(n, '\0')).substr(0, n); }

// A memory file of generation `gen`; `count` 0 counts the records.
inline std::string memfile(char gen, const std::vector<Group>& groups, int count = 0) {
  std::string body;
  int n = 0;
  for (const auto& g : groups) {
    std::string gh = padded(g.name, 20);
    // The count overwrites the last 2 of the 20 bytes, which leaves 18 for the group name.
    be(gh, 18, static_cast<uint32_t>(g.records.size()), 2);
    body += gh;
    for (const auto& r : g.records) {
      std::string rh = padded(r.folder, 8) + padded(r.name, 8) + std::string(8, '\0');
      rh[16] = static_cast<char>(r.kind);
      be(rh, 17, r.size < 0 ? static_cast<uint32_t>(r.data.size()) : static_cast<uint32_t>(r.size), 4);
      body += rh + r.data;
      ++n;
    }
  }
  std::string h(32, '\0');
  std::memcpy(h.data(), "DOROvovo", 8);
  h[8] = gen;
  h[12] = 0x10;
  // Covers header and body. One group with one 28-byte record gives 32 + 20 + 24 + 28 = 104
  // (0x68), so byte 14 becomes 0x68 + 0x41 = 0xA9.
  uint32_t length = static_cast<uint32_t>(32 + body.size());
  be(h, 16, length, 4);
  h[14] = static_cast<char>((length & 0xFF) + 0x41);
  be(h, 30, static_cast<uint32_t>(count ? count : n), 2);
  // Inverts the header after its last field is set; the body stays plain.
  for (char& c : h) c = static_cast<char>(~c);
  return h + body;
}

class MemImport : public StorageRoot {
 protected:
  void SetUp() override {
    StorageRoot::SetUp();
    plat_clock_set_mode(ClockMode::Virtual);
    ASSERT_TRUE(calc_memory_create());
    popup_stack_reset();
    msg_set_language(0);
    key_flush();
    var_reset_all();
  }
  void TearDown() override {
    key_flush();
    StorageRoot::TearDown();
  }
  int import(const std::string& bytes, int ask = 0) {
    put("m.g3m", bytes);
    return sfile_import_memory_file(P("\\\\fls0\\m.g3m").data(), ask, nullptr);
  }
  // "<absent>" keeps a missing item apart from any real content. The explicit size keeps zero
  // bytes in the data.
  static std::string item(const char* folder, const char* name, uint8_t* type = nullptr) {
    MmItemInfo info;
    if (mm_find_item(folder, name, &info) != MM_OK) return "<absent>";
    if (type) *type = info.type;
    return std::string(reinterpret_cast<const char*>(mm_area() + info.data), info.size);
  }
  std::string image() const { return std::string(reinterpret_cast<const char*>(mm_area()), kMmSize); }
};
