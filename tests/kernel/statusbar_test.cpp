#include "firmware/dialogs/progress/progress.h"
#include "firmware/kernel/kern_screen_services.h"
#include "status_icons/status_icons.h"
#include "tests/kernel/kernel_fixture.h"

namespace {
class TraceSink : public HostSink {
 public:
  std::vector<std::string> lines;
  // The row ranges the host was asked to paint, with the tick of each.
  struct Paint {
    uint32_t first, last, at;
  };
  std::vector<Paint> paints;
  intptr_t on_message(uint32_t code, uintptr_t, intptr_t lparam) override {
    if (code == HM_REPAINT_ROWS) {
      const auto* r = reinterpret_cast<const HostRowRange*>(lparam);
      paints.push_back({r->first, r->last, plat_ticks_ms()});
    }
    return 0;
  }
  void on_text(int x, int y, const char* font, const std::vector<uint32_t>& units) override {
    lines.push_back(std::to_string(x) + "," + std::to_string(y) + " " + font + " " +
                    std::string(units.begin(), units.end()));
  }
};

uint16_t pixel(int x, int y) {
  const uint8_t* p = g_video_memory + (y * kScreenWidth + x) * 2;
  return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

class StatusBarTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    host_set_sink(&sink);
    g_sbar_enable = 1;
    kglue_status_state(1, 0, nullptr, nullptr);
    kglue_status_title(0, nullptr, nullptr);
    sbar_clear_title(0);
  }
  void title(const char* text, uint32_t a, uint32_t b, uint32_t c) {
    uint32_t w[3] = {a, b, c};
    kglue_status_title(2, text, w);
  }
  TraceSink sink;
};

TEST_F(StatusBarTest, BackgroundAndTitlePlacement) {
  sbar_set_colours(3);
  title("ABC", 2, 0, 0x700);
  g_sbar_dirty = 1;
  sbar_redraw();
  EXPECT_EQ(g_sbar_dirty, 0u);
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(sink.lines[0], std::to_string(383 - kglue_text_width("ABC")) + ",3 medium ABC");
  for (int y = 0; y < 22; ++y)
    for (int x = 100; x <= 300; ++x) ASSERT_EQ(pixel(x, y), ((x ^ y) & 1) ? 0xFFFF : 0x07FF) << x << "," << y;
  for (int x = 0; x < 384; ++x) ASSERT_EQ(pixel(x, 22), 0);
  EXPECT_EQ(pixel(200, 23), 0xFFFF);
}

TEST_F(StatusBarTest, TitleOrdersAndAlignments) {
  struct Case { const char* text; uint32_t a, msg, c; std::vector<std::string> want; };
  int left = 39;  // word 0x303: battery and shift bits
  int w = kglue_text_width("AB"), m = kglue_message_width(3136);
  const Case cases[] = {
      {"AB", 0, 3136, 0x700, {std::to_string(left) + ",3 medium AB"}},       // order 0: the text only
      {"", 0, 3136, 0x700, {std::to_string(left) + ",3 medium Python"}},     // order 0 without text
      {"AB", 0, 3136, 0x10700, {std::to_string(left) + ",3 medium AB", std::to_string(left + w) + ",3 medium Python"}},
      {"AB", 0, 3136, 0x20700, {std::to_string(left) + ",3 medium Python", std::to_string(left + m) + ",3 medium AB"}},
      {"AB", 0, 3136, 0x90700, {std::to_string(left) + ",3 medium Python"}},
      {"AB", 3 | (7u << 16), 0, 0x700, {"7,3 medium AB"}},
      {"AB", 4, 0, 0x700, {std::to_string(left + (384 - left) / 2 - w / 2) + ",3 medium AB"}},
      {"AB", 9 | (5u << 16), 0, 0x700, {std::to_string(left + 5) + ",3 medium AB"}},
  };
  for (const Case& c : cases) {
    sink.lines.clear();
    title(c.text, c.a, c.msg, c.c);
    sbar_redraw();
    EXPECT_EQ(sink.lines, c.want) << c.text << " " << c.c;
  }
}

TEST_F(StatusBarTest, TitleLeftEdge) {
  struct Case { uint32_t word; int left; };
  for (Case c : {Case{0, 0}, {1, 18}, {3, 39}, {0x07, 228}, {0x42, 228}, {0x300, 0}}) {
    kglue_status_state(3, c.word, nullptr, nullptr);
    EXPECT_EQ(sbar_title_left(), c.left) << c.word;
  }
}

TEST_F(StatusBarTest, ApplicationIconsByPlacement) {
  static const uint8_t red[2 * 2] = {0x44, 0x44};  // 4 x 2 pixels of red
  g_sbar_app_icons[0] = {4, 2, red, 3, 50};
  g_sbar_app_icons[1] = {4, 2, red, 0, 100};  // placement 0: not shown
  g_sbar_app_icons[2] = {4, 2, red, 2, 10};
  sbar_redraw();
  EXPECT_EQ(pixel(50, 10), 0xF800);
  EXPECT_EQ(pixel(100, 10), 0xFFFF);
  EXPECT_EQ(pixel(384 - 10 - 4, 10), 0xF800);
  sbar_clear_title(1);
  EXPECT_EQ(g_sbar_app_icons[0].bitmap, nullptr);
  EXPECT_EQ(g_sbar_dirty, 1u);
}

TEST_F(StatusBarTest, ShiftIconAndDisabledArea) {
  g_setup_record[SETUP_SHIFT_STATE] = 4;
  sbar_redraw();
  EXPECT_EQ(pixel(18 + 10, 2 + 1), 0xF800);  // the red ALPHA box
  std::memset(g_video_memory, 0, kVideoMemorySize);
  g_sbar_enable = 0;
  sbar_redraw();
  EXPECT_EQ(pixel(5, 5), 0);  // nothing drawn
}

TEST_F(StatusBarTest, BusyIndicatorSteps) {
  sbar_busy_arm();
  uint32_t got[5];
  got[0] = sbar_busy_tick();
  plat_sleep_ms(400);
  got[1] = sbar_busy_tick();
  plat_sleep_ms(600);
  got[2] = sbar_busy_tick();
  plat_sleep_ms(1000);
  got[3] = sbar_busy_tick();
  plat_sleep_ms(1000);
  got[4] = sbar_busy_tick();
  // The first tick after arming starts a cycle wherever the clock stands.
  EXPECT_EQ(got[0], 2u);
  EXPECT_EQ(got[1], 0u);
  EXPECT_EQ(got[2], 3u);
  EXPECT_EQ(got[3], 4u);
  EXPECT_EQ(got[4], 1u);
  g_sbar_dirty = 0;
  EXPECT_EQ(sbar_busy_draw(0), 1u);
  EXPECT_EQ(g_sbar_dirty, 1u);
  EXPECT_EQ(sbar_busy_draw(2), 0u);
  EXPECT_EQ(pixel(370, 2), 0x0000);  // the clock face's rim
}

std::vector<uint16_t> busy_pixels() {
  std::vector<uint16_t> out;
  for (int y = 0; y < 22; ++y)
    for (int x = 360; x < 382; ++x) out.push_back(pixel(x, y));
  return out;
}

// A progress step keeps a stepped indicator where it is; only a redraw of the
// status area (or the next key wait) lets the next show start at frame 1.
TEST_F(StatusBarTest, ProgressStepsKeepTheBusyFrame) {
  sbar_busy_arm();
  sbar_busy_show();
  std::vector<uint16_t> frame1 = busy_pixels();
  sbar_busy_draw(3);
  std::vector<uint16_t> frame3 = busy_pixels();
  ASSERT_NE(frame1, frame3);
  popup_progress(2, nullptr, 5, 0, nullptr);
  popup_progress(4, nullptr, 5, 0, nullptr);
  EXPECT_EQ(busy_pixels(), frame3);
  EXPECT_TRUE(sbar_busy_shown());
  sbar_redraw();
  EXPECT_FALSE(sbar_busy_shown());
  sbar_busy_show_once();
  EXPECT_EQ(busy_pixels(), frame1);
  sbar_busy_arm();
  EXPECT_FALSE(sbar_busy_shown());
}

// A frame the host does not show yet asks it to paint the status rows, at
// most once a second; whatever the caller.
TEST_F(StatusBarTest, BusyFrameChangesAskTheHostToPaint) {
  plat_sleep_ms(2000);
  sbar_busy_draw(1);
  sbar_busy_draw(2);
  plat_sleep_ms(1000);
  sink.paints.clear();
  const struct {
    uint32_t sleep_ms;
    int call;  // 0 to 4: sbar_busy_draw(call); 5: sbar_busy_show
    size_t paints;
  } kSteps[] = {
      {0, 3, 1},     // a new frame a second after the last paint
      {0, 3, 0},     // the frame the host shows
      {0, 4, 0},     // a new frame within the second: not yet
      {999, 4, 0},   //
      {1, 4, 1},     // the second is over: the frame the host lacks
      {1000, 0, 0},  // 0 draws nothing
      {1000, 5, 1},  // the show draws frame 1
      {1000, 5, 0},  //
  };
  for (const auto& step : kSteps) {
    plat_sleep_ms(step.sleep_ms);
    const size_t before = sink.paints.size();
    if (step.call == 5)
      sbar_busy_show();
    else
      sbar_busy_draw(static_cast<uint32_t>(step.call));
    EXPECT_EQ(sink.paints.size() - before, step.paints) << &step - kSteps;
  }
  for (const auto& p : sink.paints) {
    EXPECT_EQ(p.first, 0u);
    EXPECT_EQ(p.last, 21u);
  }
}

// A long computation's poll every 10 ms for 6 s: a paint for each frame
// change, a second apart at least.
TEST_F(StatusBarTest, APollingLoopPaintsOncePerSecond) {
  sbar_busy_arm();
  sbar_busy_show();
  plat_sleep_ms(1000);
  sink.paints.clear();
  int changes = 0;
  for (int i = 0; i < 600; ++i) {
    plat_sleep_ms(10);
    if (uint32_t frame = sbar_busy_tick()) {
      sbar_busy_draw(frame);
      ++changes;
    }
  }
  // The first step after arming comes at once and may leave the next one
  // within its second.
  EXPECT_GE(changes, 6);
  EXPECT_GE(sink.paints.size() + 1, static_cast<size_t>(changes));
  EXPECT_GE(sink.paints.size(), 5u);
  for (size_t i = 1; i < sink.paints.size(); ++i) EXPECT_GE(sink.paints[i].at - sink.paints[i - 1].at, 1000u);
}

TEST_F(StatusBarTest, BusyTickFollowsTheSixteenBitWindow) {
  sbar_busy_arm();
  sbar_busy_tick();
  // Step to just before the 16-bit window wraps (65,535 ms): second 65.
  uint32_t now = plat_ticks_ms() & 0xFFFF;
  plat_sleep_ms(65535 - now);
  uint32_t before = sbar_busy_tick();
  plat_sleep_ms(1);  // wraps to second 0: a new second
  EXPECT_NE(sbar_busy_tick(), 0u);
  (void)before;
}
}  // namespace
