// pycore-run [--heap BYTES] [--stack BYTES] [--mem-report] [--pad N]
//            [--break-on-site vm|mul|text] [--break-after-ms N] [--abandon N]
//            (FILE.py | -c TEXT | --repl | --more)
// Stream 1 goes to stdout, stream 2 to stderr; input() reads stdin; modules
// come from FILE's folder. Exit 0, 1 after an uncaught exception, 2 for bad
// arguments, 70 when the core gives up; SystemExit as python3 exits.
#include "tools/pycore-run/pycore_run_hooks.h"
#include <pthread.h>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int usage() {
  fprintf(stderr,
          "usage: pycore-run [--heap BYTES] [--stack BYTES] [--mem-report] [--pad N] [--break-on-site vm|mul|text]\n"
          "                  [--break-after-ms N] [--abandon N] (FILE.py | -c TEXT | --repl | --more)\n");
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

struct Options {
  unsigned long long heap = 1048576;
  unsigned long long stack = 40000;
  const char* file = nullptr;
  const char* text = nullptr;
  bool repl = false, more = false, mem_report = false;
  const char* break_site = nullptr;
  long break_after_ms = -1;
  long abandon = 0;
};

// One run of the core on its own thread, whose stack is the window plus
// 16 KiB (the system adds a guard page).
struct Job {
  const Options* opt;
  RunHooks hooks;
  std::string source;
  int rc = 0;
};

void* run_job(void* arg) {
  Job* job = (Job*)arg;
  const Options& opt = *job->opt;
  int top = 0;
  void* block = malloc(opt.heap);
  if (!block) { job->rc = 70; return nullptr; }
  PycoreHooks hooks = run_hooks(&job->hooks);
  if (!pycore_init(block, (uint32_t)opt.heap, &top, (uint32_t)opt.stack, &hooks)) {
    fprintf(stderr, "pycore: heap too small\n");
    job->rc = 70;
    free(block);
    return nullptr;
  }
  if (opt.file) {
    job->rc = pycore_run(job->source.data(), (uint32_t)job->source.size(), opt.file, PYCORE_FILE);
  } else if (opt.text) {
    job->rc = pycore_run(opt.text, (uint32_t)strlen(opt.text), "<string>", PYCORE_FILE);
  } else {
    std::string line;
    while (read_line(&line)) {
      if (opt.more) {
        puts(pycore_needs_more(line.data(), (uint32_t)line.size()) ? "more" : "complete");
        continue;
      }
      if (pycore_needs_more(line.data(), (uint32_t)line.size())) continue;
      job->rc = pycore_run(line.data(), (uint32_t)line.size(), "<stdin>", PYCORE_SINGLE);
    }
  }
  fflush(stdout);
  // SystemExit as python3 ends: its status, or its text and 1
  int status;
  const char* text;
  uint32_t text_n;
  if ((opt.file || opt.text) && job->rc == 1 && pycore_exit_request(&status, &text, &text_n)) {
    if (text) fprintf(stderr, "%.*s\n", (int)text_n, text);
    job->rc = status & 0xFF;
  }
  if (opt.mem_report) {
    uint32_t size, free_after_init, collections;
    pycore_mem_report(&size, &free_after_init, &collections);
    fprintf(stderr, "heap size=%u free-after-init=%u collections=%u\n", size, free_after_init, collections);
  }
  job->hooks.finished = true;
  // Nothing of the core runs again in this job: the heap goes back, so that
  // a leak checker at exit need not scan megabytes of dead objects.
  free(block);
  return nullptr;
}

bool start(Job* job, pthread_t* t) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, (size_t)job->opt->stack + 16384);
  bool ok = pthread_create(t, &attr, run_job, job) == 0;
  pthread_attr_destroy(&attr);
  return ok;
}

bool parse_number(const char* s, unsigned long long lo, unsigned long long hi, unsigned long long* out) {
  char* end;
  *out = strtoull(s, &end, 10);
  return *s && !*end && *out >= lo && *out <= hi;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; i++) {
    const char* a = argv[i];
    bool has = i + 1 < argc;
    unsigned long long v;
    if (!strcmp(a, "--heap") && has) {
      if (!parse_number(argv[++i], 4096, 0xFFFFFFF0ull, &opt.heap)) return usage();
    } else if (!strcmp(a, "--stack") && has) {
      if (!parse_number(argv[++i], 16384, 1ull << 30, &opt.stack)) return usage();
    } else if (!strcmp(a, "--pad") && has) {
      // the random generator's pad, as the shell seeds it at start
      if (!parse_number(argv[++i], 0, 0xFFFFFFFFull, &v)) return usage();
      pycore_random_set_pad((uint32_t)v);
    } else if (!strcmp(a, "--break-on-site") && has) {
      opt.break_site = argv[++i];
      if (strcmp(opt.break_site, "vm") && strcmp(opt.break_site, "mul") && strcmp(opt.break_site, "text")) return usage();
    } else if (!strcmp(a, "--break-after-ms") && has) {
      if (!parse_number(argv[++i], 0, 1u << 30, &v)) return usage();
      opt.break_after_ms = (long)v;
    } else if (!strcmp(a, "--abandon") && has) {
      if (!parse_number(argv[++i], 0, 100000, &v)) return usage();
      opt.abandon = (long)v;
    } else if (!strcmp(a, "-c") && has) {
      opt.text = argv[++i];
    } else if (!strcmp(a, "--mem-report")) {
      opt.mem_report = true;
    } else if (!strcmp(a, "--repl")) {
      opt.repl = true;
    } else if (!strcmp(a, "--more")) {
      opt.more = true;
    } else if (a[0] == '-' || opt.file) {
      return usage();
    } else {
      opt.file = a;
    }
  }
  if ((opt.file != nullptr) + (opt.text != nullptr) + opt.repl + opt.more != 1) return usage();
  if (opt.abandon && !opt.file) return usage();
  std::string source, folder;
  if (opt.file) {
    if (!read_file(opt.file, &source)) {
      fprintf(stderr, "pycore-run: can't open file '%s'\n", opt.file);
      return 2;
    }
    const char* slash = strrchr(opt.file, '/');
    if (slash) folder.assign(opt.file, (size_t)(slash - opt.file));
  }
  // --abandon: fresh block and stack each time, left for good at the first input()
  for (long k = 0; k < opt.abandon; k++) {
    Job* job = new Job();  // never freed: its thread never returns from input()
    job->opt = &opt;
    job->source = source;
    job->hooks.folder = folder;
    job->hooks.drop_output = true;
    job->hooks.abandon_at_input = true;
    pthread_t t;
    if (!start(job, &t)) return 70;
    pthread_detach(t);
    // wait until it has finished or stopped in input()
    while (!job->hooks.reached_input && !job->hooks.finished) {
      struct timespec ts = {0, 200000};
      nanosleep(&ts, nullptr);
    }
  }
  if (opt.break_after_ms >= 0) start_break_timer((unsigned)opt.break_after_ms);
  Job job;
  job.opt = &opt;
  job.source = source;
  job.hooks.folder = folder;
  job.hooks.break_site = opt.break_site;
  pthread_t t;
  if (!start(&job, &t)) return 70;
  pthread_join(t, nullptr);
  fflush(stdout);
  return job.rc;
}
