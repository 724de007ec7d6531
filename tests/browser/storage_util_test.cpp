// Companion files, the storage prefix test and the plus token.
#include <sys/stat.h>

#include "firmware/storage/sfile_paths/sfile_paths.h"
#include "tests/browser/browser_fixture.h"

namespace {
// The name is what follows the last backslash. A path without a folder gets the prefix at its
// start, and a bare folder yields the prefix alone.
TEST(CompanionPath, TakesTheFolderAndPutsDotUnderscoreBeforeTheName) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"PROG.g3m", "._PROG.g3m"},
      {"\\\\fls0\\PROG.g3m", "\\\\fls0\\._PROG.g3m"},
      {"\\\\fls0\\a\\b\\x.py", "\\\\fls0\\a\\b\\._x.py"},
      {"\\\\fls0\\", "\\\\fls0\\._"},
  };
  for (const Case& c : cases) {
    char out[kStoragePathLimit] = {};
    EXPECT_EQ(sfile_companion_path(c.in.c_str(), out), 1) << c.in;
    EXPECT_EQ(std::string(out), c.out) << c.in;
  }
}

TEST(CompanionPath, LengthLimit) {
  // The prefix has 7 characters, so this path has 263, the longest accepted, and its companion
  // 265. One more character returns 0 and leaves the output empty.
  std::string at_limit = "\\\\fls0\\" + std::string(263 - 7, 'a');
  char out[kStoragePathLimit] = {};
  EXPECT_EQ(sfile_companion_path(at_limit.c_str(), out), 1);
  EXPECT_EQ(std::strlen(out), 265u);
  std::string over = at_limit + "a";
  char out2[kStoragePathLimit] = {};
  EXPECT_EQ(sfile_companion_path(over.c_str(), out2), 0);
  EXPECT_EQ(out2[0], 0);
}

class CompanionFiles : public BrowserTest {};

TEST_F(CompanionFiles, ExistsAndDeleteEvenWhenReadOnly) {
  put("PROG.g3m", 4);
  EXPECT_EQ(sfile_companion_exists("\\\\fls0\\PROG.g3m"), 0);
  put("._PROG.g3m", 4);
  ::chmod(host("._PROG.g3m").c_str(), 0444);
  EXPECT_EQ(sfile_companion_exists("\\\\fls0\\PROG.g3m"), 1);
  // The companion was made read-only above, so the delete has to lift the read-only protection for
  // a moment and then restore it.
  sfile_companion_delete("\\\\fls0\\PROG.g3m");
  EXPECT_FALSE(std::filesystem::exists(host("._PROG.g3m")));
  EXPECT_TRUE(std::filesystem::exists(host("PROG.g3m")));
  EXPECT_EQ(fls_protect_read_only, 1) << "the protection in force comes back";
}

TEST_F(CompanionFiles, TooLongPathHasNoCompanionAndDeletesNothing) {
  std::string name(200, 'b');
  std::string path = "\\\\fls0\\" + std::string(57, 'a') + name;  // 264 characters
  ASSERT_EQ(path.size(), 264u);
  EXPECT_EQ(sfile_companion_exists(path.c_str()), 0);
  put("keep.txt", 1);
  sfile_companion_delete(path.c_str());
  EXPECT_TRUE(std::filesystem::exists(host("keep.txt")));
}

// The comparison ignores case and covers the first n characters, with the terminator counting as
// one. So n = 8 accepts the bare prefix but not the prefix followed by x, and n = 0 accepts
// anything.
TEST(StoragePrefix, Table) {
  struct Case {
    const char* path;
    int n, result;
  } cases[] = {
      {"\\\\FLS0\\x", 7, 0}, {"\\\\fls0\\x", 7, 0}, {"\\\\fls", 7, -1}, {"\\\\fls0\\", 0, 0},
      {"anything", 0, 0},    {"\\\\fls0\\", 7, 0},  {"\\\\fls0\\", 8, 0}, {"\\\\fls0\\x", 8, -1},
      {"\\\\crd0\\x", 7, -1}, {"\\\\Fls", 4, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(sfile_is_storage_prefix(c.path, c.n), c.result) << c.path << " " << c.n;
}

TEST(PlusToken, PlainPlusOnlyAndAtMost256Bytes) {
  char text[] = "1+2\x7F+\xE5+3+";
  str_plus_to_token(text);
  // The literal is split after \x89 because the hex escape would otherwise take in the digit 2.
  // The plus signs after 0x7F and 0xE5 are second bytes of characters and stay.
  EXPECT_EQ(std::string(text), std::string("1\x89" "2\x7F+\xE5+3\x89"));
  // A lead byte whose second byte is 0 does not end the string.
  char odd[] = {'+', '\x7F', 0, '+', 0};
  str_plus_to_token(odd);
  EXPECT_EQ(odd[0], '\x89');
  EXPECT_EQ(odd[3], '\x89');
  std::string long_text(300, '+');
  str_plus_to_token(long_text.data());
  EXPECT_EQ(long_text[255], '\x89');
  EXPECT_EQ(long_text[256], '+');
}
}  // namespace
