// The driver of a harness in a tree without libFuzzer. Without options every
// file named on the command line (a folder stands for the files in it) goes
// through the harness once; a fault ends the program, which fails the test.
// With -max_total_time=N it is the budget run of tests/fuzz/run_budget.sh:
// the seeds once, then mutated copies of them until N seconds have passed.
// It takes the options of libFuzzer that run_budget.sh passes, so the script
// drives either kind of tree alike:
//   -max_total_time=N  seconds of mutated inputs (none: replay only)
//   -timeout=N         an input running longer is a hang (written as timeout-input)
//   -rss_limit_mb=N    a resident size above this is a runaway (oom-input)
//   -artifact_prefix=P where the input of a finding is written (P + crash-input, ...)
//   -seed=N            the mutator's seed (default: from the clock, printed)
//   -print_final_stats=1, -malloc_limit_mb=N, -runs=0: accepted; the
//   allocation limit is the sanitizer's max_allocation_size_mb.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/fuzz/driver/mutator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// The sanitizers' hook for a last word before the process dies; absent
// (null) where the program is not sanitized.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)(void));

namespace {
using Clock = std::chrono::steady_clock;

struct Options {
  long max_total_time = -1;
  long timeout = 25;
  long rss_limit_mb = 2048;
  std::string artifact_prefix = "./";
  uint64_t seed = 0;
  std::vector<std::filesystem::path> inputs;
};

// The input now running, for the finding's file.
const FuzzBytes* g_current = nullptr;
std::atomic<int64_t> g_started_ns{0};  // 0: no input running
std::string g_prefix;

int64_t now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Plain system calls only: this runs from the sanitizer's death path and
// from the watchdog while the harness may hold any lock.
void write_artifact(const char* kind) {
  if (g_current == nullptr) return;
  std::string path = g_prefix + kind + "-input";
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  size_t done = 0;
  while (done < g_current->size()) {
    ssize_t n = ::write(fd, g_current->data() + done, g_current->size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  std::fprintf(stderr, "finding: the input is in %s (%zu bytes)\n", path.c_str(), g_current->size());
}

void on_death() { write_artifact("crash"); }

long resident_mb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024) / 1024;
}

// Hangs and runaway memory do not end the process themselves: a thread
// looks every quarter second and ends it with the input that caused them.
void watchdog(long timeout_s, long rss_limit_mb) {
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    int64_t started = g_started_ns.load();
    if (started != 0 && now_ns() - started > timeout_s * 1000000000LL) {
      std::fprintf(stderr, "ERROR: an input ran over %ld s (hang)\n", timeout_s);
      write_artifact("timeout");
      std::_Exit(70);
    }
    if (long mb = resident_mb(); mb > rss_limit_mb) {
      std::fprintf(stderr, "ERROR: resident size %ld MB over the limit of %ld MB\n", mb, rss_limit_mb);
      write_artifact("oom");
      std::_Exit(71);
    }
  }
}

void run_one(const FuzzBytes& bytes) {
  g_current = &bytes;
  g_started_ns.store(now_ns());
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  g_started_ns.store(0);
  g_current = nullptr;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name, long& out) {
      std::string key = std::string("-") + name + "=";
      if (a.rfind(key, 0) != 0) return false;
      out = std::strtol(a.c_str() + key.size(), nullptr, 10);
      return true;
    };
    long seed = 0, ignored = 0;
    if (value("max_total_time", o.max_total_time) || value("timeout", o.timeout) ||
        value("rss_limit_mb", o.rss_limit_mb))
      continue;
    if (value("seed", seed)) {
      o.seed = static_cast<uint64_t>(seed);
      continue;
    }
    if (value("print_final_stats", ignored) || value("malloc_limit_mb", ignored) || value("runs", ignored)) continue;
    if (a.rfind("-artifact_prefix=", 0) == 0) {
      o.artifact_prefix = a.substr(std::strlen("-artifact_prefix="));
      continue;
    }
    if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return false;
    }
    o.inputs.emplace_back(a);
  }
  return true;
}

std::vector<FuzzBytes> read_inputs(const std::vector<std::filesystem::path>& named) {
  std::vector<std::filesystem::path> files;
  for (const auto& p : named) {
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) {
      for (const auto& e : std::filesystem::directory_iterator(p, ec))
        if (e.is_regular_file()) files.push_back(e.path());
    } else if (std::filesystem::exists(p, ec)) {
      files.push_back(p);
    }
  }
  std::vector<FuzzBytes> out;
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return out;
}
}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) return 2;
  std::vector<FuzzBytes> seeds = read_inputs(o.inputs);
  if (seeds.empty()) {
    std::fprintf(stderr, "no inputs\n");
    return 2;
  }
  g_prefix = o.artifact_prefix;
  if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(on_death);
  std::thread(watchdog, o.timeout, o.rss_limit_mb).detach();

  for (const auto& s : seeds) run_one(s);
  if (o.max_total_time < 0) {
    std::printf("%zu inputs replayed\n", seeds.size());
    return 0;
  }

  if (o.seed == 0) o.seed = static_cast<uint64_t>(now_ns());
  size_t longest = 0;
  for (const auto& s : seeds) longest = std::max(longest, s.size());
  Mutator mutator(o.seed, std::max<size_t>(4096, 2 * longest));
  std::printf("mutating %zu seeds for %ld s (seed %llu)\n", seeds.size(), o.max_total_time,
              static_cast<unsigned long long>(o.seed));
  std::mt19937_64 pick(o.seed ^ 0x9E3779B97F4A7C15ULL);
  const auto end = Clock::now() + std::chrono::seconds(o.max_total_time);
  uint64_t runs = seeds.size();
  while (Clock::now() < end) {
    const FuzzBytes& base = seeds[pick() % seeds.size()];
    const FuzzBytes& other = seeds[pick() % seeds.size()];
    // Checked once per batch: the clock costs more than a small input.
    for (int i = 0; i < 16; ++i, ++runs) {
      FuzzBytes input = mutator.mutate(base, other);
      run_one(input);
    }
  }
  std::printf("stat::number_of_executed_units: %llu\n", static_cast<unsigned long long>(runs));
  return 0;
}
