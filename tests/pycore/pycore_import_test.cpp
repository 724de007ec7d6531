// Imports through the file hooks: names of any length reach the hooks whole
// (the file layer, not the core, decides which names can name a file), and
// the errors the hooks answer reach the script as OSError with errno,
// strerror, the file name and CPython's args.
#include "pycore/pycore.h"
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Files in memory, or fixed answers of open and read.
struct Hooks {
  std::map<std::string, std::string> text;  // file name -> source
  std::vector<std::string> asked;           // every name stat was given
  std::string out;
  std::string reading;
  size_t at = 0;
  int open_answer = 0;  // nonzero: every open and read answers these
  int read_answer = 0;
};

int write_hook(void* ctx, int, const char* bytes, uint32_t n) {
  static_cast<Hooks*>(ctx)->out.append(bytes, n);
  return PYCORE_OK;
}
void fatal_hook(void*, const char* reason) {
  FAIL() << reason;
  abort();
}
int stat_hook(void* ctx, const char* name) {
  Hooks* h = static_cast<Hooks*>(ctx);
  h->asked.push_back(name);
  return h->text.count(name) || (h->open_answer && strstr(name, "locked")) ? PYCORE_STAT_FILE : PYCORE_STAT_NONE;
}
int open_hook(void* ctx, const char* name) {
  Hooks* h = static_cast<Hooks*>(ctx);
  if (h->open_answer) return h->open_answer;
  if (!h->text.count(name)) return -2;
  h->reading = h->text[name];
  h->at = 0;
  return 3;
}
int read_hook(void* ctx, int, char* buf, uint32_t n) {
  Hooks* h = static_cast<Hooks*>(ctx);
  if (h->open_answer) return h->read_answer;
  const size_t k = std::min<size_t>(n, h->reading.size() - h->at);
  std::memcpy(buf, h->reading.data() + h->at, k);
  h->at += k;
  return static_cast<int>(k);
}
void close_hook(void*, int) {}

std::string run_main(Hooks& h, const std::string& text) {
  std::vector<char> block(4u << 20);
  PycoreHooks hooks{};
  hooks.write = write_hook;
  hooks.fatal = fatal_hook;
  hooks.ctx = &h;
  hooks.stat = stat_hook;
  hooks.open = open_hook;
  hooks.read = read_hook;
  hooks.close = close_hook;
  EXPECT_TRUE(pycore_init(block.data(), static_cast<uint32_t>(block.size()), &hooks));
  EXPECT_EQ(pycore_run(text.data(), static_cast<uint32_t>(text.size()), "main.py", PYCORE_FILE), 0);
  return h.out;
}

std::string run_import(int open_answer, int read_answer) {
  Hooks h;
  h.open_answer = open_answer;
  h.read_answer = read_answer;
  return run_main(h,
                  "try:\n"
                  "    import locked\n"
                  "except OSError as e:\n"
                  "    print(e.errno, e.strerror, e.filename, e.args)\n"
                  "    print(e)\n");
}

TEST(PycoreImportErrors, OpenAndReadFailuresCarryErrnoAndText) {
  EXPECT_EQ(run_import(-13, 0),
            "13 Permission denied locked.py (13, 'Permission denied')\n"
            "[Errno 13] Permission denied: 'locked.py'\n");
  EXPECT_EQ(run_import(3, -5),
            "5 Input/output error locked.py (5, 'Input/output error')\n"
            "[Errno 5] Input/output error: 'locked.py'\n");
}

TEST(PycoreImportNames, EveryLengthTheHostCanNameImports) {
  const std::string e_acute = "\xC3\xA9";
  std::string accents;
  for (int i = 0; i < 120; ++i) accents += e_acute;
  for (const std::string& name : {std::string(64, 'a'), std::string(65, 'b'), std::string(252, 'c'), accents}) {
    Hooks files;
    files.text[name + ".py"] = "print('ran', len(__name__))\n";
    EXPECT_EQ(run_main(files, "from " + name + " import *\n"),
              "ran " + std::to_string(name == accents ? 120 : name.size()) + "\n")
        << name.size() << " bytes";
  }
}

TEST(PycoreImportNames, ANameNoFileHasIsAskedWholeAndMissing) {
  Hooks files;
  const std::string name(600, 'z');
  const std::string text = "try:\n    import " + name + "\nexcept ImportError as e:\n    print(type(e).__name__)\n";
  EXPECT_EQ(run_main(files, text), "ImportError\n");
  EXPECT_EQ(files.asked, (std::vector<std::string>{name, name + ".py", name + ".mpy"}));
}

}  // namespace
