// Runs texts through the core in a fresh heap and collects both streams.
#pragma once
#include "pycore/pycore.h"
#include <string>
#include <vector>

// Wraps the interpreter core for tests: the constructor gives pycore_init a heap block and the
// hooks, and run executes one text and returns both streams with the return code. During a run the
// core calls write, which gathers the bytes in cur_.
struct PycoreRun {
  std::string out, err;
  std::vector<std::string> err_writes;  // one entry per write on stream 2
  int rc = 0;
};

class PycoreFixture {
 public:
  explicit PycoreFixture(uint32_t heap = 16u << 20) : block_(heap) {
    PycoreHooks hooks{};
    hooks.write = &PycoreFixture::write;
    hooks.fatal = &PycoreFixture::fatal;
    // The hooks keep the address of this object, so a fixture must stay where it was built.
    hooks.ctx = this;
    ok_ = pycore_init(block_.data(), heap, &hooks);
  }
  bool ok() const { return ok_; }
  PycoreRun run(const std::string& text, const char* name = "<string>", PycoreMode mode = PYCORE_FILE) {
    cur_ = PycoreRun();
    cur_.rc = pycore_run(text.data(), (uint32_t)text.size(), name, mode);
    return cur_;
  }

 private:
  static int write(void* ctx, int stream, const char* bytes, uint32_t n) {
    auto* self = (PycoreFixture*)ctx;
    if (stream == 2) {
      self->cur_.err.append(bytes, n);
      self->cur_.err_writes.emplace_back(bytes, n);
    } else {
      self->cur_.out.append(bytes, n);
    }
    return PYCORE_OK;
  }
  [[noreturn]] static void fatal(void*, const char* reason);
  std::vector<char> block_;
  PycoreRun cur_;
  bool ok_ = false;
};
