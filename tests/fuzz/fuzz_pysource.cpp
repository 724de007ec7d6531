// Python source text from the storage memory: a script file imported by the
// shell's "from NAME import *", read through the port's file hooks and
// compiled by the core. What compiles also runs, stopped after a bounded
// number of polls.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "firmware/python/files/pyfiles.h"
#include "firmware/python/files/pyfiles_core_hooks.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/host_settings.h"
#include "pycore/pycore.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
uint32_t g_polls = 0;
int no_write(void*, int, const char*, uint32_t) { return PYCORE_OK; }
[[noreturn]] void fatal(void*, const char* reason) {
  std::fprintf(stderr, "fatal: %s\n", reason);
  std::abort();
}
int poll(void*, const char*) { return ++g_polls > 2000; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<char> block(1u << 20);
  static PycoreHooks hooks = [] {
    fuzz_storage_root();
    var_reset_all();
    pyfiles_reset();
    host_exam_state = 0;
    PycoreHooks h{};
    h.write = no_write;
    h.fatal = fatal;
    h.poll = poll;
    pyfiles_install_core_hooks(&h);
    return h;
  }();
  fuzz_put("fz.py", data, size);
  g_polls = 0;
  if (!pycore_init(block.data(), static_cast<uint32_t>(block.size()), &hooks)) std::abort();
  static const char kLine[] = "from fz import *";
  const int rc = pycore_run(kLine, sizeof kLine - 1, "<stdin>", PYCORE_SINGLE);
  if (rc != 0 && rc != 1) std::abort();
  pyport_close_all();
  return 0;
}
