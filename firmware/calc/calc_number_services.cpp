/*
 * Fills the g_num_upper table with matrix, list, distribution, status bar and statistics-result
 * functions, so that number code can call them through pointers. The assignments do not depend on
 * one another, but they must be made before anything relies on these entries.
 */
#include "firmware/calc/calc_number_services.h"

#include "firmware/calc/calc_commands.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/number/upper/num_upper_services.h"
#include "firmware/statcalc/dist/dist_normal.h"
#include "firmware/storage/statresult/statresult.h"

void calc_install_number_services() {
  g_num_upper.normal_cd = dist_std_normal_cd;
  g_num_upper.normal_pd = dist_std_normal_pd;
  g_num_upper.mat_inverse = mat_inverse;
  g_num_upper.mat_det = mat_det;
  g_num_upper.mat_transpose = mat_transpose;
  g_num_upper.mat_ref = mat_ref;
  g_num_upper.mat_rref = mat_rref;
  g_num_upper.list_sum = list_sum;
  g_num_upper.list_prod = list_prod;
  g_num_upper.list_cuml = list_cuml;
  g_num_upper.list_percent = list_percent;
  g_num_upper.units_shown = kern_exam_masked_flag;
  // Joins two status bar calls in one hook: a tick that returns 0 draws nothing.
  g_num_upper.busy_tick = [] {
    if (uint32_t frame = sbar_busy_tick()) sbar_busy_draw(frame);
  };
  g_num_upper.stat_result_ref = var_stat_result_ref;
  g_num_upper.stat_result_value = var_stat_result_value;
}
