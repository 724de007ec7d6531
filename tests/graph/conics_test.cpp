// The Conics forms (formulas, pictures, the fraction bar), the angle turns
// of the trace readout, and the small screens' icon choice and exit hook.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/graph/conics/conics.h"
#include "firmware/graph/screens/graph_screens.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/screen/video_memory.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "tests/graph/graph_fixture.h"
#include "tests/graph/placed_text_sink.h"

namespace {
// Checks the conics drawing code and two small graph screens by what they leave behind: texts
// caught by a sink, pixels in video memory, the setup record and the icon table. The fixture
// creates the calculator memory, clears the work area to white and routes drawn text to the sink.
// Formula tests compare lists of strings, picture tests compare screen bytes or single pixels, and
// the last test calls the hook a screen has left behind.
constexpr uint16_t kWhiteRgb = 0xFFFF, kBlueRgb = 0x001F;

class ConicsTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    ASSERT_TRUE(calc_memory_create());
    disp_clear_work_area(7);
    host_set_sink(&sink_);
  }
  // The sink is a member of the fixture, so it is detached here, before the object dies and leaves
  // the host with a dangling pointer.
  void TearDown() override { host_set_sink(nullptr); }
  // The texts one formula draws.
  std::vector<std::string> formula(int code, int in_list) {
    // Lines from earlier calls are dropped first, so the returned copy holds the texts of this
    // call alone.
    sink_.lines.clear();
    conic_draw_formula(2, 0, code, in_list);
    return sink_.lines;
  }
  static uint16_t px(int x, int y) { return video_read(x, y + kWorkTop); }
  PlacedTextSink sink_;
};

TEST_F(ConicsTest, QuarterTurnsInTheThreeUnits) {
  struct Case {
    uint8_t unit, exact;
    int k;
    const char* want;  // a decimal; "pi" for an exact multiple of pi
  };
  // A quarter turn is 90 in unit 0, 100 in unit 2 and about 1.5708 in unit 1. The exact flag
  // matters in unit 1; in unit 0 two quarter turns stay the decimal 180 with it set.
  const Case cases[] = {
      {0, 0, 0, "0"},
      {0, 0, 1, "90"},
      {0, 0, 2, "180"},
      {0, 0, 3, "270"},
      {0, 0, 4, "360"},
      {2, 0, 1, "100"},
      {2, 0, 2, "200"},
      {2, 0, 4, "400"},
      {1, 0, 1, "1.5707963267949"},
      {1, 0, 2, "3.1415926535898"},
      {1, 0, 3, "4.7123889803847"},
      {1, 0, 4, "6.2831853071796"},
      {1, 1, 1, "pi"},
      {1, 1, 2, "pi"},
      {1, 1, 4, "pi"},
      {0, 1, 2, "180"},
  };
  for (const Case& c : cases) {
    g_setup_record[SETUP_ANGLE] = c.unit;
    g_setup_record[SETUP_EXACT_RESULTS] = c.exact;
    BcdReal out = {};
    gscr_quarter_turn(c.k, &out);
    if (std::string(c.want) == "pi")
      EXPECT_TRUE(num_is_pi_form(&out)) << int(c.unit) << " " << c.k;
    else
      EXPECT_TRUE(is(out.bytes, c.want)) << int(c.unit) << " " << int(c.exact) << " " << c.k;
  }
  // Any other k leaves the result as it was.
  BcdReal seven = num_real_from_text("7");
  for (int k : {-1, 5, 100}) EXPECT_TRUE(is(gscr_quarter_turn(k, &seven)->bytes, "7")) << k;
}

TEST_F(ConicsTest, ThePolarFormsBeyond20DrawTheFormulasOf17To20) {
  for (int in_list : {0, 1})
    for (int code = 24; code <= 31; ++code) {
      // Codes 24 to 27 go down by 7 and codes 28 to 31 by 11, so both groups land on 17 to 20: 24
      // and 28 give 17, 27 and 31 give 20.
      const int same = code <= 27 ? code - 7 : code - 11;
      const std::vector<std::string> want = formula(same, in_list);
      // Without this, two empty lists would compare equal and the test would pass with nothing
      // drawn.
      EXPECT_FALSE(want.empty());
      EXPECT_EQ(formula(code, in_list), want) << code;
    }
}

TEST_F(ConicsTest, CodesOutsideTheTableDrawNeitherFormulaNorPicture) {
  const std::vector<uint8_t> before(g_video_memory, g_video_memory + 384 * 216 * 2);
  for (int code : {0, 10, 13, 16, 32, 39, 255}) {
    EXPECT_TRUE(formula(code, 0).empty()) << code;
    EXPECT_TRUE(formula(code, 1).empty()) << code;
    conic_draw_form_icon(2, code, 1);
  }
  EXPECT_EQ(std::memcmp(before.data(), g_video_memory, before.size()), 0);
  // A code from the table must change the screen, which proves that the byte comparison above can
  // notice a drawn picture.
  conic_draw_form_icon(2, 17, 1);
  EXPECT_NE(std::memcmp(before.data(), g_video_memory, before.size()), 0);
}

TEST_F(ConicsTest, TheFractionBarIsTwoRowsAndEndsBeforeItsEnd) {
  conic_fraction_bar(0x11, 50, 10, 20);  // colour & 15: blue
  // The scan goes one pixel past the bar on every side. Column 10 belongs to the bar and column 20
  // does not, so it covers 10 to 19 on rows 50 and 51.
  for (int y = 49; y <= 52; ++y)
    for (int x = 9; x <= 20; ++x) {
      const bool inside = y >= 50 && y <= 51 && x >= 10 && x <= 19;
      EXPECT_EQ(px(x, y), inside ? kBlueRgb : kWhiteRgb) << x << "," << y;
    }
  // An empty span (20 to 20) and a backward one (21 to 20) must both draw nothing.
  conic_fraction_bar(1, 60, 20, 20);
  conic_fraction_bar(1, 60, 21, 20);
  EXPECT_EQ(px(20, 60), kWhiteRgb);
  EXPECT_EQ(px(21, 60), kWhiteRgb);
}

TEST_F(ConicsTest, EveryIconCodeBesides0And1SelectsTheThirdIcon) {
  std::vector<const uint8_t*> icons;
  for (int code : {0, 1, 2, 5, -1}) {
    sbar_icon_select(code);
    EXPECT_EQ(g_sbar_app_icons[0].width, 36);
    EXPECT_EQ(g_sbar_app_icons[0].height, 22);
    icons.push_back(g_sbar_app_icons[0].bitmap);
  }
  EXPECT_NE(icons[0], icons[1]);
  EXPECT_NE(icons[1], icons[2]);
  EXPECT_EQ(icons[3], icons[2]);
  EXPECT_EQ(icons[4], icons[2]);
}

TEST_F(ConicsTest, TheEquationTypeScreenLeavesAnExitHookThatClearsExactResults) {
  // Both hooks are emptied first, so a hook found afterwards was set by the screen.
  g_kern_app_exit_hook = nullptr;
  g_kern_sys_exit_hook = nullptr;
  equation_type_screen();
  const KernExitHook hook = g_kern_context ? g_kern_app_exit_hook : g_kern_sys_exit_hook;
  ASSERT_NE(hook, nullptr);
  EXPECT_TRUE(sink_.drew("0,120 F1:")) << sink_.all();
  // The flag is raised after the screen has run, so the zero below can come only from the hook.
  g_setup_record[SETUP_EXACT_RESULTS] = 1;
  hook();
  EXPECT_EQ(g_setup_record[SETUP_EXACT_RESULTS], 0);
}
}  // namespace
