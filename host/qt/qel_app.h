#pragma once
// The application: the single-instance guard, the command line, the frame
// with its view and document, and the exit code.
#include <QStringList>
#include <memory>

#include "host/core/firmware_thread.h"
#include "host/core/host_settings.h"
#include "host/core/instance_lock.h"

class CMainFrame;
class CqelDoc;
class CqelView;

class CqelApp {
 public:
  CqelApp();
  ~CqelApp();
  // False ends the program without a window (another instance runs). A
  // storage folder that cannot be used is said in a box; the window opens.
  bool init_instance(const QStringList& arguments, FirmwareEntry entry);
  // The process exit code: -1 unless the evaluation tool set it.
  int exit_instance() const { return exit_code_; }
  void set_exit_code(int code) { exit_code_ = code; }
  CMainFrame* frame() const { return frame_.get(); }
  const CommandLine& command_line() const { return command_line_; }

 private:
  int exit_code_ = -1;
  CommandLine command_line_;
  std::unique_ptr<CqelDoc> doc_;
  std::unique_ptr<CMainFrame> frame_;
};

// Takes the instance lock; a restarted instance (ORVANTIS_WAIT_PID set)
// first waits up to 10 s for its predecessor to let go. CannotCreate
// leaves errno set.
InstanceLock qel_take_instance_lock();

// Before Qt starts: plain X11 image transfers unless the user asked
// otherwise (QT_XCB_NO_MITSHM=0 gives the shared-memory path, any other
// value of the user's is kept).
void qel_choose_image_transfer();
