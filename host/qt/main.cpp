// orvantis: the simulator's window.
#include <unistd.h>

#include <QApplication>
#include <cstdio>

#include "host/headless/driver/scenes.h"
#include "host/qt/qel_app.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  QApplication::setOrganizationName("Brenu");
  QApplication::setApplicationName("qel");
  CqelApp app;
  QStringList args = QApplication::arguments();
  args.removeFirst();
  // Until the kernel boots here, the echo scene stands in for the firmware.
  int status = 0;
  if (app.init_instance(args, headless_scene("echo"))) status = QApplication::exec();
  (void)status;
  int code = app.exit_instance();
  // The firmware thread may still be running (or waiting on the window that
  // is gone): end now, without running destructors under it.
  std::fflush(nullptr);
  _exit(code);
}
