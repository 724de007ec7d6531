// The window's evaluation run ("orvantis /s LIST KEYS") as a process: nobody
// watches it, so every way it can finish ends the program with a status,
// and a run that stops or cannot start says why on standard error. Nobody
// answers a question either: a script that leaves unsaved text behind ends
// as orvantis-headless ends it, with the storage as the script left it.
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "tests/qt/qt_fixture.h"

namespace {
const QString kWindowProgram = QString(ORV_BINARY_DIR) + "/host/orvantis";
const QString kHeadlessProgram = QString(ORV_BINARY_DIR) + "/host/headless/orvantis-headless";

struct WindowRunCase {
  const char* name;
  const char* script;   // the file the run starts with, in the folder S
  const char* blocked;  // a folder put where this file would be made ("": none)
  int status;
  const char* said;       // standard error holds this, "S/" standing for the folder ("": says nothing of it)
  const char* full = "";  // a link to a full disk put where this file would be made ("": none)
  // orvantis-headless plays the run first, on a Documents folder of its own:
  // its replays become the goldens, and the window leaves the storage
  // folder byte for byte as headless left its own.
  bool as_headless = false;
};

// The limit for a record the endless-program case sets: the window's own is
// 30 s, longer than a test may take.
constexpr const char* kRecordTimeout = "3";

const WindowRunCase kWindowRunCases[] = {
    {"CleanRun", "z.log", "", 0, ""},
    {"ScriptWithoutKeys", "e.log", "", 0, ""},
    {"Mismatch", "x.log", "", 1, "evaluation run: mismatches, see D/評価ツールErrors/汎用総合評価ツール_errors_"},
    // The program the script starts never waits for a key again, so no
    // record comes back for the key after it.
    {"ProgramThatNeverReturns", "i.log", "", 3, "no evaluation record within 3.0 s\n"},
    {"ResultTextThatCannotBeMade", "x.log", "x.txt", 2,
     "evaluation run stopped: cannot create S/x.txt: Is a directory\n"},
    {"UnknownKey", "y.log", "", 2, "evaluation run stopped: unknown key \"[NOPE]\" on line 2 of S/y.log\n"},
    {"ListNamingAMissingScript", "nope.lst", "", 2,
     "evaluation run could not start: cannot open S/nope.log: No such file or directory\n"},
    {"MissingList", "none.lst", "", 2, "no such file: S/none.lst\n"},
    {"ResultTextOnAFullDisk", "x.log", "", 2, "evaluation run stopped: cannot write S/x.txt: No space left on device\n",
     "x.txt"},
    {"ListWithAnEntryTooLongToPlay", "long.lst", "", 2,
     "evaluation run: 1 listed script not played (path too long), see "},
    // A new script with a character typed and not saved, wherever the run
    // ends: the run's close asks nothing and saves nothing.
    {"UnsavedTextInTheEditor", "u.log", "", 0, "", "", true},
    {"UnsavedTextAtTheCalculatorsSaveQuestion", "q.log", "", 0, "", "", true},
    {"UnsavedTextAfterAnotherScript", "after.lst", "", 0, "", "", true},
    {"UnsavedTextInACalledScript", "call.log", "", 0, "", "", true},
    {"UnsavedTextThenAnUnknownKey", "v.log", "", 2,
     "evaluation run stopped: unknown key \"[NOPE]\" on line 1 of S/v.log\n", "", true},
    {"UnsavedTextWithoutGoldens", "u.log", "", 1,
     "evaluation run: mismatches, see D/評価ツールErrors/汎用総合評価ツール_errors_"},
    {"UnsavedTextThenAProgramThatNeverReturns", "t.log", "", 3, "no evaluation record within 3.0 s\n"},
    // The script's own answer to the calculator's question stands.
    {"SaveQuestionAnsweredYes", "yes.log", "", 0, "", "", true},
    {"SaveQuestionAnsweredNo", "no.log", "", 0, "", "", true},
};

// One case's window in a profile, Documents and runtime folder of its own,
// with the scripts in its folder S.
class WindowRun {
 public:
  explicit WindowRun(const WindowRunCase& c) : case_(c) {}

  // Makes the folders and scripts and starts the window.
  void start() {
    ASSERT_TRUE(dir_.isValid());
    QDir(dir_.path()).mkpath("run");
    QDir(dir_.path()).mkpath("Documents");
    QDir(dir_.path()).mkpath("S");
    QDir(dir_.path()).mkpath("Documents/Brenu/Sample Tavrox");
    QFile::setPermissions(dir_.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    put("x.log", "[MENU] [FD] [Cap.Screen.0001]\r\n[EXIT] [Cap.Screen.0002]\r\n");
    put("y.log", "[MENU] [FD]\r\n[EXIT] [NOPE]\r\n");
    put("z.log", "[MENU]\r\n[EXIT]\r\n");
    put("e.log", "// no key: the first step ends the run\r\n");
    put("i.log", "[MENU] [FD] [F1]\r\n[AC] [EXIT] [Cap.Screen.0001]\r\n");
    put("nope.lst", "z.log\r\nnope.log\r\n");
    put("long.lst", "z.log\r\n" + QByteArray(300, 'a') + ".log\r\n");
    // A new script "U" with "v" typed (the editor starts under ALPHA lock).
    const QByteArray typed = "[MENU] [FD] [F3] [1] [EXE] [2]";
    put("u.log", typed + " [Cap.Screen.0001]\r\n");
    put("q.log", typed + " [Cap.Screen.0001] [EXIT]\r\n");
    put("yes.log", typed + " [Cap.Screen.0001] [EXIT] [F1]\r\n");
    put("no.log", typed + " [Cap.Screen.0001] [EXIT] [F6]\r\n");
    put("v.log", typed + " [NOPE]\r\n");
    put("shell.log", "[MENU] [FD] [F4] [1] [ADD] [2] [EXE] [Cap.Screen.0001]\r\n[EXIT] [EXIT]\r\n");
    put("after.lst", "shell.log\r\nu.log\r\n");
    put("call.log", "[MENU]\r\n#call u.log\r\n");
    // a.py opened and typed into, then run: it never waits for a key again.
    put("t.log", "[MENU] [FD] [F2] [DOWN] [DOWN] [1] [F2] [F6]\r\n");
    QFile::copy(QString(ORV_SOURCE_DIR) + "/tests/e2e/keys.txt", dir_.path() + "/S/keys.txt");
    const QString folder = dir_.path() + "/S/";
    if (*case_.blocked) {
      ASSERT_TRUE(QDir().mkpath(folder + case_.blocked));
    }
    if (*case_.full) {
      ASSERT_TRUE(QFile::link("/dev/full", folder + case_.full));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir_.path());
    env.insert("XDG_CONFIG_HOME", dir_.path() + "/config");
    env.insert("XDG_RUNTIME_DIR", dir_.path() + "/run");
    env.insert("ORVANTIS_DOCUMENTS", dir_.path() + "/Documents");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (case_.status == 3) {
      QFile program(dir_.path() + "/Documents/Brenu/Sample Tavrox/a.py");
      ASSERT_TRUE(program.open(QIODevice::WriteOnly));
      program.write("while True:\n  pass\n");
      env.insert("ORVANTIS_EVAL_TIMEOUT", kRecordTimeout);
    }
    if (case_.as_headless) {
      ASSERT_NO_FATAL_FAILURE(play_headless(env));
    }
    window_.setProcessEnvironment(env);
    window_.start(kWindowProgram, {"/s", folder + case_.script, folder + "keys.txt", "/HtmlNotOpen"});
    ASSERT_TRUE(window_.waitForStarted(5000));
    started_ = true;
  }

  // Waits for the window's end, until `deadline` at most, and checks its
  // status and what it said.
  void check(const QDeadlineTimer& deadline) {
    ASSERT_TRUE(started_);
    // The run needs a few keys only; a window that does not end hangs here.
    const bool ended = window_.waitForFinished(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    if (!ended) window_.kill();
    ASSERT_TRUE(ended) << "the window still runs";
    const QString said = QString::fromUtf8(window_.readAllStandardError());
    EXPECT_EQ(window_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(window_.exitCode(), case_.status) << said.toStdString();
    if (*case_.said) {
      const QString want = expanded(case_.said);
      EXPECT_TRUE(said.contains(want)) << said.toStdString();
      // A file the line names exists.
      const qsizetype see = said.indexOf(" see ");
      if (see >= 0) {
        EXPECT_TRUE(QFile::exists(said.mid(see + 5).section('\n', 0, 0))) << said.toStdString();
      }
    } else {
      EXPECT_FALSE(said.contains("evaluation run")) << said.toStdString();
    }
    if (case_.as_headless) {
      const std::map<QString, QByteArray> window = files_under(dir_.path() + "/Documents/Brenu");
      const std::map<QString, QByteArray> headless = files_under(dir_.path() + "/HDocuments/Brenu");
      EXPECT_FALSE(window.empty());
      for (const auto& [name, bytes] : headless)
        EXPECT_TRUE(window.count(name) && window.at(name) == bytes) << name.toStdString() << " differs or is missing";
      for (const auto& [name, bytes] : window) EXPECT_TRUE(headless.count(name)) << name.toStdString() << " is extra";
    }
  }

 private:
  // The case's text with "S/" and "D/" where a path begins (at the start or
  // after a blank) made the folders: in one pass, since the temporary
  // folder's own random name may end in S or D.
  QString expanded(const QString& said) const {
    QString out;
    for (qsizetype i = 0; i < said.size(); ++i) {
      const bool begins = (i == 0 || said[i - 1] == ' ') && i + 1 < said.size() && said[i + 1] == '/';
      if (begins && (said[i] == 'S' || said[i] == 'D')) {
        out += dir_.path() + (said[i] == 'S' ? "/S/" : "/Documents/");
        ++i;
      } else {
        out += said[i];
      }
    }
    return out;
  }

  // The case's run by orvantis-headless on HDocuments; the replays it
  // writes become the goldens of the window's run, and its own results go.
  void play_headless(const QProcessEnvironment& env) {
    const QString folder = dir_.path() + "/S/";
    QProcess headless;
    headless.setProcessEnvironment(env);
    headless.start(kHeadlessProgram, {"--documents", dir_.path() + "/HDocuments", "--clock", "virtual", "--", "/s",
                                      folder + case_.script, folder + "keys.txt", "/HtmlNotOpen"});
    ASSERT_TRUE(headless.waitForFinished(20000)) << "headless still runs";
    ASSERT_EQ(headless.exitStatus(), QProcess::NormalExit);
    int replays = 0;
    for (const QString& name : QDir(folder).entryList({"*_replay.cpi"}, QDir::Files)) {
      QString golden = name;
      golden.replace("_replay.cpi", ".cpi");
      ASSERT_TRUE(QFile::rename(folder + name, folder + golden)) << name.toStdString();
      ++replays;
    }
    for (const QString& name : QDir(folder).entryList({"*.txt"}, QDir::Files))
      if (name != "keys.txt") QFile::remove(folder + name);
    EXPECT_EQ(replays > 0, case_.status == 0) << "a run that ends OK compares captures";
  }

  // Every file under `root` by its path below it, with its bytes.
  static std::map<QString, QByteArray> files_under(const QString& root) {
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      if (f.open(QIODevice::ReadOnly)) files[QDir(root).relativeFilePath(f.fileName())] = f.readAll();
    }
    return files;
  }

  void put(const char* name, const QByteArray& bytes) {
    QFile f(dir_.path() + "/S/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  const WindowRunCase& case_;
  QTemporaryDir dir_;
  QProcess window_;
  bool started_ = false;
};

// The runs pace their keys in real time and use little of the processor:
// all the cases' windows run at once, each in its own folders.
TEST(WindowEvalRun, EndsWithAStatusAndSaysWhy) {
  std::vector<std::unique_ptr<WindowRun>> runs;
  for (const WindowRunCase& c : kWindowRunCases) {
    SCOPED_TRACE(c.name);
    runs.push_back(std::make_unique<WindowRun>(c));
    runs.back()->start();
  }
  // One wait for all: windows that never end fail the test in this time.
  const QDeadlineTimer deadline(25000);
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(kWindowRunCases[i].name);
    runs[i]->check(deadline);
  }
}
}  // namespace
