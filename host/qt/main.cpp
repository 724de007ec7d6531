// orvantis: the simulator's window.
#include <unistd.h>

#include <QApplication>
#include <cstdio>

#include "firmware/boot/install_list.h"
#include "host/keylog/firmware_sources/firmware_sources.h"
#include "host/qt/qel_app.h"

int main(int argc, char** argv) {
  qel_choose_image_transfer();
  QApplication qt(argc, argv);
  QApplication::setOrganizationName("Brenu");
  QApplication::setApplicationName("qel");
  keylog_set_sources(keylog_firmware_sources());
  CqelApp app;
  QStringList args = QApplication::arguments();
  args.removeFirst();
  int status = 0;
  if (app.init_instance(args, kern_thread_entry)) status = QApplication::exec();
  (void)status;
  int code = app.exit_instance();
  // The firmware thread may still be running (or waiting on the window that
  // is gone): end now, without running destructors under it.
  std::fflush(nullptr);
  _exit(code);
}
