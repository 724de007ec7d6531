// Module names of any length reach the file hooks whole: the file layer,
// not the core, decides which names can name a file.
#include "pycore/pycore.h"
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Serves modules from memory and logs the names the core asks about, to show that long names
// arrive uncut. run_main wires the hooks to one Files, runs a script and returns the output
// gathered there. Open copies a source into reading and rewinds at, and read then moves at
// forward, so one file can be read at a time.
struct Files {
  std::map<std::string, std::string> text;  // file name -> source
  std::vector<std::string> asked;           // every name stat was given
  std::string out;
  std::string reading;
  size_t at = 0;
};

int write_hook(void* ctx, int, const char* bytes, uint32_t n) {
  static_cast<Files*>(ctx)->out.append(bytes, n);
  return PYCORE_OK;
}
void fatal_hook(void*, const char* reason) {
  FAIL() << reason;
  abort();
}
int stat_hook(void* ctx, const char* name) {
  Files* f = static_cast<Files*>(ctx);
  // Logged before the lookup, so names that match no file are recorded too.
  f->asked.push_back(name);
  return f->text.count(name) ? PYCORE_STAT_FILE : PYCORE_STAT_NONE;
}
int open_hook(void* ctx, const char* name) {
  Files* f = static_cast<Files*>(ctx);
  if (!f->text.count(name)) return -2;
  f->reading = f->text[name];
  f->at = 0;
  return 3;
}
int read_hook(void* ctx, int, char* buf, uint32_t n) {
  Files* f = static_cast<Files*>(ctx);
  // Never runs past the source, since at stays at or below its size; at the end k is 0, which
  // reports end of file. With n = 16, a 28-byte source comes back as 16, 12 and 0 bytes.
  const size_t k = std::min<size_t>(n, f->reading.size() - f->at);
  std::memcpy(buf, f->reading.data() + f->at, k);
  f->at += k;
  return static_cast<int>(k);
}
void close_hook(void*, int) {}

std::string run_main(Files& files, const std::string& text) {
  std::vector<char> block(4u << 20);
  PycoreHooks hooks{};
  hooks.write = write_hook;
  hooks.fatal = fatal_hook;
  hooks.ctx = &files;
  hooks.stat = stat_hook;
  hooks.open = open_hook;
  hooks.read = read_hook;
  hooks.close = close_hook;
  EXPECT_TRUE(pycore_init(block.data(), static_cast<uint32_t>(block.size()), &hooks));
  EXPECT_EQ(pycore_run(text.data(), static_cast<uint32_t>(text.size()), "main.py", PYCORE_FILE), 0);
  return files.out;
}

TEST(PycoreImportNames, EveryLengthTheHostCanNameImports) {
  const std::string e_acute = "\xC3\xA9";
  std::string accents;
  for (int i = 0; i < 120; ++i) accents += e_acute;
  // The longest ASCII name makes a 255-byte file name with .py. The accented one is 120 characters
  // in 240 bytes, so the script's len gives 120 where name.size() gives 240.
  for (const std::string& name : {std::string(64, 'a'), std::string(65, 'b'), std::string(252, 'c'), accents}) {
    // A new Files for each name, because out keeps growing across runs.
    Files files;
    files.text[name + ".py"] = "print('ran', len(__name__))\n";
    EXPECT_EQ(run_main(files, "from " + name + " import *\n"),
              "ran " + std::to_string(name == accents ? 120 : name.size()) + "\n")
        << name.size() << " bytes";
  }
}

TEST(PycoreImportNames, ANameNoFileHasIsAskedWholeAndMissing) {
  Files files;
  const std::string name(600, 'z');
  EXPECT_EQ(run_main(files,
                     "try:\n"
                     "    import " +
                         name +
                         "\n"
                         "except ImportError as e:\n"
                         "    print(type(e).__name__)\n"),
            "ImportError\n");
  // Compares the whole log, so a shortened name, another order or a repeated question fails.
  EXPECT_EQ(files.asked, (std::vector<std::string>{name, name + ".py", name + ".mpy"}));
}

}  // namespace
