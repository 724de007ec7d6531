// Picture Plot's Plot Type row when it holds shape 3: the value is the
// 24 x 19 picture, drawn after the row's label and centred in the row.
#include <gtest/gtest.h>

#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/pplot_setup/pplot_setup.h"
#include "firmware/statgraph/pictplot/items/pplot_state.h"
#include "firmware/statgraph/pictplot/markers/pplot_markers.h"
#include "host/core/calc_ram.h"

namespace {
TEST(PplotSetupRows, PlotTypeThreeIsDrawnAsItsPicture) {
  ASSERT_TRUE(calc_memory_create());
  msg_set_language(0);
  PictPlotState state{};
  state.settings[PPLOT_PLOT_TYPE] = 3;
  g_pplot_state = &state;
  PictSetupItem label{}, value{};
  ASSERT_EQ(pplot_setup_describe(PPLOT_PLOT_TYPE, &label, &value), 0);
  g_pplot_state = nullptr;
  EXPECT_EQ(label.kind, PSI_MESSAGE);
  EXPECT_EQ(label.message, 1641);
  ASSERT_EQ(value.kind, PSI_PICTURE);
  ASSERT_EQ(value.picture, kPplotType3Picture);
  disp_clear_work_area(7);
  constexpr int kRow = 1;
  pplot_draw_setup_item(kRow, label);
  pplot_draw_setup_item(kRow, value);
  // "Plot Type    :" takes 14 cells of 18 pixels; the picture follows it.
  constexpr int kX = 14 * 18, kY = kRow * 24 + (24 - kPplotPictureHeight) / 2;
  for (int r = 0; r < kPplotPictureHeight; ++r)
    for (int c = 0; c < kPplotPictureWidth; ++c) {
      const bool set = kPplotType3Picture[r * 3 + c / 8] & (0x80 >> (c % 8));
      EXPECT_EQ(disp_get_pixel_code(kY + r, kX + c), set ? 0 : 7) << r << "," << c;
    }
}
}  // namespace
