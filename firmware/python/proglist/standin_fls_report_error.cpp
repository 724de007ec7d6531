// Stands in for the storage screens' explanation of a storage error until
// it lands: the plain "Memory ERROR" box.
#include "firmware/python/proglist/proglist.h"
#include "firmware/screen/errbox/errbox.h"

void fls_report_error(int) { err_show_box(4, 1); }
