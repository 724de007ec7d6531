// STAND-INS, see kern_standins.h.
#include "firmware/kernel/boot/kern_standins.h"

#include <ctime>

#include "firmware/kernel/kern_glue.h"
#include "firmware/kernel/keys/key_hooks.h"

uint32_t g_tabulon_setting_mode = 1;
uint8_t g_table_value_input = 0;
uint8_t g_catalog_open = 0;
int64_t g_exam_start_time = 0;
uint32_t g_power_off_time = 1200;
uint8_t g_display_byte3 = 3;
uint8_t g_brightness = 3;

uint32_t kern_notr_enter() { return 0; }
void kern_notr_leave() {}
void kern_strip_leave() {}
void kern_strip_toggle() {}
uint32_t kern_strip_resume() { return 1; }
void sgraph_delete_work_lists() {}
void sgraph_delete_calc_lists() {}
void test_record_error_name(uint32_t) {}
void catalog_history_clear() {}
// Records the start in whole seconds of the system clock; a second call overwrites the first.
void exam_start() { g_exam_start_time = static_cast<int64_t>(std::time(nullptr)); }
void exam_popup_barred() {
  if (g_key_hooks.popup_stack_guard) g_key_hooks.popup_stack_guard(1);
}
void err_show_code(uint32_t code) { kglue_error_box(code); }

// Examination mode bars no record until its list is built.
#include "firmware/kernel/boot/kernel.h"
// One byte per application record; they start at zero, so no record is barred until something sets
// its byte.
uint8_t g_kern_exam_barred[22] = {};
// The bound keeps the read inside the table: index 21 reads the last byte, 22 and above count as
// not barred.
uint32_t kern_app_barred_in_exam(uint16_t index) { return index < 22 ? g_kern_exam_barred[index] : 0; }
