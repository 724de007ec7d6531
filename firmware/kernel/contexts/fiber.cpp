#include "firmware/kernel/contexts/fiber.h"

#include <pthread.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// gcc says ASan is on with __SANITIZE_ADDRESS__, clang with __has_feature:
// unannotated, ASan takes a fiber's frames for the thread stack's and fails.
#if defined(__SANITIZE_ADDRESS__)
#define ORV_ASAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_ASAN_FIBERS 1
#endif
#endif
#if ORV_ASAN_FIBERS
#include <sanitizer/asan_interface.h>
#endif

namespace {
struct Fiber {
  uint8_t* map = nullptr;   // guard page + stack
  size_t map_size = 0;
  uint8_t* base = nullptr;  // first usable byte
  size_t size = 0;
  ucontext_t ctx;
  bool suspended = false;   // holds a resume point
};

// What a fiber asks of the switcher when it gives up the processor.
enum class Request { None, Base, Resume, Restart };
struct Pending {
  Request kind = Request::None;
  int target = FIBER_MAIN;
  FiberEntry entry = nullptr;
  uint32_t code = 0;
};

Fiber g_fibers[FIBER_COUNT];
ucontext_t g_switcher;
int g_current = -1;
Pending g_pending;
// The code handed to the fiber the switcher enters next.
uint32_t g_delivered = 0;
FiberEntry g_start_entry = nullptr;
uint32_t g_start_code = 0;

#if ORV_ASAN_FIBERS
void* g_fake_stack = nullptr;
void* g_thread_stack = nullptr;  // the firmware thread's own stack, for the switcher
size_t g_thread_stack_size = 0;
#endif

void map_stack(Fiber& f, size_t size) {
  size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  size_t usable = (size + page - 1) / page * page;
  f.map_size = usable + page;
  void* p = mmap(nullptr, f.map_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (p == MAP_FAILED || mprotect(p, page, PROT_NONE) != 0) {
    std::fprintf(stderr, "cannot map the calculator's stacks\n");
    std::fflush(stderr);
    _exit(1);
  }
  f.map = static_cast<uint8_t*>(p);
  // Exactly `size` bytes up to the (page-aligned) top; what the page rounding
  // leaves lies between the guard page and the base.
  f.base = f.map + f.map_size - size;
  f.size = size;
}

// First function of a fresh fiber: picks up its entry and code.
void trampoline() {
#if ORV_ASAN_FIBERS
  __sanitizer_finish_switch_fiber(nullptr, nullptr, nullptr);
#endif
  FiberEntry entry = g_start_entry;
  uint32_t code = g_start_code;
  entry(code);
  // Entries never return; if one did, the fiber could not go on.
  std::fprintf(stderr, "a kernel context returned\n");
  std::fflush(stderr);
  _exit(1);
}

void switch_into(int fiber) {
  g_current = fiber;
  Fiber& f = g_fibers[fiber];
#if ORV_ASAN_FIBERS
  __sanitizer_start_switch_fiber(&g_fake_stack, f.base, f.size);
#endif
  swapcontext(&g_switcher, &f.ctx);
#if ORV_ASAN_FIBERS
  __sanitizer_finish_switch_fiber(g_fake_stack, nullptr, nullptr);
#endif
  g_current = -1;
}

void create(int fiber, FiberEntry entry) {
  Fiber& f = g_fibers[fiber];
  getcontext(&f.ctx);
  f.ctx.uc_stack.ss_sp = f.base;
  f.ctx.uc_stack.ss_size = f.size;
  f.ctx.uc_link = nullptr;
  makecontext(&f.ctx, trampoline, 0);
  f.suspended = false;
  g_start_entry = entry;
}

// Leaves the running fiber for the switcher with a request; returns the code
// the fiber gets when it runs again.
uint32_t give_up(const Pending& request) {
  int self = g_current;
  g_pending = request;
  Fiber& f = g_fibers[self];
  f.suspended = true;
#if ORV_ASAN_FIBERS
  void* fake = nullptr;
  __sanitizer_start_switch_fiber(&fake, g_thread_stack, g_thread_stack_size);
#endif
  swapcontext(&f.ctx, &g_switcher);
#if ORV_ASAN_FIBERS
  __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#endif
  f.suspended = false;
  return g_delivered;
}
}  // namespace

void fiber_run(FiberEntry first) {
#if ORV_ASAN_FIBERS
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    pthread_attr_getstack(&attr, &g_thread_stack, &g_thread_stack_size);
    pthread_attr_destroy(&attr);
  }
#endif
  map_stack(g_fibers[FIBER_MAIN], kMainStackSize);
  map_stack(g_fibers[FIBER_CHLD], kChldStackSize);
  g_pending = {Request::Base, FIBER_MAIN, first, 0};
  for (;;) {
    Pending p = g_pending;
    g_pending = {};
    switch (p.kind) {
      case Request::Restart:
        g_fibers[FIBER_CHLD].suspended = false;
        [[fallthrough]];
      case Request::Base:
        create(p.target, p.entry);
        g_start_code = p.code;
        switch_into(p.target);
        break;
      case Request::Resume:
        g_delivered = p.code;
        switch_into(p.target);
        break;
      case Request::None:
        // A fiber gave up without a request: nothing can run any more.
        std::fprintf(stderr, "the kernel has no context to run\n");
        std::fflush(stderr);
        _exit(1);
    }
  }
}

uint32_t fiber_jump_base(int fiber, FiberEntry entry, uint32_t code) {
  if (fiber < 0 || fiber >= FIBER_COUNT || !entry || g_current < 0) return 0;
  return give_up({Request::Base, fiber, entry, code});
}

uint32_t fiber_jump_resume(int fiber, uint32_t code) {
  if (fiber < 0 || fiber >= FIBER_COUNT || g_current < 0 || fiber == g_current) return 0;
  if (!g_fibers[fiber].suspended) return 0;
  return give_up({Request::Resume, fiber, nullptr, code});
}

void fiber_full_restart(FiberEntry entry, uint32_t code) {
  give_up({Request::Restart, FIBER_MAIN, entry, code});
  _exit(1);  // not reached: MAIN is re-created, this stack dropped
}

int fiber_current() { return g_current; }
uint8_t* fiber_stack_base(int fiber) {
  return fiber >= 0 && fiber < FIBER_COUNT ? g_fibers[fiber].base : nullptr;
}
size_t fiber_stack_size(int fiber) { return fiber >= 0 && fiber < FIBER_COUNT ? g_fibers[fiber].size : 0; }
bool fiber_suspended(int fiber) { return fiber >= 0 && fiber < FIBER_COUNT && g_fibers[fiber].suspended; }
