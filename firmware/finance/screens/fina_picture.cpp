// The coupon-period diagram of the bond screens.
#include "firmware/finance/screens/fina_art.h"
#include "firmware/finance/screens/fina_screen_services.h"
#include "firmware/finance/screens/fina_screens.h"
#include "firmware/screen/video_memory.h"

namespace {
constexpr int kNotDrawn = 43;  // the picture drawer's code for an image it cannot show
}

int fina_draw_picture() {
  if (!g_fina_screen_services.draw_picture) {
    disp_clear_work_area(7);
    return kNotDrawn;
  }
  return g_fina_screen_services.draw_picture(kFinaDiagramWidth, kFinaDiagramHeight, kFinaCouponDiagram,
                                             kFinaCouponDiagramSize);
}
