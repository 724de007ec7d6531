/*
 * Prepares what the window tests share. A global environment points the profile, runtime and
 * Documents folders at a temporary folder before it makes the QApplication and the calculator
 * memory. Before each test, ViewTest resets the global keys and screen state; open then applies
 * the switches ahead of making the view and forces the first paint.
 */
#include "tests/qt/qt_fixture.h"

#include <stdlib.h>

#include <QDir>

#include <chrono>
#include <cstring>
#include <thread>

#include "host/core/calc_ram.h"
#include "host/core/host_screen.h"
#include "host/core/key_queue.h"

namespace {
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    char dir[] = "/tmp/orvantis-qt-test-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string root = dir;
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    setenv("ORVANTIS_DOCUMENTS", (root + "/Documents").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps references to argc and argv for as long as it lives, so they must outlast
    // this function.
    static int argc = 1;
    static char name[] = "test_qt";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);  // lives to the end: the firmware threads may outlive tests
    root_ = QString::fromStdString(root);
    ASSERT_TRUE(calc_memory_create());
  }
  void TearDown() override { QDir(root_).removeRecursively(); }

 private:
  QApplication* app_ = nullptr;
  QString root_;
};
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new QtEnvironment);
}  // namespace

void parked_entry() {
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

void pump_events(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void ViewTest::SetUp() {
  key_flush();
  g_held_column = 0;
  g_held_row = 0;
  g_display_colour_mode = 1;
  g_colour_reverse = 0;
  g_screen_copy->display_off = 0;
  // Both buffers start white and equal, so only pixels a test puts count as changes.
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  std::memset(g_screen_copy->pixels, 0xFF, kVideoMemorySize);
}

void ViewTest::open(const std::vector<std::string>& switches, FirmwareEntry entry) {
  ViewSwitches sw = host_apply_switches(switches);
  view_ = new CqelView(&doc_, sw, entry);
  frame_ = new CMainFrame(view_);
  frame_->show();
  pump_events();
  view_->repaint();  // the first paint
  pump_events();
}

void ViewTest::TearDown() {
  if (frame_) {
    frame_->close();
    delete frame_;
  }
  key_flush();
}

QImage ViewTest::shown() const { return view_->grab().toImage().convertToFormat(QImage::Format_RGB888); }

void put_pixel(uint8_t* screen, int x, int row, uint16_t colour) {
  // Two bytes a pixel, high byte first: 0xF800 is stored as F8 00. With 384 pixels a row, x 1 in
  // row 1 starts at byte 770.
  uint8_t* p = screen + (row * kScreenWidth + x) * 2;
  p[0] = static_cast<uint8_t>(colour >> 8);
  p[1] = static_cast<uint8_t>(colour);
}
