// Errors the file hooks answer during import reach the script as OSError
// with errno, strerror, the file name and CPython's args.
#include "pycore/pycore.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Makes a small script import a module whose open or read fails and checks what it prints about
// the OSError it catches. run_import puts the two chosen answers in a Hooks, the core reaches them
// through ctx, and write_hook gathers the printed text for the test to compare.
struct Hooks {
  std::string out;
  int open_answer = 0;
  int read_answer = 0;
};

int write_hook(void* ctx, int, const char* bytes, uint32_t n) {
  ((Hooks*)ctx)->out.append(bytes, n);
  return PYCORE_OK;
}
void fatal_hook(void*, const char* reason) { FAIL() << reason; abort(); }
// Matches the bare name locked as well as locked.py, yet the expected errors name locked.py.
int stat_hook(void*, const char* name) { return strstr(name, "locked") ? PYCORE_STAT_FILE : -2; }
int open_hook(void* ctx, const char*) { return ((Hooks*)ctx)->open_answer; }
int read_hook(void* ctx, int, char*, uint32_t) { return ((Hooks*)ctx)->read_answer; }
void close_hook(void*, int) {}

std::string run_import(int open_answer, int read_answer) {
  Hooks h;
  h.open_answer = open_answer;
  h.read_answer = read_answer;
  std::vector<char> block(4u << 20);
  PycoreHooks hooks{};
  hooks.write = write_hook;
  hooks.fatal = fatal_hook;
  hooks.ctx = &h;
  hooks.stat = stat_hook;
  hooks.open = open_hook;
  hooks.read = read_hook;
  hooks.close = close_hook;
  EXPECT_TRUE(pycore_init(block.data(), (uint32_t)block.size(), &hooks));
  const char* text =
      "try:\n"
      "    import locked\n"
      "except OSError as e:\n"
      "    print(e.errno, e.strerror, e.filename, e.args)\n"
      "    print(e)\n";
  EXPECT_EQ(pycore_run(text, (uint32_t)strlen(text), "main.py", PYCORE_FILE), 0);
  return h.out;
}

TEST(PycoreImportErrors, OpenAndReadFailuresCarryErrnoAndText) {
  // Open fails at once, so the read answer 0 plays no part; the negated errno -13 reaches the
  // script as 13.
  EXPECT_EQ(run_import(-13, 0),
            "13 Permission denied locked.py (13, 'Permission denied')\n"
            "[Errno 13] Permission denied: 'locked.py'\n");
  // Here 3 counts as a successful open, so the failure comes from the read: -5 becomes errno 5.
  EXPECT_EQ(run_import(3, -5),
            "5 Input/output error locked.py (5, 'Input/output error')\n"
            "[Errno 5] Input/output error: 'locked.py'\n");
}

}  // namespace
