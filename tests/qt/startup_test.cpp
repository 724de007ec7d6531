// The start on each kind of storage folder: a usable one opens the window,
// one another simulator holds ends without a word, and one that cannot be
// made says so in a box, then opens the window all the same.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "host/qt/main_frame.h"
#include "host/qt/qel_app.h"
#include "host/qt/storage_warning.h"
#include "tests/qt/qt_fixture.h"

namespace {
enum class Folder { Usable, InUse, CannotBeMade };

// True once another process holds the lock on `path`: the file appears
// before flock(1) takes its lock, so its existence alone proves nothing.
bool lock_is_held(const QString& path) {
  const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);  // closing drops a lock this probe took
  return held;
}

struct StartCase {
  const char* name;
  Folder folder;
  bool window;  // the frame shown
  bool box;     // a warning box answered before it
};

TEST(StartUp, EachStorageFolderGivesItsStart) {
  const StartCase cases[] = {
      {"usable folder", Folder::Usable, true, false},
      {"folder in use", Folder::InUse, false, false},
      {"folder that cannot be made", Folder::CannotBeMade, true, true},
  };
  const QByteArray was = qgetenv("ORVANTIS_DOCUMENTS");
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString docs = dir.path() + "/Documents";
    QProcess holder;
    if (c.folder == Folder::CannotBeMade) {
      QFile file(docs);  // a file where the folder should be
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    } else {
      ASSERT_TRUE(QDir().mkpath(docs + "/Brenu"));
    }
    if (c.folder == Folder::InUse) {
      holder.start("flock", {"-n", docs + "/Brenu/BRENU TAVROX.lock", "sleep", "30"});
      ASSERT_TRUE(holder.waitForStarted(5000));
      for (int i = 0; i < 1000 && !lock_is_held(docs + "/Brenu/BRENU TAVROX.lock"); ++i) pump_events(5);
      ASSERT_TRUE(lock_is_held(docs + "/Brenu/BRENU TAVROX.lock"));
    }
    qputenv("ORVANTIS_DOCUMENTS", docs.toUtf8());

    static QString seen;
    seen.clear();
    QTimer::singleShot(200, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen = box->text();
        box->accept();
      }
    });
    {
      CqelApp app;
      const bool opened = app.init_instance({}, parked_entry);
      pump_events();
      EXPECT_EQ(opened, c.window);
      EXPECT_EQ(app.frame() != nullptr && app.frame()->isVisible(), c.window);
      EXPECT_EQ(app.exit_instance(), c.window ? 0 : -1);
      EXPECT_EQ(!seen.isEmpty(), c.box) << seen.toStdString();
      if (c.box) {
        EXPECT_TRUE(seen.contains("cannot be used: Not a directory")) << seen.toStdString();
        EXPECT_TRUE(seen.contains(docs + "/Brenu/Sample Tavrox")) << seen.toStdString();
      }
      if (app.frame()) app.frame()->close();
    }
    if (holder.state() != QProcess::NotRunning) {
      holder.kill();
      holder.waitForFinished(5000);
    }
  }
  qputenv("ORVANTIS_DOCUMENTS", was);
}

TEST(StartUp, UnusableFolderTextNamesReasonAndFolder) {
  EXPECT_EQ(qel_storage_unusable_text("/home/a/Documents/Brenu/Sample Tavrox", ENOENT),
            "The storage folder cannot be used: No such file or directory\n/home/a/Documents/Brenu/Sample Tavrox");
}
}  // namespace
