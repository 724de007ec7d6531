// The program as a process: one instance at a time, the restarted instance
// that waits for its predecessor, and the real process starter.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "host/qt/exam_restart.h"
#include "host/qt/qel_app.h"
#include "tests/qt/qt_fixture.h"

namespace {
// Runs the built program as real child processes, since exit codes, process ids and a lock between
// two instances need more than one process. Each test gets a fresh temporary folder that serves as
// home, configuration, runtime and Documents folder, and children started from the same env_
// compete for it. A test starts one instance, waits until its storage folder appears, then starts
// a rival and checks how it ends or that it stays up. The last test instead calls ProcessStarter
// in the test process and reads back what the launched shell wrote.
const QString kProgram = QString(ORV_BINARY_DIR) + "/host/orvantis";

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QDir(dir_.path()).mkpath("run");
    QDir(dir_.path()).mkpath("Documents");
    // mkpath leaves the mode to the umask, but an XDG runtime folder has to be open to its owner
    // alone, and Qt complains about wider permissions.
    QFile::setPermissions(dir_.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("HOME", dir_.path());
    env_.insert("XDG_CONFIG_HOME", dir_.path() + "/config");
    env_.insert("XDG_RUNTIME_DIR", dir_.path() + "/run");
    env_.insert("ORVANTIS_DOCUMENTS", dir_.path() + "/Documents");
    env_.insert("QT_QPA_PLATFORM", "offscreen");
    env_.remove(kWaitPidVariable);
  }
  void TearDown() override {
    for (QProcess* p : started_) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
      delete p;
    }
  }
  // The fixture keeps ownership and TearDown deletes the process, even after a failed assertion. A
  // launch that fails is only recorded, so the caller gets a valid pointer either way.
  QProcess* start(const QProcessEnvironment& env) {
    auto* p = new QProcess;
    started_.push_back(p);
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(dir_.path());
    p->start(kProgram, {});
    EXPECT_TRUE(p->waitForStarted(5000));
    return p;
  }
  // Waits until the instance painted its window: its firmware thread has
  // made the storage folder, so the lock is surely held.
  void wait_until_running(QProcess* p) {
    const QString storage = dir_.path() + "/Documents/Brenu/Sample Tavrox";
    // waitForFinished is the sleep here, 200 times 50 ms or about 10 s at most. With no event loop
    // running, it is also what lets QProcess notice a child that died, so the state check below is
    // current.
    for (int i = 0; i < 200 && !QFile::exists(storage); ++i) p->waitForFinished(50);
    ASSERT_TRUE(QFile::exists(storage));
    ASSERT_EQ(p->state(), QProcess::Running);
  }

  QTemporaryDir dir_;
  QProcessEnvironment env_;
  std::vector<QProcess*> started_;
};

// Plain image transfers unless the user asked for shared memory with 0
// (Qt itself would take any value as "off"); other values stay as set.
TEST(ImageTransfer, PlainUnlessTheUserAskedForSharedMemory) {
  const char* const name = "QT_XCB_NO_MITSHM";
  const bool was_set = qEnvironmentVariableIsSet(name);
  const QByteArray was = qgetenv(name);
  struct Case {
    const char* given;  // null: not set
    const char* want;   // null: not set
  } cases[] = {{nullptr, "1"}, {"0", nullptr}, {"1", "1"}, {"", ""}, {"yes", "yes"}};
  for (const Case& c : cases) {
    if (c.given)
      qputenv(name, c.given);
    else
      qunsetenv(name);
    qel_choose_image_transfer();
    EXPECT_EQ(qEnvironmentVariableIsSet(name), c.want != nullptr) << (c.given ? c.given : "unset");
    if (c.want) {
      EXPECT_EQ(qgetenv(name), QByteArray(c.want)) << (c.given ? c.given : "unset");
    }
  }
  if (was_set)
    qputenv(name, was);
  else
    qunsetenv(name);
}

TEST_F(ProcessTest, SecondInstanceQuitsAtOnce) {
  QProcess* first = start(env_);
  wait_until_running(first);
  QProcess* second = start(env_);
  ASSERT_TRUE(second->waitForFinished(5000));
  // A Unix exit status keeps the low eight bits, so -1 arrives as 255.
  EXPECT_EQ(second->exitCode(), 255);
  EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(ProcessTest, HeadlessRunOnTheWindowsFolderExits4) {
  QProcess* window = start(env_);
  wait_until_running(window);
  QProcess headless;
  headless.setProcessEnvironment(env_);
  headless.start(QString(ORV_BINARY_DIR) + "/host/headless/orvantis-headless",
                 {"--documents", dir_.path() + "/Documents", "--clock", "virtual"});
  ASSERT_TRUE(headless.waitForFinished(20000));
  EXPECT_EQ(headless.exitCode(), 4);
  EXPECT_TRUE(headless.readAllStandardError().contains("the storage folder is in use"));
  EXPECT_EQ(window->state(), QProcess::Running);
}

TEST_F(ProcessTest, RestartedInstanceWaitsForItsPredecessor) {
  QProcess* first = start(env_);
  wait_until_running(first);
  QProcessEnvironment env = env_;
  env.insert(kWaitPidVariable, QString::number(first->processId()));
  QProcess* second = start(env);
  // A false result means the time ran out with the process still alive. Without the variable the
  // same start ends by itself, as in SecondInstanceQuitsAtOnce.
  EXPECT_FALSE(second->waitForFinished(700));  // waiting for the lock
  first->kill();
  ASSERT_TRUE(first->waitForFinished(5000));
  EXPECT_FALSE(second->waitForFinished(1500));  // took over and runs
  EXPECT_EQ(second->state(), QProcess::Running);
}

TEST_F(ProcessTest, StarterPassesArgumentsFolderAndOurProcessId) {
  ProcessStarter starter;
  const QString out = dir_.path() + "/started.txt";
  ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  // The word "sh" becomes $0, so the last argument is $1. Its semicolon and spaces must arrive as
  // one argument; joined into a shell line, it would be split into two commands.
  ASSERT_TRUE(starter.start("/bin/sh", {"-c", "echo \"$1|$ORVANTIS_WAIT_PID|$(pwd)\" > started.txt", "sh",
                                        "/exam; rm -rf x"}));
  // The shell creates the file before echo fills it, so the size is polled, not the existence. A
  // missing file also has size 0; the limit is about 2 s.
  for (int i = 0; i < 100 && QFile(out).size() == 0; ++i) QThread::msleep(20);
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(),
            "/exam; rm -rf x|" + QString::number(QCoreApplication::applicationPid()) + "|" + dir_.path());
  EXPECT_FALSE(starter.start(dir_.path() + "/no such program", {}));
}
}  // namespace
