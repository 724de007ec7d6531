// The Finance icons of the status bar.
#include "firmware/financeapp/screens/fina_status.h"

#include "firmware/finance/dates/fina_dates.h"
#include "firmware/finance/memory/fina_memory.h"
#include "firmware/finance/tvm/fina_work.h"
#include "firmware/financeapp/screens/fina_screens.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/video_state.h"

namespace {
constexpr int16_t kAfterStandardIcons = 1;  // placement: after the status word's icons
constexpr int16_t kSlotPitch = kFinaIconWidth + 2;
constexpr uint32_t kFinaStatusWord = SBAR_BATTERY | SBAR_SHIFT | SBAR_FORMAT | SBAR_TITLE | SBAR_APP_ICONS;
static_assert(kFinaStatusWord == 835, "the Finance forms' status word");
}  // namespace

// The calculations' own readings of the settings decide, so an icon never
// contradicts the mode a result was computed in.
FinaIcon fina_day_count_icon() { return fina_day_count_360() ? FINA_ICON_DAYS_360 : FINA_ICON_DAYS_365; }
FinaIcon fina_payment_icon() { return g_setup_record[SETUP_PAYMENT] == 0 ? FINA_ICON_PAY_BEGIN : FINA_ICON_PAY_END; }
FinaIcon fina_coupon_icon() {
  return g_setup_record[SETUP_PERIODS_PER_YEAR] == 1 ? FINA_ICON_COUPON_SEMIANNUAL : FINA_ICON_COUPON_ANNUAL;
}

void fina_put_status_icon(int slot, FinaIcon icon) {
  if (slot < 1 || slot > kSbarAppIcons) return;
  g_sbar_app_icons[slot - 1] = {kFinaIconWidth, kFinaIconHeight, kFinaIconArt[icon], kAfterStandardIcons,
                                static_cast<int16_t>((slot - 1) * kSlotPitch)};
}

void fina_show_status_bar() {
  uint8_t colour1 = 7, colour2 = 7;
  disp_status_state(2, 0, &colour1, &colour2);
  disp_status_state(3, kFinaStatusWord, &colour1, &colour2);
  sbar_mark_dirty();
}

void fina_set_status_icons(int mode) {
  sbar_clear_title(0);  // the title and all five icon slots
  switch (mode) {
    case 1:
    case 4:
      fina_put_status_icon(1, fina_day_count_icon());
      break;
    case 2:
    case 3:
      fina_put_status_icon(1, fina_payment_icon());
      break;
    case 5:
      fina_put_status_icon(1, fina_day_count_icon());
      fina_put_status_icon(2, fina_coupon_icon());
      break;
    default:
      break;
  }
}
