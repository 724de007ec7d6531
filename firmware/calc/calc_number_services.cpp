#include "firmware/calc/calc_number_services.h"

#include "firmware/number/upper/num_upper_services.h"
#include "firmware/statcalc/dist/dist_normal.h"

void calc_install_number_services() {
  g_num_upper.normal_cd = dist_std_normal_cd;
  g_num_upper.normal_pd = dist_std_normal_pd;
}
