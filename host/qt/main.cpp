// orvantis: the simulator's window.
#include <unistd.h>

#include <QApplication>
#include <cstdio>

#include "firmware/boot/install_list.h"
#include "host/keylog/firmware_sources/firmware_sources.h"
#include "host/qt/qel_app.h"

int main(int argc, char** argv) {
  // The window's updates are small (a cursor cell, a few text rows): on X11
  // the shared-memory image path costs a server round trip before every one
  // of them, which wakes the window's threads several times a blink. Plain
  // image transfers cost nothing at idle. A value the user set is kept.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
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
