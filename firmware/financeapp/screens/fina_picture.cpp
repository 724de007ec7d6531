// The coupon-period diagram of the bond screens.
#include "firmware/financeapp/screens/fina_art.h"
#include "firmware/financeapp/screens/fina_screens.h"
#include "firmware/picture/pict.h"

int fina_draw_picture() {
  return pict_draw_work_area_z16(kFinaDiagramWidth, kFinaDiagramHeight, kFinaCouponDiagram, kFinaCouponDiagramSize);
}
