/*
 * Maps an examination state to the new instance's arguments and starts a detached process that is
 * told this one's process id.
 */
#include "host/qt/exam_restart.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include "host/core/host_settings.h"

std::optional<QStringList> exam_restart_args(uint32_t exam_state) {
  switch (exam_state) {
    case EXAM_NORMAL: return QStringList{"/before_exam"};
    case EXAM_ENTERING: return QStringList{"/exam"};
    case EXAM_ON: return QStringList{};
    default: return std::nullopt;
  }
}

bool ProcessStarter::start(const QString& program, const QStringList& args) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(args);
  process.setWorkingDirectory(QDir::currentPath());
  // setProcessEnvironment() replaces the whole environment, so the variable is added to a copy of
  // the current one.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kWaitPidVariable, QString::number(QCoreApplication::applicationPid()));
  process.setProcessEnvironment(env);
  return process.startDetached();
}
