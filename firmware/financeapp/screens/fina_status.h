#pragma once
// The Finance icons of the status bar, shared by the forms and
// fina_set_status_icons.
#include "firmware/financeapp/screens/fina_art.h"

// The icons the settings choose: day count (SETUP byte 40), payment timing
// (39) and coupon frequency (94).
FinaIcon fina_day_count_icon();
FinaIcon fina_payment_icon();
FinaIcon fina_coupon_icon();
// Puts an icon into status-bar slot 1..5 (other slots are ignored).
void fina_put_status_icon(int slot, FinaIcon icon);
// The status bar of the Finance forms: battery, shift, format, title and
// the application icons (state word 835), redrawn at the next key wait.
void fina_show_status_bar();
