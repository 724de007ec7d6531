// The chosen path of the browser split into the current folder and the
// script name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "firmware/python/files/pyfiles.h"
#include "firmware/python/scriptlist/scriptlist.h"

namespace {
TEST(ScriptPath, SplitIntoFolderAndName) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"\\\\fls0\\hello.py", "", "hello.py"},
      {"\\\\FLS0\\hello.py", "", "hello.py"},
      {"\\\\fls0\\sub\\main.py", "sub", "main.py"},
      {"\\\\fls0\\a\\b/c.py", "a\\b", "c.py"},
      {"\\\\fls0\\\\x.py", "", "x.py"},
      {"plain.py", "", "plain.py"},
      // Two-byte letters whose second byte is a slash (S acute) or a star
      // (L stroke) split nothing.
      {"\\\\fls0\\\xE5\x2F\\\xE5\x2F"
       "a.py",
       "\xE5\x2F",
       "\xE5\x2F"
       "a.py"},
      {"\\\\fls0\\\xE5\x2A"
       "a.py",
       "",
       "\xE5\x2A"
       "a.py"},
  };
  for (const Case& c : cases) {
    std::vector<StorageUnit> path = fls_path_from_text(c.path);
    char name[kPyPathBufferSize] = "junk";
    std::strcpy(g_pyapp_folder, "old");
    EXPECT_EQ(pyapp_split_script_path(path.data(), name), 0);
    EXPECT_STREQ(g_pyapp_folder, c.folder) << c.path;
    EXPECT_STREQ(name, c.name) << c.path;
  }
  g_pyapp_folder[0] = 0;
}
}  // namespace
