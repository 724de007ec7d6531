#pragma once
// STAND-INS for services of later parts of the system that the kernel calls
// (Noterra strips, statistical graphs, table editors, test mode, CATALOG
// history, error box, examination mode). Each does the least the kernel can
// live with; replace the bodies as those parts land.
#include <cstdint>

// Noterra's strip machinery: entering accepts and does nothing.
uint32_t kern_notr_enter();
void kern_notr_leave();
void kern_strip_leave();
void kern_strip_toggle();
uint32_t kern_strip_resume();
// Statistical graphs: delete the work lists and the calculation lists.
void sgraph_delete_work_lists();
void sgraph_delete_calc_lists();
// The two-line setting screen's mode word of the spreadsheet-like editor.
extern uint32_t g_tabulon_setting_mode;
// The table value-input flag of the table screen.
extern uint8_t g_table_value_input;
// Test mode: the last error record.
void test_record_error_name(uint32_t code);
// The CATALOG's history and its open flag.
void catalog_history_clear();
extern uint8_t g_catalog_open;
// Examination mode (firmware/exam): the start and the barred-record popup.
void exam_start();
void exam_popup_barred();
// The error box.
void err_show_code(uint32_t code);
// A display default of the System application.
extern uint8_t g_display_byte3;
