// window_timing: two figures of the window that a user feels, measured from
// outside on an X server (bench_host.sh builds and runs it under Xvfb).
//
//   window_timing keys WINDOW X Y W H COUNT
//     COUNT keys (Right and Left by turns, so that a menu's selection walks
//     back and forth) sent with XTest; for each, the time from the key to the
//     first changed pixel in the rectangle (X, Y, W, H) of WINDOW.
//   window_timing start RUNS PROGRAM [ARGUMENTS...]
//     RUNS starts of PROGRAM; for each, the time from the start of the
//     process to its first painted frame: the first moment a line of pixels
//     across the lower part of the window titled Orvantis shows what it
//     shows for good.
//
// The pixels are read with XShmGetImage (plain XGetImage without the
// shared-memory extension), in a busy loop: its resolution is one read.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Reads one rectangle of a window again and again into the same buffer.
class Grabber {
 public:
  Grabber(Display* d, Window w, int x, int y, int width, int height)
      : d_(d), w_(w), x_(x), y_(y), width_(width), height_(height) {
    const int screen = DefaultScreen(d);
    if (XShmQueryExtension(d)) {
      image_ =
          XShmCreateImage(d, DefaultVisual(d, screen), DefaultDepth(d, screen), ZPixmap, nullptr, &shm_, width, height);
      shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * height, IPC_CREAT | 0600);
      shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
      shm_.readOnly = False;
      XShmAttach(d, &shm_);
      XSync(d, False);
      shmctl(shm_.shmid, IPC_RMID, nullptr);
    }
  }
  ~Grabber() {
    if (!image_) return;
    XShmDetach(d_, &shm_);
    XDestroyImage(image_);
    shmdt(shm_.shmaddr);
  }
  Grabber(const Grabber&) = delete;
  Grabber& operator=(const Grabber&) = delete;

  // The rectangle's pixels now; empty when the window cannot be read.
  const std::vector<char>& grab() {
    pixels_.clear();
    if (image_) {
      if (XShmGetImage(d_, w_, image_, x_, y_, AllPlanes))
        pixels_.assign(image_->data, image_->data + static_cast<size_t>(image_->bytes_per_line) * height_);
      return pixels_;
    }
    XImage* img = XGetImage(d_, w_, x_, y_, width_, height_, AllPlanes, ZPixmap);
    if (img) {
      pixels_.assign(img->data, img->data + static_cast<size_t>(img->bytes_per_line) * height_);
      XDestroyImage(img);
    }
    return pixels_;
  }

 private:
  Display* d_;
  Window w_;
  int x_, y_, width_, height_;
  XShmSegmentInfo shm_{};
  XImage* image_ = nullptr;
  std::vector<char> pixels_;
};

struct Figures {
  double median, p90;
};

Figures figures(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  const size_t rank = (n * 9 + 9) / 10;  // nearest rank
  return {median, v[std::min(n, std::max<size_t>(rank, 1)) - 1]};
}

// Waits until the rectangle has not changed for `quiet_ms`; false after 5 s.
bool settle(Grabber& g, int quiet_ms) {
  std::vector<char> last = g.grab();
  auto since = Clock::now();
  const auto start = Clock::now();
  while (ms_since(since) < quiet_ms) {
    if (ms_since(start) > 5000) return false;
    sleep_ms(2);
    const std::vector<char>& now = g.grab();
    if (now != last) {
      last = now;
      since = Clock::now();
    }
  }
  return true;
}

int keys(Display* d, Window w, int x, int y, int width, int height, int count) {
  int ignored;
  if (!XTestQueryExtension(d, &ignored, &ignored, &ignored, &ignored)) {
    std::fprintf(stderr, "window_timing: the X server has no XTest\n");
    return 1;
  }
  // The keys go to the window with the focus.
  XWarpPointer(d, None, w, 0, 0, 0, 0, x + width / 2, y + height / 2);
  XSetInputFocus(d, w, RevertToPointerRoot, CurrentTime);
  XSync(d, False);
  const KeyCode codes[2] = {XKeysymToKeycode(d, XK_Right), XKeysymToKeycode(d, XK_Left)};
  Grabber g(d, w, x, y, width, height);
  std::vector<double> times;
  for (int i = 0; i < count; ++i) {
    if (!settle(g, 150)) {
      std::fprintf(stderr, "window_timing: the screen does not come to rest\n");
      return 1;
    }
    const std::vector<char> before = g.grab();
    if (before.empty()) {
      std::fprintf(stderr, "window_timing: the window cannot be read\n");
      return 1;
    }
    const auto t0 = Clock::now();
    XTestFakeKeyEvent(d, codes[i % 2], True, CurrentTime);
    XFlush(d);
    bool changed = false;
    while (ms_since(t0) < 2000)
      if (g.grab() != before) {
        changed = true;
        break;
      }
    const double ms = ms_since(t0);
    XTestFakeKeyEvent(d, codes[i % 2], False, CurrentTime);
    XFlush(d);
    if (!changed) {
      std::fprintf(stderr, "window_timing: key %d changed nothing within 2 s\n", i + 1);
      return 1;
    }
    times.push_back(ms);
  }
  const Figures f = figures(times);
  std::printf("key to pixels: %.1f ms (median of %d keys, p90 %.1f ms)\n", f.median, count, f.p90);
  return 0;
}

// The viewable top-level window titled Orvantis, or 0.
Window find_window(Display* d) {
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  Window found = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return 0;
  for (unsigned i = 0; i < n && !found; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
    char* name = nullptr;
    if (XFetchName(d, children[i], &name) && name) {
      if (std::strcmp(name, "Orvantis") == 0) found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

int ignore_x_errors(Display*, XErrorEvent*) { return 0; }  // a window may go while it is read

// One start: milliseconds from the process start to the first frame, or a
// negative value when no window showed within 10 s.
double one_start(Display* d, char** program) {
  const auto t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execvp(program[0], program);
    _exit(127);
  }
  Window w = 0;
  while (!w && ms_since(t0) < 10000) w = find_window(d);
  double first = -1;
  if (w) {
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    // A line across the keys: the case picture's bottom part sits at the
    // window's bottom, whatever the menu bar's height.
    Grabber g(d, w, 0, std::max(0, a.height - 323), a.width, 1);
    struct Sample {
      double ms;
      std::vector<char> pixels;
    };
    std::vector<Sample> samples;
    const auto found = Clock::now();
    while (ms_since(found) < 1500) {
      const std::vector<char>& p = g.grab();
      const double ms = ms_since(t0);
      if (samples.empty() || p != samples.back().pixels) samples.push_back({ms, p});
    }
    // The first sample that shows the line as it is at the end.
    for (const Sample& s : samples)
      if (!s.pixels.empty() && s.pixels == samples.back().pixels) {
        first = s.ms;
        break;
      }
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XSync(d, False);
  return first;
}

int starts(Display* d, int runs, char** program) {
  XSetErrorHandler(ignore_x_errors);
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double ms = one_start(d, program);
    if (ms < 0) {
      std::fprintf(stderr, "window_timing: no window titled Orvantis within 10 s\n");
      return 1;
    }
    times.push_back(ms);
    sleep_ms(200);
  }
  std::printf("start to first frame: %.0f ms (median of %d runs)\n", figures(times).median, runs);
  return 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: window_timing keys WINDOW X Y W H COUNT\n"
               "       window_timing start RUNS PROGRAM [ARGUMENTS...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string mode = argv[1];
  if (!(mode == "keys" && argc == 8) && !(mode == "start" && argc >= 4)) return usage();
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "window_timing: no X display\n");
    return 1;
  }
  int status;
  if (mode == "keys")
    status = keys(d, std::strtoul(argv[2], nullptr, 0), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                  std::atoi(argv[6]), std::atoi(argv[7]));
  else
    status = starts(d, std::atoi(argv[2]), argv + 3);
  XCloseDisplay(d);
  return status;
}
