// The script file layer over both stores: main-memory items of "@PYTHON"
// in the examination mode, storage files otherwise.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../storage/fls_fixture.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/host_settings.h"

namespace {
// Main memory freshly formatted, "@PYTHON" made, the examination mode on.
class MemoryScripts : public testing::Test {
 protected:
  // The folder is made after var_reset_all, which would otherwise wipe it.
  void SetUp() override {
    ASSERT_EQ(var_reset_all(), 0);
    mm_create_folder(kPyScriptFolder, nullptr);
    host_exam_state = EXAM_ON;
    pyfiles_reset();
  }
  // The handles are closed while the mode still selects main memory as the store.
  void TearDown() override {
    pyport_close_all();
    host_exam_state = EXAM_NORMAL;
  }
  // Gives the raw bytes of an item, its length header included, or an empty vector when there is
  // no such item. info.data is an offset into the main memory area, not a pointer.
  static std::vector<uint8_t> item(const char* name) {
    MmItemInfo info;
    if (mm_find_item(kPyScriptFolder, name, &info) != MM_OK) return {};
    return {mm_area() + info.data, mm_area() + info.data + info.size};
  }
};

TEST_F(MemoryScripts, FiveBytesIntoANewItemMakeTwelve) {
  ASSERT_EQ(pyport_create("new"), 0);
  // A new item is nothing but its four-byte length, which is 0.
  EXPECT_EQ(item("new"), (std::vector<uint8_t>{0, 0, 0, 0}));
  int32_t h = pyport_open(3, "new");
  ASSERT_GE(h, kPyMemHandleBit);
  EXPECT_EQ(pyport_write(h, "hello", 5), 5);
  // Four length bytes, high byte first, and five of text make 9, padded with zeros to a multiple
  // of four: 12. The header still says 5, so the padding never counts as text.
  EXPECT_EQ(item("new"), (std::vector<uint8_t>{0, 0, 0, 5, 'h', 'e', 'l', 'l', 'o', 0, 0, 0}));
  EXPECT_EQ(pyport_length(h), 5);
  // A null name is allowed when only the return value is wanted.
  EXPECT_EQ(pyport_record_info(h, nullptr), 5);
}

TEST_F(MemoryScripts, WriteInsideTheTextKeepsTheBytesAfterIt) {
  ASSERT_EQ(pyport_create("s"), 0);
  int32_t h = pyport_open(3, "s");
  ASSERT_EQ(pyport_write(h, "abcdefghij", 10), 10);
  ASSERT_EQ(pyport_close(h), 0);
  // Opening again moves the position back to the start and, in mode 3, leaves the old text in
  // place.
  h = pyport_open(3, "s");
  EXPECT_EQ(pyport_write(h, "XY", 2), 2);
  auto data = item("s");
  // The text starts behind the four header bytes. Overwriting two of its ten bytes must neither
  // cut it nor lengthen it, so the low length byte stays 10.
  EXPECT_EQ(std::string(data.begin() + 4, data.begin() + 14), "XYcdefghij");
  EXPECT_EQ(data[3], 10);
  EXPECT_EQ(pyport_length(h), 10);
}

TEST_F(MemoryScripts, ReadsFromTheStartAndEndsWithZero) {
  ASSERT_EQ(pyport_create("r"), 0);
  int32_t h = pyport_open(2, "r");
  ASSERT_EQ(pyport_write(h, "abc", 3), 3);
  // The write left the position at the end, so the script is closed and opened again to read from
  // the start.
  pyport_close(h);
  h = pyport_open(1, "r");
  char buf[8] = {'?', '?'};
  EXPECT_EQ(pyport_read(h, buf, 2), 2);
  EXPECT_EQ(std::string(buf, 2), "ab");
  // Eight bytes are asked for but one is left: the count returned is what was really read.
  EXPECT_EQ(pyport_read(h, buf, 8), 1);
  EXPECT_EQ(buf[0], 'c');
  EXPECT_EQ(pyport_read(h, buf, 8), 0);
  // At the end a 0 is stored in the buffer, replacing the c of the read before.
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(pyport_read(h, buf, 0), 0);
}

TEST_F(MemoryScripts, NamesAndRecords) {
  ASSERT_EQ(pyport_create("abc"), 0);
  // Capitals find the lower-case item; nine bytes are refused.
  int32_t h = pyport_open(1, "ABC");
  EXPECT_GE(h, kPyMemHandleBit);
  char name[16] = "";
  EXPECT_EQ(pyport_record_info(h, name), 0);
  EXPECT_STREQ(name, "abc");
  EXPECT_EQ(pyport_open(1, "abcdefghi"), -1);
  EXPECT_EQ(pyport_open(1, "missing"), -1);
  EXPECT_EQ(pyport_create("abc"), -13);
  // An open record blocks deleting the script.
  EXPECT_EQ(pyport_delete_script("Abc"), -8);
  pyport_close(h);
  EXPECT_EQ(pyport_delete_script("abc"), 0);
  EXPECT_EQ(pyport_delete_script("abc"), -1);
  // Invalid handles.
  EXPECT_EQ(pyport_close(h), -1);
  EXPECT_EQ(pyport_read(5, name, 1), -1);
  // A handle with the memory bit still needs an open record behind its index.
  EXPECT_EQ(pyport_length(kPyMemHandleBit + 40), -1);
}

TEST_F(MemoryScripts, FortyFirstRecordIsRefused) {
  ASSERT_EQ(pyport_create("x"), 0);
  // One script may be open many times, and the records are handed out from the lowest index
  // upwards.
  for (int i = 0; i < kPyFileSlots; ++i) ASSERT_EQ(pyport_open(1, "x"), kPyMemHandleBit + i);
  EXPECT_EQ(pyport_open(1, "x"), -12);
  pyport_close_all();
  // Closing all frees the records, so numbering begins at the first one again.
  EXPECT_EQ(pyport_open(1, "x"), kPyMemHandleBit);
}

TEST_F(MemoryScripts, FreeSpaceIsMainMemory) {
  uint32_t free_bytes = 0;
  var_memory_usage(nullptr, nullptr, &free_bytes);
  EXPECT_EQ(pyport_free_space(), free_bytes);
}

class StorageScripts : public StorageRoot {
 protected:
  void SetUp() override {
    StorageRoot::SetUp();
    host_exam_state = EXAM_NORMAL;
    pyfiles_reset();
    g_pyapp_folder[0] = 0;
  }
  // Open scripts are closed before the base class runs its own TearDown.
  void TearDown() override {
    pyport_close_all();
    g_pyapp_folder[0] = 0;
    StorageRoot::TearDown();
  }
  // Reads a script in pieces of seven bytes, so that longer texts cross several reads: the ten
  // bytes of "print(1)\r\n" come as 7 and 3. A failed open is returned as text, which lets one
  // comparison cover contents and error codes alike. A negative read result ends the loop just as
  // the end of the file does.
  std::string read_all(const char* name) {
    int32_t h = pyport_open(1, name);
    if (h < 0) return "error " + std::to_string(h);
    std::string out;
    char buf[7];
    for (int n; (n = pyport_read(h, buf, sizeof buf)) > 0;) out.append(buf, n);
    pyport_close(h);
    return out;
  }
};

TEST_F(StorageScripts, ShortFilesAndMarksReadFromTheirStart) {
  // Only the complete three-byte mark EF BB BF is skipped: 13 bytes with it read as 10. The first
  // two bytes alone are ordinary text, and files shorter than the mark must not lose anything
  // while it is looked for.
  struct Case {
    const char* bytes;
    size_t n;
    const char* text;
  } cases[] = {
      {"a", 1, "a"},
      {"ab", 2, "ab"},
      {"\xEF\xBB", 2, "\xEF\xBB"},
      {"\xEF\xBB\xBF", 3, ""},
      {"\xEF\xBB\xBFprint(1)\r\n", 13, "print(1)\r\n"},
      {"print(2)\n", 9, "print(2)\n"},
  };
  for (const Case& c : cases) {
    put("t.py", std::string(c.bytes, c.n));
    EXPECT_EQ(read_all("t.py"), c.text) << c.n;
  }
  EXPECT_EQ(read_all("missing.py"), "error -1");
}

TEST_F(StorageScripts, PathsFolderAndPrefix) {
  std::filesystem::create_directories(host("sub"));
  put("sub/util.py", "X = 1\n");
  std::strcpy(g_pyapp_folder, "sub");
  EXPECT_EQ(read_all("util.py"), "X = 1\n");
  // The prefix is accepted in capitals and does not switch off the current folder: the only
  // util.py lies in sub.
  EXPECT_EQ(read_all("\\\\FLS0\\util.py"), "X = 1\n");
  // A folder that already ends in a backslash gives the same path.
  std::strcpy(g_pyapp_folder, "sub\\");
  EXPECT_EQ(read_all("util.py"), "X = 1\n");
  g_pyapp_folder[0] = 0;
  EXPECT_EQ(read_all("sub\\util.py"), "X = 1\n");
  EXPECT_EQ(read_all("abcdefghi.py"), "error -1");  // nine characters are a name like any
}

TEST_F(StorageScripts, LongPathsAndNamesLeavingTheFolderAreRefused) {
  // "\\fls0\" (7) + folder (200) + "\" + name: 265 characters are a
  // path (of a missing file), 266 are refused.
  std::strcpy(g_pyapp_folder, std::string(200, 'd').c_str());
  // 7 + 200 + 1 + 57 = 265, so the answer is -1 for a missing file; one letter more gives the
  // refusal, -3.
  EXPECT_EQ(pyport_open(1, std::string(57, 'n').c_str()), -1);
  EXPECT_EQ(pyport_open(1, std::string(58, 'n').c_str()), -3);
  EXPECT_EQ(pyport_create(std::string(58, 'n').c_str()), -3);
  g_pyapp_folder[0] = 0;
  put("ok.py", "1");
  // Refused are steps to the parent, even behind a sub-folder or the prefix, a step to the folder
  // itself, a forward slash and a control character.
  for (const char* bad : {"..\\x.py", "sub\\..\\..\\x.py", ".\\ok.py", "a/b.py", "ok\x01.py", "\\\\fls0\\..\\x.py"}) {
    EXPECT_EQ(pyport_open(1, bad), -3) << bad;
    EXPECT_EQ(pyport_create(bad), -3) << bad;
    EXPECT_EQ(pyport_delete_script(bad), -3) << bad;
  }
  // The delete of ".\ok.py" was refused as well, so the file it would have named is still there.
  EXPECT_TRUE(exists("ok.py"));
}

TEST_F(StorageScripts, TwoByteLettersNameTheirHostFiles) {
  // e acute (0xE6 0x0A), S acute (0xE5 0x2F), L stroke (0xE5 0x2A) and pi
  // (0xE6 0x4F): partner bytes that are a line end, a slash, a star and a
  // capital letter.
  struct Case {
    // calc is the name as the script layer takes it, host the UTF-8 name on disk. Some literals
    // are cut after an escape because a following a or digit would be read as part of the hex
    // number.
    const char* calc;
    const char* host;
  } cases[] = {{"\xE6\x0At\xE6\x0A.py", "\xC3\xA9t\xC3\xA9.py"},
               {"\xE5\x2F"
                "a.py",
                "\xC5\x9A"
                "a.py"},
               {"\xE5\x2A"
                "a.py",
                "\xC5\x81"
                "a.py"},
               {"\xE6\x4F.py", "\xCF\x80.py"}};
  for (const Case& c : cases) {
    put(c.host, "print(1)\n");
    EXPECT_EQ(read_all(c.calc), "print(1)\n") << c.host;
    // Lower-casing the name keeps the partner byte.
    char lower[16] = {};
    pyport_lower_name(c.calc, lower);
    // Lowering byte by byte would turn the pair 0xE6 0x4F into 0xE6 0x6F, a different name.
    EXPECT_EQ(std::string(lower).substr(0, 2), std::string(c.calc).substr(0, 2)) << c.host;
  }
  EXPECT_EQ(pyport_create("\xE6\x4F"
                          "2.py"),
            0);
  EXPECT_TRUE(
      exists("\xCF\x80"
             "2.py"));
  // A sub-folder with a slash partner in its name.
  std::filesystem::create_directories(host("\xC5\x9A"));
  put("\xC5\x9A/m.py", "M");
  // This 0x2F is the second half of a letter, so it must neither split the folder nor be refused
  // as a slash.
  std::strcpy(g_pyapp_folder, "\xE5\x2F");
  EXPECT_EQ(read_all("m.py"), "M");
  g_pyapp_folder[0] = 0;
}

TEST_F(StorageScripts, FullHandleTableRefusesTheOpen) {
  put("f.py", "x");
  std::vector<int32_t> held;
  for (int i = 0; i < kPyFileSlots; ++i) {
    int32_t h = pyport_open(1, "f.py");
    ASSERT_GE(h, 0);
    held.push_back(h);
  }
  // Storage answers a full table with -8, where main memory gives -12.
  EXPECT_EQ(pyport_open(1, "f.py"), -8);
  pyport_close(held.back());
  // Closing one handle is enough for the next open; TearDown closes the rest.
  EXPECT_GE(pyport_open(1, "f.py"), 0);
}

TEST_F(StorageScripts, CreateWriteDelete) {
  EXPECT_EQ(pyport_create("n.py"), 0);
  EXPECT_EQ(get("n.py"), "");
  EXPECT_LT(pyport_create("n.py"), 0);
  int32_t h = pyport_open(2, "n.py");
  ASSERT_GE(h, 0);
  EXPECT_EQ(pyport_write(h, "abc", 3), 3);
  // The length is asked while the script is open, the file's contents only after the close.
  EXPECT_EQ(pyport_length(h), 3);
  pyport_close(h);
  EXPECT_EQ(get("n.py"), "abc");
  EXPECT_EQ(pyport_delete_script("n.py"), 0);
  EXPECT_FALSE(exists("n.py"));
  EXPECT_GT(pyport_free_space(), 0u);
}
}  // namespace

namespace {
TEST_F(MemoryScripts, RoomEnoughGoesOnWithoutAScreen) {
  // Makes sure the check meets enough room, the only case this test is about.
  ASSERT_GE(pyport_free_space(), kPyFreeMainMemory);
  EXPECT_EQ(pyapp_check_free_space(0), 30004u);
  EXPECT_EQ(pyapp_check_free_space(1), 30004u);
}

TEST_F(StorageScripts, RoomEnoughGoesOnWithoutAScreen) {
  // The storage store has a threshold of its own.
  ASSERT_GE(pyport_free_space(), kPyFreeStorage);
  EXPECT_EQ(pyapp_check_free_space(0), 30004u);
}
}  // namespace
