#pragma once
// PROVISIONAL: the Python application's entry until the application lands.
// Shows the browser in its Python mode (mode 12, EXIT ignored at the start)
// again and again; never returns. The kernel's application record calls it
// in place of its placeholder.
void browse_pyapp_provisional();
