#pragma once
// The screens of other layers (graph, connection, matrix editor, statistics,
// Noterra, Python, capture, memory and System screens) as the builders'
// cases call them: each shows its screen and returns 1 after one key (its
// own keys where it reads them, else a key of the frame). What the screens
// do with their keys is the calculator's own.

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
