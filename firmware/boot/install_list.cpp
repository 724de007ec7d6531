// The firmware's start: every module fills the lower modules' tables here,
// in one place and in order, so a reader finds who handles a key or a
// launch by reading this file; firmware/layers.txt's hooks: table says why
// each is wired. The module on top of all others (fw_boot): it names every
// module, so only programs that link the whole firmware carry it.
#include "firmware/boot/install_list.h"
#include "firmware/graph/run/background_setting.h"

#include "firmware/calc/calc_number_services.h"
#include "firmware/calc/list_sort.h"
#include "firmware/calc/matrix/mat_solve.h"
#include "firmware/calc/test_stddev.h"
#include "firmware/capture/capture.h"
#include "firmware/catalog/catalog.h"
#include "firmware/dialogs/colour_style/line_sample.h"
#include "firmware/dialogs/dialogs_install.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/exam/exam.h"
#include "firmware/expr/cells/cell_services.h"
#include "firmware/expr/cmdline/notebook_services.h"
#include "firmware/expr/cmdline/stat_services.h"
#include "firmware/expr/operand/finance_services.h"
#include "firmware/expr/workers/calc_expr_eval.h"
#include "firmware/finance/commands/fina_command.h"
#include "firmware/graph/eval/graph_builtin_slots.h"
#include "firmware/graph/glue/expr_graph_slots.h"
#include "firmware/graph/glue/statgraph_services.h"
#include "firmware/graph/glue/storage_graph_slots.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/kernel/boot/app_start_cleanup.h"
#include "firmware/kernel/boot/kern_noterra_switches.h"
#include "firmware/kernel/boot/kern_upper_services.h"
#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/main_menu/app_table.h"
#include "firmware/kernel/timers/timers.h"
#include "firmware/menu_families/menus.h"
#include "firmware/noterra/app/notr_app.h"
#include "firmware/noterra/appstrip/notr_appstrip.h"
#include "firmware/noterra/calc/answer_viewers.h"
#include "firmware/noterra/calc/notr_calc.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/notrswitch/notrswitch.h"
#include "firmware/python/app/pyapp.h"
#include "firmware/python/editor_screen/editor_screen.h"
#include "firmware/python/export/pyexport.h"
#include "firmware/sheet/conditems/cond_items.h"
#include "firmware/sheet/lists/ledit_find_list.h"
#include "firmware/sheet/ranges/sheet_ranges.h"
#include "firmware/sheetapp/ansview/ansview.h"
#include "firmware/sheetapp/listedit/ledit.h"
#include "firmware/sheetapp/matedit/medit.h"
#include "firmware/stat/record/stat_record_services.h"
#include "firmware/statapp/form/form_services.h"
#include "firmware/statapp/graph/stat_curve.h"
#include "firmware/statapp/results/stat_results.h"
#include "firmware/statcalc/regress/reg_services.h"
#include "firmware/statcalc/tests/list_stats.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/fls/fls.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/kernel_services/storage_kernel_services.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"
#include "firmware/testmenu/entry/test_menu.h"
#include "firmware/testmode/evalstatus.h"
#include "host/core/host_timer.h"
#include "host/core/key_queue.h"

void kern_install_modules() {
  // The window's timers run the kernel's timer handlers.
  host_timer_set_dispatch(timer_dispatch);
  // The kernel's start, resets and launches check, reset and restore main
  // memory and the storage memory.
  storage_install_kernel_services();
  // The numbers' probability functions reach the normal distribution.
  calc_install_number_services();
  // The calculation workers (Seq(, Sigma, integrals, ...) evaluate through
  // the evaluator core.
  g_calc_expr_eval = calc_expr_eval_default;
  // The expression language's graph functions, system variables and
  // assignments reach graphing.
  graph_install_expr_services();
  graph_install_assign_services();
  // Storage's graph conditions, graph memories and imports reach graphing.
  graph_install_storage_services();
  // Language files for the message layer, read through the storage memory.
  fls_install_message_files();
  // Error boxes, message boxes and the popup stack the kernel shows.
  dialogs_install();
  // The OPTN, VARS, SHIFT, PRGM, CLIP and ALPHA builders: the kernel builds
  // its first menus with them.
  menus_install();
  // The financial commands of the expression language.
  expr_install_finance_command(fina_command);
  // SHIFT+4, the examination mode's History clearing and the kernel's
  // History clearing at a reset.
  catalog_install();
  // The examination mode at start-up and its barred applications; the
  // evaluation link's last message cleared at every application switch.
  g_kern_upper.exam_start = exam_start;
  g_kern_upper.exam_popup_barred = exam_popup_barred;
  g_kern_upper.app_barred_in_exam = kern_app_barred_in_exam;
  g_kern_upper.record_error_name = test_record_error_name;
  // The key reader's stack check before a popup, and the examination
  // mode's elapsed-time popup.
  g_key_hooks.popup_stack_guard = popup_stack_guard;
  g_key_hooks.exam_elapsed_popup = exam_elapsed_popup_hook;
  // SHIFT+7.
  capture_install();
  // The main menu's Python record and the window's Python export command.
  app_table_set_python_entry(pyapp_main);
  key_set_export_task(pyapp_export_task);
  // The statistics' Start and Width go into the Spreadsheet's own items too.
  sheet_gcnd_write = sheet_store_start_width;
  // The window's close asks the script editor about unsaved changes.
  pyedit_install_close_services();
  // Every application start removes the statistics work lists.
  kern_set_app_start_list_cleanup(sgraph_delete_all_work_lists, sgraph_delete_sheet_work_lists);
  // The Noterra packs and strip switches read and change the open document.
  notr_install_services();
  // The kernel enters and leaves Noterra and switches to and from its strips.
  g_kern_noterra = {kern_notr_enter, kern_notr_leave, [] { return kern_strip_leave(); }, kern_strip_toggle,
                    kern_strip_resume};
  // The regressions and list statistics sort and solve with the calculation
  // functions and find lists through the list editor.
  reg_install_services(
      {list_sort_reals, list_sort_pairs, list_sort_pairs_desc, list_sort_triples, mat_solve, ledit_find_list});
  // The style lists show graphing's line-style samples.
  popup_set_line_sample_drawer(graph_draw_line_sample);
  // The list-based tests and intervals sum their data with the list statistics.
  test_install_stddev(calc_test_stddev);
  // The Spreadsheet's formulas and conditions evaluate through the evaluator.
  expr_install_sheet_services();
  // The statistics result record guards the popup stack in the examination
  // mode.
  stat_record_services.stack_guard = popup_stack_guard;
  // The statistical graphs compute their list statistics through the
  // calculation functions, draw on graphing's screen and read its window.
  graph_install_statgraph_services();
  // A calculation line's discrete inverse shows the statistics re-check popup.
  stat_dist_result_popup = stat_inverse_recheck_popup;
  // ALPHA-lock EXE through the gate, and the hidden key position, open the test menu.
  test_menu_install();
  // The statistics copy the Spreadsheet's cell ranges into lists and back.
  sheet_install_stat_services();
  // The Notes strip kind runs the notebook; its documents open the list
  // editor and the matrix editor (on the matrix list, M<->V offered).
  app_table_set_notes_entry([] { notr_app_entry(); });
  g_notr_table_editors.list_editor = ledit_run;
  g_notr_table_editors.matrix_editor = [] { medit_open(1, 1); };
  // The notebook shows List Ans and Mat Ans in the table editors' viewers.
  g_notr_answer_viewers = {lview_open, mview_open};
  // The command line's answers come from the notebook's document while
  // one of its calculation lines runs.
  g_notebook = {notr_run_last_result, notr_run_list0, notr_run_ans_matrix};
  // The Statistics application's distribution curves are graph functions
  // of the graph engine's built-in slots.
  graph_builtin_install(stat_curve_builtin(CURVE_T), stat_curve_t);
  graph_builtin_install(stat_curve_builtin(CURVE_CHI2), stat_curve_chi2);
  graph_builtin_install(stat_curve_builtin(CURVE_F), stat_curve_f);
  graph_builtin_install(stat_curve_builtin(CURVE_NORMAL), stat_curve_normal);
  // The Statistics forms open the matrix editor.
  g_stat_matrix_editor = medit_open;
  // The graph screens' SET UP key opens the applications' SET UP screen.
  g_graph_app_setup_screen = app_setup_screen;
}

void kern_thread_entry() {
  kern_install_modules();
  kern_run();
}
