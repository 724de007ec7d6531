#include "host/qt/qel_app.h"
#include "host/qt/view_eval_run.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <cerrno>
#include <cstdlib>

#include "host/core/host_storage_paths.h"
#include "host/core/instance_lock.h"
#include "host/qt/exam_restart.h"
#include "host/qt/face_pictures.h"
#include "host/qt/main_frame.h"
#include "host/qt/qel_doc.h"
#include "host/qt/qel_view.h"
#include "host/qt/storage_warning.h"
#include "platform/paths.h"

InstanceLock qel_take_instance_lock() {
  const char* wait = std::getenv(kWaitPidVariable);
  bool restarted = wait && *wait;
  // The variable is meant for this start only, not for our own children.
  unsetenv(kWaitPidVariable);
  return restarted ? host_instance_lock_wait(10.0) : host_instance_lock();
}

// The window's updates are small (a cursor cell, the icons a key changed):
// on X11 the shared-memory image path costs a server round trip before
// nearly every one of them, which wakes the window's threads several times
// a blink, while plain transfers cost nothing at idle. Qt turns shared
// memory off for any value of the variable, so a 0 is honoured by removing it.
void qel_choose_image_transfer() {
  const char* const name = "QT_XCB_NO_MITSHM";
  if (qgetenv(name) == "0")
    qunsetenv(name);
  else if (!qEnvironmentVariableIsSet(name))
    qputenv(name, "1");
}

CqelApp::CqelApp() = default;

CqelApp::~CqelApp() {
  // The frame owns the view; the document outlives both.
  frame_.reset();
}

bool CqelApp::init_instance(const QStringList& arguments, FirmwareEntry entry) {
  exit_code_ = -1;
  const InstanceLock lock = qel_take_instance_lock();
  if (lock == InstanceLock::InUse) return false;  // silently: another instance runs
  // A folder that cannot even hold the lock has nothing to guard: the
  // calculator runs on main memory and its storage calls fail on their own.
  const int lock_error = errno;
  std::vector<std::string> args;
  for (const QString& a : arguments) args.push_back(a.toStdString());
  command_line_ = host_split_command_line(args);
  doc_ = std::make_unique<CqelDoc>();
  if (!doc_->on_new_document()) return false;
  ViewSwitches switches = host_apply_switches(command_line_.switches);
  if (lock == InstanceLock::CannotCreate)
    qel_warn_storage_unusable(host_storage_folder_of(plat_documents_dir() + '/'), lock_error,
                              switches.auto_run || switches.automation);
  auto* view = new CqelView(doc_.get(), switches, entry, static_cast<int>(command_line_.parameters.size()));
  // The program's icon: the full case, small, from the picture the view has
  // just read (not read and converted a second time).
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(view->faces().case_image().scaledToHeight(64))));
  frame_ = std::make_unique<CMainFrame>(view);
  if (switches.auto_run) view_eval_run_install(*view, command_line_, switches, [this](int code) { exit_code_ = code; });
  // A screen shorter than the full case (with the frame's title bar) gets
  // the compact case, so that no key lies off the screen.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const int title = frame_->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    if (frame_->sizeHint().height() + title > screen->availableGeometry().height())
      view->run_command(CMD_TILE_DISPLAY);
  }
  frame_->show();
  exit_code_ = 0;  // a normal quit; the evaluation tool may set its own
  return true;
}
