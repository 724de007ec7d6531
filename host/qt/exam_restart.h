#pragma once
// Restarting the program into or out of the examination mode: our own
// executable, started by argument vector (no shell), with the same
// environment and folder, and our process id in ORVANTIS_WAIT_PID so that
// the new instance waits for this one to let go of the instance lock.
#include <QString>
#include <QStringList>
#include <optional>

// The switch the new instance gets for an examination state: 0 gives
// "/before_exam", 3 "/exam", 1 none; any other state: no restart.
std::optional<QStringList> exam_restart_args(uint32_t exam_state);

class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // Starts `program` detached; true when it started.
  virtual bool start(const QString& program, const QStringList& args);
};

// The environment variable that carries the waiting instance's predecessor.
inline constexpr const char* kWaitPidVariable = "ORVANTIS_WAIT_PID";
