#pragma once
// The screens of other layers (graph, connection, matrix editor, statistics,
// Noterra, Python, capture, memory and System screens) as the builders'
// cases call them: each shows its screen and returns 1 after one key (its
// own keys where it reads them, else a key of the frame). What the screens
// do with their keys is the calculator's own.
#include <cstdint>

// The four Dyna speeds; a key.
int msgtest_dyna_speeds(int id);
// "Store In List Memory" with its number line.
int msgtest_list_memory(int id);
// The Conics form list; a key.
int msgtest_conics_forms(int id);
// "Delete Table?".
int msgtest_delete_table(int id);
// The Equation type screen; a key. The application's exit hook that the
// screen registers is taken back: the test shows the screen only.
int msgtest_equation_types(int id);
// The connection settings' selection screens.
int msgtest_cable_type(int id);
int msgtest_wakeup(int id);
int msgtest_capture_mode(int id);
// The SD-card screen of the memory screens; a key.
int msgtest_card_screen(int id);
// The simultaneous-equation screen of the Equation application.
int msgtest_simultaneous(int id);
// The USB tips screen; a key.
int msgtest_usb_tips(int id);
// "Transmit OK?".
int msgtest_transmit_question(int id);
// "Terminated!".
int msgtest_terminated(int id);
// The function list of the current application from function 1, titled
// "Graph Func" outside a graph application; a key.
int msgtest_function_list(int id);
// The capture dialog: a number stores the screen in that capture memory.
int msgtest_capture_store(int id);
// The Memory Manager's menu screen; a key.
int msgtest_memory_manager(int id);
// The matrix editor's delete questions.
int msgtest_delete_matrix(int id);
int msgtest_delete_all_matrices(int id);
int msgtest_delete_vector(int id);
int msgtest_delete_all_vectors(int id);
// "Graph Memory": a number stores the graph functions there.
int msgtest_graph_memory(int id);
// Noterra's matrix-size popup; the size is thrown away.
int msgtest_matrix_size(int id);
// The Equation application's "Delete Coefficients?".
int msgtest_delete_coefficients(int id);
// The program list's "Delete Program?" and "Delete All Programs?".
int msgtest_delete_program(int id);
int msgtest_delete_all_programs(int id);
// "Histogram Setting" on values that are thrown away.
int msgtest_histogram_setting(int id);
// "Select Mat Name"; the choice is thrown away.
int msgtest_select_matrix(int id);
// Noterra's "Delete Line?"; nothing is deleted.
int msgtest_delete_line(int id);
// The program editor's colour and paint command panel; the command chosen
// is thrown away.
int msgtest_colour_command(int id);

// ---- The System application (system_screens.cpp) --------------------------
// The System Manager's first page; a key.
int msgtest_system_manager(int id);
// The reset menu's first page; a key.
int msgtest_reset_menu(int id);
// The display settings screen; a key.
int msgtest_display_settings(int id);
// The power screen without a row selected; a key.
int msgtest_power_settings(int id);
// The reset questions: F1 resets as in the System application.
int msgtest_reset_setup(int id);
int msgtest_reset_main_memory(int id);
int msgtest_reset_addins(int id);
int msgtest_initialize_all(int id);
int msgtest_format_card(int id);

// ---- Questions and choosers (owner_questions.cpp) -------------------------
// Each reads its own keys; what a tester picks is thrown away, and the
// questions that delete are given nothing to delete.
// "Delete Formula?" of the graph function list.
int msgtest_delete_formula(int id);
// The list editor's "Delete List?".
int msgtest_delete_list(int id);
// The picture number prompts: 438-439 up to 9, 442-443 up to 6.
int msgtest_picture_number_prompt(int id);
// "Already Exists" / "Overwrite OK?" with a sample storage name.
int msgtest_overwrite_question(int id);
// The Spreadsheet's "Delete Sheet?", its Sequence form on A1 and its Store
// form (640 list file, 641 matrix, 2248-2249 vector), open sheet or none.
int msgtest_delete_sheet(int id);
int msgtest_sheet_sequence(int id);
int msgtest_sheet_store(int id);
// Noterra's "Strip Data Size" of the current strip.
int msgtest_strip_size(int id);
// The colour chooser with Auto and Clear.
int msgtest_colour_pick_auto(int id);
// The eight-colour chooser, then the Plot/LineCol rows of its colours.
int msgtest_colour_pick_rows(int id);
// The style settings list: 940-942 and 943-945 their own rows, 1790 three
// rows, 1791-1794 four, 2013 (its prompt) one.
int msgtest_style_rows(int id);
// "Enter X-Value" and the X input of the statistical graphs.
int msgtest_x_value(int id);

// ---- Drawn screens, then a key (owner_rows.cpp) ---------------------------
// The free-space line: 340 a small count, 348 one shown in KBytes.
int msgtest_free_bytes(int id);
// The Memory Manager's backup screen.
int msgtest_backup_screen(int id);
// The connection settings' rows of the group; 1143-1144 and 2140 the rows
// whose value is that message (the setting put back after the key).
int msgtest_link_rows(int id);
// "View Window" and the rows of an all-zero window from row 1 (1073-1078)
// or row 5 (1079-1082).
int msgtest_view_window_rows(int id);
// A Finance graph foot line: labels first and second, each with its own
// number as its value, drawn with the result pair's code.
void msgtest_fina_foot(int32_t first, int32_t second, uint32_t code);
// The foot line of the id alone (code 129); a key.
int msgtest_fina_foot_line(int id);
// 1200 on the upper foot line, 1201 and 1202 on the lower; a key.
int msgtest_fina_feet_1200(int id);
// The value lines of a normal P.D graph on a zero record (no key).
void msgtest_dist_value_line();
// The memory manager's output-mode line (1877: the earlier format).
int msgtest_output_mode(int id);
// The main menu screen; the menu's scroll state is put back after the key.
int msgtest_main_menu(int id);
// The relation lines "V1<=Cell<=V2" (row 1) and "Cel<V1,V2<Cel" (row 2).
void msgtest_condition_lines();
