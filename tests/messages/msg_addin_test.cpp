// Language files and function-key labels: the entry parser on fixtures, the
// listing of "_chkFdr", reading through the storage operations, and the
// label lookups with their fallback to the English set.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "firmware/screen/messages/msg_addin_file.h"
#include "firmware/screen/messages/msg_labels.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/messages/msg_tables.h"
#include "firmware/storage/fls/fls.h"
#include "host/core/host_storage_paths.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {
using Bytes = std::vector<uint8_t>;

void put16(Bytes& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v >> 8);
  b[at + 1] = static_cast<uint8_t>(v);
}
void put32(Bytes& b, size_t at, uint32_t v) {
  put16(b, at, v >> 16);
  put16(b, at + 2, v & 0xFFFF);
}

struct Entry {
  int n;
  std::string data;  // bytes as stored; "" with none = no entry
  bool none = false;
};

// A language file: entries first..last; missing ones have no entry.
Bytes make_g3l(int first, int last, uint16_t cp, const std::vector<Entry>& entries) {
  size_t table = 0x1010, data_at = 0x1014 + 4 * static_cast<size_t>(last - first);
  Bytes b(data_at, 0);
  put16(b, 0x100A, first);
  put16(b, 0x100C, last);
  put16(b, 0x100E, cp);
  for (int n = first; n <= last; ++n) put32(b, table + 4 * (n - first), 0xFFFFFFFF);
  for (const Entry& e : entries) {
    if (e.none) continue;
    put32(b, table + 4 * (e.n - first), static_cast<uint32_t>(b.size() - data_at));
    b.insert(b.end(), e.data.begin(), e.data.end());
  }
  return b;
}

struct Buffer {
  Bytes bytes;
  bool fail = false;
};
int64_t buffer_read(void* context, uint32_t position, void* out, uint32_t count) {
  auto* b = static_cast<Buffer*>(context);
  if (b->fail) return -1;
  if (position >= b->bytes.size()) return 0;
  size_t n = std::min<size_t>(count, b->bytes.size() - position);
  std::memcpy(out, b->bytes.data() + position, n);
  return static_cast<int64_t>(n);
}

struct Parsed {
  int found;
  std::string text;  // up to the first 0 of the 192 bytes
  uint16_t cp;
};
Parsed parse(Buffer& buf, int32_t n) {
  uint8_t entry[kMsgAddinEntryBytes + 1] = {};
  std::memset(entry, 0x55, kMsgAddinEntryBytes);
  uint16_t cp = 0xAAAA;
  MsgByteSource s{&buf, buffer_read};
  int found = msg_addin_parse_entry(s, n, entry, &cp);
  entry[kMsgAddinEntryBytes] = 0;
  return {found, reinterpret_cast<char*>(entry), cp};
}

TEST(MsgAddinFile, EntriesOfAFixture) {
  std::string full192(192, 'A');
  Buffer buf{make_g3l(0, 1395, 936, {{5, std::string("HELLO", 6)}, {7, "", true}, {9, full192},
                                     {1395, std::string("LAST", 5)}})};
  ASSERT_EQ(buf.bytes.size() >= 0x25E0, true);
  struct {
    int32_t n;
    int found;
    std::string text;
  } cases[] = {
      {5, 1, "HELLO"}, {7, 0, ""}, {9, 1, full192}, {1395, 1, "LAST"},
      {1396, 0, ""},   {-1, 0, ""}, {100, 0, ""},
  };
  for (const auto& c : cases) {
    Parsed p = parse(buf, c.n);
    EXPECT_EQ(p.found, c.found) << c.n;
    EXPECT_EQ(p.text, c.text) << c.n;  // a miss leaves the entry cleared
    if (c.found) {
      EXPECT_EQ(p.cp, 936) << c.n;
    }
  }

  // Cut to 0x2000 bytes: entry 5's data lie past the end (read short, empty),
  // entry 1395's offset field does (no entry).
  Buffer cut{Bytes(buf.bytes.begin(), buf.bytes.begin() + 0x2000)};
  Parsed p5 = parse(cut, 5);
  EXPECT_EQ(p5.found, 1);
  EXPECT_EQ(p5.text, "");
  EXPECT_EQ(parse(cut, 1395).found, 0);

  // Too short for the numbers or the code page; a read that fails.
  for (size_t size : {size_t{0}, size_t{0x100B}, size_t{0x100F}}) {
    Buffer tiny{Bytes(buf.bytes.begin(), buf.bytes.begin() + size)};
    EXPECT_EQ(parse(tiny, 5).found, 0) << size;
  }
  Buffer broken{buf.bytes, true};
  EXPECT_EQ(parse(broken, 5).found, 0);
}

TEST(MsgAddinFile, HugeOffsetReadsNothingOutside) {
  Buffer buf{make_g3l(10, 12, 0, {{11, "X"}})};
  put32(buf.bytes, 0x1010 + 4, 0xFFFFFFF0);  // entry 11 far past the end
  Parsed p = parse(buf, 11);
  EXPECT_EQ(p.found, 1);
  EXPECT_EQ(p.text, "");
  EXPECT_EQ(parse(buf, 9).found, 0);  // below first
}

// A Documents folder with a storage root of its own, and storage operations
// that open the host files under it.
struct StorageFixture : testing::Test {
  fs::path docs;
  fs::path chk;
  MsgStorageOps saved_ops;
  void SetUp() override {
    fls_install_message_files();  // as the install list does
    saved_ops = g_msg_storage;
    char tmpl[] = "/tmp/orv_msg_XXXXXX";
    docs = mkdtemp(tmpl);
    plat_set_documents_dir(docs.string());
    host_documents_path(1);
    chk = docs / "Brenu" / "Sample Tavrox" / "_chkFdr";
    fs::create_directories(chk);
    g_msg_storage = {open_host, read_host, close_host};
    msg_set_language(0);
  }
  void TearDown() override {
    g_msg_storage = saved_ops;
    g_msg_label_set = 0;
    fs::remove_all(docs);
  }
  void write(const std::string& name, const Bytes& b) {
    std::ofstream(chk / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
  }
  // "\\fls0\..." to a host path under the storage root.
  static int32_t open_host(const uint16_t* path) {
    std::string p;
    for (; *path && *path != 0xFFFF; ++path) p += static_cast<char>(*path);
    const std::string prefix = "\\\\fls0\\";
    if (p.rfind(prefix, 0) != 0) return -1;
    std::string rest = p.substr(prefix.size());
    for (char& c : rest)
      if (c == '\\') c = '/';
    return ::open((host_storage_root() + rest).c_str(), O_RDONLY);
  }
  static int read_host(int32_t h, int32_t position, void* buffer, int32_t count) {
    return static_cast<int>(::pread(h, buffer, count, position));
  }
  static int close_host(int32_t h) { return ::close(h); }
};

TEST_F(StorageFixture, FindsOnlyLanguageFiles) {
  EXPECT_EQ(msg_find_addin_files(0, 0, nullptr), -1);
  write("one.g3l", make_g3l(0, 1, 0, {}));
  write("notes.txt", {1, 2});
  write("TWO.G3L", make_g3l(0, 1, 0, {}));
  fs::create_directory(chk / "dir.g3l");
  EXPECT_EQ(msg_find_addin_files(0, 0, nullptr), 1);
  uint16_t path[kMsgAddinPathUnits];
  std::memset(path, 0x77, sizeof path);
  ASSERT_EQ(msg_find_addin_files(1, 1, path), 1);
  std::string got;
  for (int i = 0; path[i]; ++i) got += static_cast<char>(path[i]);
  EXPECT_TRUE(got == "\\\\fls0\\_chkFdr\\one.g3l" || got == "\\\\fls0\\_chkFdr\\TWO.G3L") << got;
  EXPECT_EQ(path[kMsgAddinPathUnits - 1], 0);
  EXPECT_EQ(msg_find_addin_files(1, 5, path), 1);  // fewer files: the last index reached
  EXPECT_EQ(msg_find_addin_files(2, 0, path), -1);
}

TEST_F(StorageFixture, NameEndedByFFFillsWithFFFF) {
  write(std::string("ab\xff", 3) + "x.g3l", make_g3l(0, 1, 0, {}));
  uint16_t path[kMsgAddinPathUnits];
  ASSERT_EQ(msg_find_addin_files(1, 0, path), 0);
  EXPECT_EQ(path[16], 'b');
  EXPECT_EQ(path[17], 0xFFFF);
  EXPECT_EQ(path[kMsgAddinPathUnits - 1], 0xFFFF);
}

Bytes image_of(uint8_t fill) { return Bytes(192, fill); }

TEST_F(StorageFixture, LabelsFromAFileAndFallback) {
  uint8_t english[192], got[192];
  ASSERT_EQ(msg_fkey_label(6, english), 1);  // the next-page label of the English set
  int ink = 0;
  for (uint8_t b : english) ink += b != 0;
  EXPECT_GT(ink, 0);

  // Set index 2 and no file: the English label.
  g_msg_label_set = 2;
  ASSERT_EQ(msg_fkey_label(6, got), 1);
  EXPECT_EQ(std::memcmp(got, english, 192), 0);

  // A file whose entry 7 (label 6) is its own, entry 3 missing.
  Bytes img = image_of(0x81);
  write("lang.g3l", make_g3l(0, 1395, 0, {{7, std::string(img.begin(), img.end())}}));
  ASSERT_EQ(msg_fkey_label(6, got), 1);
  EXPECT_EQ(got[0], 0x81);
  EXPECT_EQ(got[191], 0x81);
  EXPECT_EQ(msg_label_from_file(0, 7, got), 1);
  EXPECT_EQ(msg_label_from_file(0, 3, got), 0);
  EXPECT_EQ(msg_label_from_file(1, 7, got), 0);  // no second file
  ASSERT_EQ(msg_fkey_label(2, got), 1);         // entry 3 missing: the English label 2
  uint8_t english2[192];
  g_msg_label_set = 0;
  msg_fkey_label(2, english2);
  EXPECT_EQ(std::memcmp(got, english2, 192), 0);

  // Set index 3 names a file that is not there.
  g_msg_label_set = 3;
  ASSERT_EQ(msg_fkey_label(6, got), 1);
  EXPECT_EQ(std::memcmp(got, english, 192), 0);
}

TEST_F(StorageFixture, ReadThroughStorage) {
  write("t.g3l", make_g3l(3, 4, 932, {{4, std::string(200, 'Q')}}));
  uint16_t path[kMsgAddinPathUnits];
  ASSERT_EQ(msg_find_addin_files(1, 0, path), 0);
  uint16_t cp = 0;
  const char* t = msg_read_addin_text(path, 4, &cp);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(cp, 932);
  EXPECT_EQ(std::strlen(t), 192u);  // 192 bytes without 0: the text ends in the 193rd
  EXPECT_EQ(msg_read_addin_text(path, 3, &cp), nullptr);
  g_msg_storage = {nullptr, nullptr, nullptr};  // no storage layer: no file opens
  EXPECT_EQ(msg_read_addin_text(path, 4, &cp), nullptr);
}

// The storage memory's own operations read a language file of "_chkFdr".
TEST_F(StorageFixture, ReadThroughTheStorageMemory) {
  g_msg_storage = saved_ops;
  Bytes img = image_of(0x3C);
  write("own.g3l", make_g3l(0, 1395, 0, {{7, std::string(img.begin(), img.end())}}));
  g_msg_label_set = 2;
  uint8_t got[192];
  ASSERT_EQ(msg_fkey_label(6, got), 1);
  EXPECT_EQ(got[0], 0x3C);
  EXPECT_EQ(got[191], 0x3C);
}

TEST(MsgLabels, BuiltInSets) {
  msg_set_language(0);
  g_msg_label_set = 0;
  g_msg_label_header = &kMsgLabelSetHeaders[0];
  uint16_t cp = 9;
  const char* text = nullptr;
  ASSERT_EQ(msg_lookup(&cp, 0, &text, 1), 1);
  EXPECT_STREQ(text, "English");
  EXPECT_EQ(cp, 0);
  g_msg_label_header = &kMsgLabelSetHeaders[1];
  ASSERT_EQ(msg_lookup(&cp, 0, &text, 1), 1);
  EXPECT_EQ(cp, 936);
  EXPECT_STREQ(text, "\xd6\xd0\xce\xc4");

  uint8_t a[192], b[192];
  // Label 0 is blank; a label without an image falls back to entry 1 (blank).
  ASSERT_EQ(msg_fkey_label(0, a), 1);
  for (uint8_t v : a) EXPECT_EQ(v, 0);
  ASSERT_EQ(msg_fkey_label(1300, a), 1);
  for (uint8_t v : a) EXPECT_EQ(v, 0);
  // Beyond the set: the English set's entry 1, blank. A negative label would
  // reach entry 0, the set's name, which is no image: nothing.
  std::memset(a, 0x33, sizeof a);
  ASSERT_EQ(msg_fkey_label(1395, a), 1);
  for (uint8_t v : a) EXPECT_EQ(v, 0);
  EXPECT_EQ(msg_fkey_label(-1, a), 0);
  EXPECT_EQ(a[0], 0);
  // The Chinese set draws its own words; symbols and command names stay as
  // in English.
  struct {
    int32_t label;
    bool same;
  } labels[] = {{178, false}, {404, false}, {1, false}, {6, true}, {149, true}, {1380, true}};
  for (const auto& l : labels) {
    g_msg_label_header = &kMsgLabelSetHeaders[1];
    msg_fkey_label(l.label, a);
    g_msg_label_header = &kMsgLabelSetHeaders[0];
    msg_fkey_label(l.label, b);
    EXPECT_EQ(std::memcmp(a, b, 192) == 0, l.same) << l.label;
  }
  // No message language: the label sets find nothing.
  int32_t saved = g_msg_language;
  g_msg_language = -1;
  EXPECT_EQ(msg_lookup(&cp, 7, &text, 1), 0);
  g_msg_language = saved;
  EXPECT_EQ(msg_lookup(&cp, 7, &text, 2), 0);  // unknown source
}

TEST(MsgLabels, MessagesAsSourceZero) {
  uint16_t cp = 9;
  const char* text = nullptr;
  msg_set_language(5);
  ASSERT_EQ(msg_lookup(&cp, 0, &text, 0), 1);
  EXPECT_STREQ(text, "Chinese");
  EXPECT_EQ(cp, 936);
  ASSERT_EQ(msg_lookup(&cp, 57, &text, 0), 1);
  EXPECT_STREQ(text, "      \xd6\xd0\xb6\xcf       ");  // "Break" in code page 936
  EXPECT_EQ(cp, 936);
  msg_set_language(7);
  ASSERT_EQ(msg_lookup(&cp, 3145, &text, 0), 1);  // no Russian text: English
  EXPECT_STREQ(text, "Only python app");
  EXPECT_EQ(cp, 0);
  ASSERT_EQ(msg_lookup_builtin(3, &text, 0, &cp), 1);
  EXPECT_STREQ(text, "   Yes:[F1]      ");
  EXPECT_EQ(msg_lookup_builtin(3, &text, 5, &cp), 0);
}
}  // namespace
