// pycore-run [--heap BYTES] [--mem-report] [--pad N] (FILE.py | -c TEXT | --repl | --more)
// Stream 1 goes to stdout, stream 2 to stderr. Exit 0, 1 after an uncaught
// exception, 2 for bad arguments, 70 when the core gives up.
#include "pycore/pycore.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void write_hook(void*, int stream, const char* bytes, uint32_t n) {
  FILE* f = stream == 2 ? stderr : stdout;
  if (stream == 2) fflush(stdout);
  fwrite(bytes, 1, n, f);
  if (stream == 2) fflush(stderr);
}

[[noreturn]] void fatal_hook(void*, const char* reason) {
  fflush(stdout);
  fprintf(stderr, "pycore: fatal: %s\n", reason);
  exit(70);
}

int usage() {
  fprintf(stderr, "usage: pycore-run [--heap BYTES] [--mem-report] [--pad N] (FILE.py | -c TEXT | --repl | --more)\n");
  return 2;
}

bool read_file(const char* path, std::string* out) {
  FILE* f = fopen(path, "rb");
  if (!f) return false;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
  fclose(f);
  return true;
}

bool read_line(std::string* line) {
  line->clear();
  int c;
  bool any = false;
  while ((c = getchar()) != EOF) {
    any = true;
    if (c == '\n') return true;
    line->push_back((char)c);
  }
  return any;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long heap = 1048576;
  const char* file = nullptr;
  const char* text = nullptr;
  bool repl = false, more = false, mem_report = false;
  for (int i = 1; i < argc; i++) {
    const char* a = argv[i];
    if (!strcmp(a, "--heap") && i + 1 < argc) {
      char* end;
      heap = strtoull(argv[++i], &end, 10);
      if (*end || heap < 4096 || heap > 0xFFFFFFF0ull) return usage();
    } else if (!strcmp(a, "--pad") && i + 1 < argc) {
      // the random generator's pad, as the shell seeds it at start
      char* end;
      unsigned long long pad = strtoull(argv[++i], &end, 10);
      if (*end || pad > 0xFFFFFFFFull) return usage();
      pycore_random_set_pad((uint32_t)pad);
    } else if (!strcmp(a, "-c") && i + 1 < argc) {
      text = argv[++i];
    } else if (!strcmp(a, "--mem-report")) {
      mem_report = true;
    } else if (!strcmp(a, "--repl")) {
      repl = true;
    } else if (!strcmp(a, "--more")) {
      more = true;
    } else if (a[0] == '-' || file) {
      return usage();
    } else {
      file = a;
    }
  }
  if ((file != nullptr) + (text != nullptr) + repl + more != 1) return usage();
  void* block = malloc(heap);
  if (!block) return 70;
  PycoreHooks hooks = {write_hook, fatal_hook, nullptr};
  if (!pycore_init(block, (uint32_t)heap, &hooks)) {
    fprintf(stderr, "pycore: heap too small\n");
    return 70;
  }
  int rc = 0;
  if (file) {
    std::string src;
    if (!read_file(file, &src)) {
      fprintf(stderr, "pycore-run: can't open file '%s'\n", file);
      return 2;
    }
    rc = pycore_run(src.data(), (uint32_t)src.size(), file, PYCORE_FILE);
  } else if (text) {
    rc = pycore_run(text, (uint32_t)strlen(text), "<string>", PYCORE_FILE);
  } else {
    std::string line;
    while (read_line(&line)) {
      if (more) {
        puts(pycore_needs_more(line.data(), (uint32_t)line.size()) ? "more" : "complete");
        continue;
      }
      if (pycore_needs_more(line.data(), (uint32_t)line.size())) continue;
      rc = pycore_run(line.data(), (uint32_t)line.size(), "<stdin>", PYCORE_SINGLE);
    }
  }
  fflush(stdout);
  if (mem_report) {
    uint32_t size, free_after_init, collections;
    pycore_mem_report(&size, &free_after_init, &collections);
    fprintf(stderr, "heap size=%u free-after-init=%u collections=%u\n", size, free_after_init, collections);
  }
  return rc;
}
