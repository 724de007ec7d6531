// The whole firmware on a thread of its own, with a Python entry that starts
// the interpreter port as the application does: the port's heap refused on
// the first launch gives the fatal-error box, the box closes only on its five
// keys, the main menu follows without a way back into the dead application,
// and choosing Python again starts it afresh.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "firmware/boot/install_list.h"
#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/contexts/fiber.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/main_menu/app_table.h"
#include "firmware/python/port/pyport.h"
#include "firmware/python/port/pyport_console.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/print_trace.h"
#include "host/core/firmware_thread.h"
#include "host/core/heap.h"
#include "host/core/host_message.h"
#include "host/core/key_queue.h"
#include "host/headless/driver/key_names.h"
#include "platform/paths.h"
#include "tests/support/firmware_thread_test.h"

namespace {
using namespace std::chrono_literals;

constexpr uint32_t kPythonRecord = 16;
std::atomic<int> g_launches{0}, g_exit_hooks{0};
std::mutex g_mutex;
std::string g_output;                  // what the interpreter printed
std::vector<std::string> g_texts;      // what the print layer drew

class TextSink : public HostSink {
 public:
  intptr_t on_message(uint32_t, uintptr_t, intptr_t) override { return 0; }
  void on_text(int, int, const char*, const std::vector<uint32_t>& units) override {
    std::string s;
    for (uint32_t u : units) s += u < 128 ? static_cast<char>(u) : '?';
    std::lock_guard<std::mutex> lock(g_mutex);
    g_texts.push_back(s);
  }
};

int console_write(const char* text, uint32_t n, int) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_output.append(text, n);
  return PYPORT_WRITE_OK;
}

void python_exit() {
  ++g_exit_hooks;
  pyport_release_heap();
}

// The application's order: forget the heap the kernel emptied, start the
// port, register the exit hook, then work. The first launch finds the
// firmware heap too full for the interpreter.
void python_entry(uint32_t, uint32_t) {
  int launch = ++g_launches;
  pyport_forget_heap();
  pyport_free_scratch(-1, 0, 0);
  PyportConsoleSink sink{console_write, nullptr, nullptr};
  pyport_set_console(&sink);
  if (launch == 1) host_heap_alloc(kHeapBudget - host_heap_total() - kPyportHeapSize + 16);
  pyport_start();
  kern_set_exit_hook(python_exit);
  pyport_exec_line("print('fresh', 6 * 7)");
  // Native nesting without end stops inside the 40,000-byte window.
  std::string minus = "x = " + std::string(100000, '-') + "1";
  pyport_exec_line(minus.c_str());
  pyport_exec_line("l = []");
  pyport_exec_line("for i in range(10000): l = [l]");
  pyport_exec_line("s = repr(l)");
  for (;;) {
    uint32_t code = 0;
    key_read_plain(&code);
  }
}

class pyport_system : public FirmwareThreadTest {
 protected:
  static void SetUpTestSuite() {
    char dir[] = "/tmp/orv_pyport_system_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    plat_set_documents_dir(dir);
    static TextSink sink;
    host_set_sink(&sink);
    static CThread thread;
    ASSERT_TRUE(thread.start(kern_thread_entry));
    settle();
  }

  // The menu has just put its records back: Python's place gets the test
  // entry while the firmware waits for a key.
  static void python_in_menu() { g_app_table[kPythonRecord].entry = python_entry; }

  static std::vector<std::string> texts() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_texts;
  }
  static void clear_texts() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_texts.clear();
  }
  // A message as the sink records it, in the current language.
  static std::string message(int32_t n) {
    MsgText t{};
    if (!msg_get(n, &t)) return "?";
    std::string s;
    for (uint32_t u : trace_units_calc(reinterpret_cast<const uint8_t*>(t.text), static_cast<int>(strlen(t.text))))
      s += u < 128 ? static_cast<char>(u) : '?';
    return s;
  }
  static std::string output() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_output;
  }
};

TEST_F(pyport_system, RefusedHeapEndsTheApplicationThroughTheMainMenu) {
  keys("MENU");
  ASSERT_EQ(g_kern_menu_flag, 1);
  python_in_menu();
  clear_texts();
  keys("FD");
  EXPECT_EQ(g_launches, 1);
  EXPECT_EQ(g_kern_menu_flag, 0) << "the box, not the menu";
  std::vector<std::string> shown = texts();
  ASSERT_GE(shown.size(), 4u);
  shown.erase(shown.begin(), shown.end() - 4);  // the menu drew before the launch
  EXPECT_EQ(shown, (std::vector<std::string>{message(3142), message(3143), message(3144), message(2)}));
  EXPECT_EQ(message(3142).find("?"), std::string::npos) << "the box has its own texts";
  EXPECT_EQ(output(), "") << "nothing ran";

  clear_texts();
  keys("1 UP DOWN EXE F1 DEL");
  EXPECT_EQ(g_kern_menu_flag, 0) << "only EXIT, AC/ON, LEFT, RIGHT and QUIT close the box";
  EXPECT_TRUE(texts().empty());

  keys("EXIT");
  EXPECT_EQ(g_kern_menu_flag, 1);
  EXPECT_EQ(g_kern_running.index, kPythonRecord);
  EXPECT_EQ(g_kern_running.variant, 0xFFFF) << "nothing left to resume";

  keys("MENU");
  EXPECT_EQ(g_kern_menu_flag, 1) << "MENU in the menu does not go back into the dead application";
  EXPECT_EQ(g_launches, 1);

  python_in_menu();
  keys("FD");
  EXPECT_EQ(g_launches, 2) << "Python starts afresh";
  EXPECT_EQ(g_kern_menu_flag, 0);
  EXPECT_EQ(g_kern_context, 1);
  std::string out = output();
  EXPECT_EQ(out.rfind("fresh 42\n", 0), 0u) << out;
  size_t first = out.find("RuntimeError"), second = out.rfind("RuntimeError");
  EXPECT_NE(first, std::string::npos) << out;
  EXPECT_NE(first, second) << "both deep nestings end in the recursion error: " << out;
  EXPECT_GT(kern_stack_untouched(FIBER_CHLD), kChldStackSize - 60000) << "the window held";
  EXPECT_NE(pyport_heap(), nullptr);

  // A live application is resumed from the menu as usual.
  keys("MENU");
  python_in_menu();
  keys("FD");
  EXPECT_EQ(g_launches, 2);
  EXPECT_EQ(g_kern_menu_flag, 0);
  EXPECT_EQ(g_exit_hooks, 0);
}
}  // namespace
