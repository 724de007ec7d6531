// Day numbers and the days between two dates in both modes; weekdays.
#include "firmware/finance/dates/fina_dates.h"
#include "firmware/kernel/setup_record.h"
#include "registry/message_ids.h"

namespace {
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool leap(int year) { return year % 4 == 0; }
bool last_of_february(const FinaDate& d) { return d.month == 2 && d.day >= (leap(d.year) ? 29 : 28); }
}  // namespace

bool fina_day_count_360() { return g_setup_record[SETUP_DATE_MODE] == 1; }

int fina_month_days(int year, int month) {
  // Zero for a month outside 1..12 also keeps the index inside the table.
  if (month < 1 || month > 12) return 0;
  return month == 2 && leap(year) ? 29 : kMonthDays[month - 1];
}

int32_t fina_day_serial_365(int year, int month, int day) {
  // floor((year - 1901) * 365.25) in integers: 36525 days a hundred years
  const int32_t years = year - 1901;
  const int32_t scaled = years * 36525;
  // Rounds down for years before 1901 too: 1900 gives -36525 and then -366, where plain division
  // would stop at -365.
  int32_t serial = scaled >= 0 ? scaled / 100 : -((-scaled + 99) / 100);
  for (int m = 1; m < month && m <= 12; ++m) serial += fina_month_days(year, m);
  return serial + day;
}

int32_t fina_day_serial(int year, int month, int day) {
  if (!fina_day_count_360()) return fina_day_serial_365(year, month, day);
  return (year - 1901) * 360 + (month - 1) * 30 + day;
}

int32_t fina_days_between(const FinaDate& d1, const FinaDate& d2) {
  if (!fina_day_count_360())
    return fina_day_serial_365(d2.year, d2.month, d2.day) - fina_day_serial_365(d1.year, d1.month, d1.day);
  int day1 = d1.day, day2 = d2.day;
  // A February end counts as day 30, but d2's only when d1 is one as well.
  if (last_of_february(d1)) {
    day1 = 30;
    if (last_of_february(d2)) day2 = 30;
  }
  // Has to follow the February step, because a day1 raised to 30 there also pulls day2 down: 28
  // February to 31 March 1997 counts 30 days.
  if (day2 == 31 && (day1 == 30 || day1 == 31)) day2 = 30;
  if (day1 == 31) day1 = 30;
  return fina_day_serial(d2.year, d2.month, day2) - fina_day_serial(d1.year, d1.month, day1);
}

// Day 1 gives 2, a Tuesday; adding 7 before the second remainder keeps negative day numbers in
// 0..6.
int fina_weekday(int32_t day_number) { return static_cast<int>(((day_number + 1) % 7 + 7) % 7); }

uint16_t fina_weekday_msg(const FinaDate& d) {
  // Needs the seven weekday messages numbered in a row from Sunday.
  return static_cast<uint16_t>(MSG_FINA_SUNDAY + fina_weekday(fina_day_serial_365(d.year, d.month, d.day)));
}
