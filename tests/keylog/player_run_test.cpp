// Whole runs of the playback runner without a firmware: keys go nowhere, so
// every step sends the next one, a capture key is answered by a record made
// here, and the run ends, stops or cannot start on the files beside its
// scripts alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/keylog/capturefile/capture_format.h"
#include "host/keylog/eval_record.h"
#include "host/keylog/evaluator/loopback_receive.h"
#include "host/keylog/player/keylog_player.h"
#include "host/keylog/player/player_list.h"
#include "host/keylog/report/error_folder.h"
#include "host/keylog/report/error_report.h"
#include "host/keylog/report/free_name.h"
#include "host/keylog/script_paths.h"
#include "host/keylog/script_text_file.h"
#include "platform/clock.h"
#include "platform/fault.h"

namespace fs = std::filesystem;

namespace {
struct RunFilesCase {
  const char* name;
  const char* list;     // the list or log file the run starts with
  const char* blocked;  // a folder put where this file would be made ("": none)
  // failure_line() is `head`, the run's folder, `file`, ": " and `reason`;
  // without a head the run ends.
  const char* head;
  const char* file;
  const char* reason;
  const char* made;      // files there afterwards, blank-separated
  const char* not_made;  // and files not there
};

// Failures name the case, not its bytes.
void PrintTo(const RunFilesCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kStopped = "evaluation run stopped: cannot create ";
constexpr const char* kNoStart = "evaluation run could not start: cannot open ";
constexpr const char* kIsDir = "Is a directory";

// The firmware's answer to a capture key.
std::vector<uint8_t> capture_record(CaptureKind kind) {
  static const uint8_t kStatus[] = {0x11, 0x30};
  if (kind == CAPTURE_ANSWER) return eval_answer_record('C', "+1", "+0");
  if (kind == CAPTURE_OTHER) return eval_status_record(kStatus, sizeof kStatus);
  const std::vector<uint8_t> video(kCapture16BitBytes, 0x42);
  return eval_screen_record(video.data(), 0);
}

class PlayerRunFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    dir_ = fs::temp_directory_path() / ("orv-playerrun-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    plat_clock_set_mode(ClockMode::Virtual);  // no pauses
    setenv("ORVANTIS_EVAL_ERRORS", (dir_ / "errors").c_str(), 1);
    put("keys.txt", "7C\t[Cap.Ans]\r\n6C\t[Cap.Screen]\r\n5C\t[Cap.Other]\r\n32\t[EXE]\r\n");
    put("a.log", "[EXE] [Cap.Screen.0001]\r\n");
    put("b.log", "[EXE]\r\n[EXE]\r\n");
    put("caller.log", "[EXE]\r\n#call c.log\r\n[EXE]\r\n");
    put("c.log", "[EXE] [Cap.Screen.0001]\r\n");
    put("two.lst", "a.log\r\nb.log\r\n");
    put("called.lst", "caller.log\r\nb.log\r\n");
    put("missing.lst", "a.log\r\nnope.log\r\n");
    put("folder.lst", "a.log\r\nd.log\r\n");
    fs::create_directory(dir_ / "d.log");
    // A script that writes every kind of replayed file.
    put("w.log", "[EXE] [Cap.Ans.0001]\r\n[Cap.Other.0001] [Cap.Screen.0001]\r\n");
    put("wfirst.lst", "w.log\r\nb.log\r\n");
    put("wlast.lst", "b.log\r\nw.log\r\n");
    put("wcaller.log", "[EXE]\r\n#call w.log\r\n[EXE]\r\n");
  }
  void TearDown() override {
    plat_fault_hook = nullptr;
    plat_clock_set_mode(ClockMode::Real);
    unsetenv("ORVANTIS_EVAL_ERRORS");
    fs::remove_all(dir_);
  }
  void put(const std::string& name, const std::string& bytes) { std::ofstream(dir_ / name, std::ios::binary) << bytes; }
  std::string read(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Plays the run to its end or stop on this thread, as the UI thread does;
  // `prepared` runs once the run is prepared, before its first step.
  void play(KeyLogPlayer& player, const std::string& list, const std::function<void()>& prepared = {},
            const std::string& keys = "keys.txt") {
    PlaybackStartRecord record;
    record.a.list = keylog_utf16((dir_ / list).string());
    record.a.key_table = keylog_utf16((dir_ / keys).string());
    record.a.program = u"orvantis";
    record.a.open_report = false;
    player.set_program_folder(keylog_utf16(dir_.string()));
    first_ = {};
    player.player_start(record);
    const std::function<void()> first = first_.get_future().get();
    if (prepared) prepared();
    first();  // the first step, or nothing when the run cannot start
    for (int i = 0; i < 100 && player.state() == PlayerRunState::kRunning; ++i) {
      if (!player.captures.request) {
        player.player_step();
        continue;
      }
      // The capture's record steps the run on, as it does from the firmware.
      const std::vector<uint8_t> r = capture_record(player.captures.last_kind);
      loopback_receive(r.size(), r.data(), player);
    }
  }
  // The error report a run started now makes for `list`.
  static fs::path report_of(const std::string& list) {
    const bool is_list = list.size() > 4 && list.substr(list.size() - 4) == ".lst";
    return keylog_utf8(is_list ? eval_report_path_list(plat_time_now()) : eval_report_path_log(plat_time_now_ms()));
  }
  KeyLogPlayerHost host() {
    KeyLogPlayerHost h;
    h.post_step = [this](std::function<void()> step) { first_.set_value(std::move(step)); };
    return h;
  }

  fs::path dir_;
  std::promise<std::function<void()>> first_;
};

class PlayerRun : public PlayerRunFolder, public ::testing::WithParamInterface<RunFilesCase> {};

std::vector<std::string> words(const char* text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

TEST_P(PlayerRun, AScriptsFilesDecideHowTheRunEnds) {
  const RunFilesCase& c = GetParam();
  if (*c.blocked) fs::create_directory(dir_ / c.blocked);
  KeyLogPlayer player(host());
  play(player, c.list);
  EXPECT_EQ(player.state(), *c.head ? PlayerRunState::kStopped : PlayerRunState::kEnded);
  const std::string line = *c.head ? c.head + (dir_ / c.file).string() + ": " + c.reason : "";
  EXPECT_EQ(player.failure_line(), line);
  for (const std::string& name : words(c.made)) EXPECT_TRUE(fs::is_regular_file(dir_ / name)) << name;
  for (const std::string& name : words(c.not_made)) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
}

// A result file that cannot be made stops the run wherever its script
// stands: it is never a run that ended (and so passed).
// Points the open descriptor of `path` at a full disk.
void refill_with_full_disk(const std::string& path) {
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  bool found = false;
  for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (fs::read_symlink(fd.path(), ec) != path) continue;
    ASSERT_GE(::dup2(full, std::stoi(fd.path().filename().string())), 0);
    found = true;
  }
  ::close(full);
  EXPECT_TRUE(found) << path << " is not open";
}

const RunFilesCase kRunFilesCases[] = {
    {"ResultTextOfALoneScript", "a.log", "a.txt", kStopped, "a.txt", kIsDir, "", "a_replay.ans a_replay.cpi"},
    {"ReplayedAnswers", "a.log", "a_replay.ans", kStopped, "a_replay.ans", kIsDir, "", "a.txt"},
    {"ReplayedOthers", "a.log", "a_replay.other", kStopped, "a_replay.other", kIsDir, "", "a.txt a_replay.ans"},
    {"ReplayedCaptures", "a.log", "a_replay.cpi", kStopped, "a_replay.cpi", kIsDir, "", "a.txt"},
    {"FirstOfAList", "two.lst", "a.txt", kStopped, "a.txt", kIsDir, "", "b.txt"},
    {"LastOfAListKeepsTheFirstsResults", "two.lst", "b.txt", kStopped, "b.txt", kIsDir, "a.txt", ""},
    {"CalledScript", "called.lst", "c_replay.cpi", kStopped, "c_replay.cpi", kIsDir, "caller.txt", "c.txt b.txt"},
    {"CleanList", "two.lst", "", "", "", "", "a.txt b.txt", ""},
    {"CleanCall", "called.lst", "", "", "", "", "caller.txt c.txt b.txt", ""},
    {"ListNamingAMissingScript", "missing.lst", "", kNoStart, "nope.log", "No such file or directory", "", "a.txt"},
    {"ListNamingAFolder", "folder.lst", "", kNoStart, "d.log", kIsDir, "", "a.txt"},
};

std::string run_case_name(const ::testing::TestParamInfo<RunFilesCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, PlayerRun, ::testing::ValuesIn(kRunFilesCases), run_case_name);

struct WriteFailCase {
  const char* name;
  const char* list;
  const char* full;      // the file made a link to a full disk ("report": the run's error report)
  const char* made;      // files there afterwards, blank-separated
  const char* not_made;  // and files not there
};

void PrintTo(const WriteFailCase& c, std::ostream* os) { *os << c.name; }

class PlayerWriteFails : public PlayerRunFolder, public ::testing::WithParamInterface<WriteFailCase> {};

// A result or the report that opens but cannot be written stops the run at
// once, wherever its script stands, naming the file and the reason; what
// was written before stays.
TEST_P(PlayerWriteFails, StopTheRunNamingTheFile) {
  const WriteFailCase& c = GetParam();
  const bool report = std::strcmp(c.full, "report") == 0;
  KeyLogPlayer player(host());
  if (report) {
    // The report is made anew under a free name: the disk fills after that.
    play(player, c.list, [&player] { refill_with_full_disk(keylog_utf8(player.report_path())); });
  } else {
    fs::create_symlink("/dev/full", dir_ / c.full);
    play(player, c.list);
    EXPECT_TRUE(fs::is_symlink(dir_ / c.full)) << "a file whose write failed stays";
  }
  const std::string full = report ? keylog_utf8(player.report_path()) : (dir_ / c.full).string();
  EXPECT_EQ(player.state(), PlayerRunState::kStopped);
  EXPECT_EQ(player.failure_line(), "evaluation run stopped: cannot write " + full + ": No space left on device");
  for (const std::string& name : words(c.made)) EXPECT_TRUE(fs::is_regular_file(dir_ / name)) << name;
  for (const std::string& name : words(c.not_made)) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
}

const WriteFailCase kWriteFailCases[] = {
    {"ResultText", "w.log", "w.txt", "", ""},
    {"ReplayedAnswers", "w.log", "w_replay.ans", "w.txt", ""},
    {"ReplayedOthers", "w.log", "w_replay.other", "w.txt w_replay.ans", ""},
    {"ReplayedCaptures", "w.log", "w_replay.cpi", "w.txt w_replay.ans w_replay.other", ""},
    {"Report", "w.log", "report", "w.txt w_replay.cpi", ""},
    {"FirstOfAList", "wfirst.lst", "w_replay.cpi", "", "b.txt"},
    {"LastOfAList", "wlast.lst", "w.txt", "b.txt", ""},
    {"ReportFirstOfAList", "wfirst.lst", "report", "w.txt", "b.txt"},
    {"ReportLastOfAList", "wlast.lst", "report", "b.txt w.txt", ""},
    {"CalledScript", "wcaller.log", "w_replay.ans", "wcaller.txt w.txt", ""},
    {"ReportOfACall", "wcaller.log", "report", "wcaller.txt w.txt", ""},
};

std::string write_case_name(const ::testing::TestParamInfo<WriteFailCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, PlayerWriteFails, ::testing::ValuesIn(kWriteFailCases), write_case_name);

// The control: the same run on a disk that takes every write ends with its
// NG result (nothing is expected), and the report names the script.
TEST_F(PlayerRunFolder, AWritableDiskEndsWithTheMismatch) {
  const fs::path report = report_of("w.log");
  KeyLogPlayer player(host());
  play(player, "w.log");
  EXPECT_EQ(player.state(), PlayerRunState::kEnded);
  EXPECT_EQ(player.end_result(), kStepEndedNg);
  EXPECT_NE(read(report).find("w.log"), std::string::npos);
  EXPECT_EQ(player.unplayed_line(), "");
}

// A listed script too long for its file names is skipped and named in the
// path-error file; the others play, and the run has not passed.
TEST_F(PlayerRunFolder, AListedScriptTooLongToPlayLeavesTheRunUnpassed) {
  const size_t folder = dir_.string().size() + 1;
  const std::string name = std::string(kPlayerMaxPath - kPlayerLongestSuffix + 1 - folder - 4, 'z') + ".log";
  ASSERT_EQ(folder + name.size(), 248u);
  put(name, "[EXE]\r\n");
  int run = 0;
  for (const std::string& list :
       {name + "\r\nb.log\r\nc.log", "b.log\r\n" + name + "\r\nc.log", "b.log\r\nc.log\r\n" + name}) {
    fs::remove(dir_ / "b.txt");
    fs::remove(dir_ / "c.txt");
    put("long.lst", list);
    // The runs stamp the same second: each keeps its own file.
    const fs::path errors = keylog_utf8(eval_numbered_name(eval_path_errors_path(plat_time_now()), ++run));
    KeyLogPlayer player(host());
    play(player, "long.lst");
    EXPECT_EQ(player.state(), PlayerRunState::kEnded) << list;
    EXPECT_EQ(player.unplayed_line(),
              "evaluation run: 1 listed script not played (path too long), see " + errors.string());
    EXPECT_EQ(read(errors), (dir_ / name).string() + "\r\n");
    EXPECT_TRUE(fs::is_regular_file(dir_ / "b.txt") && fs::is_regular_file(dir_ / "c.txt")) << list;
    EXPECT_FALSE(fs::exists(dir_ / (name.substr(0, name.size() - 4) + ".txt")));
  }
}

// A PNG picture, the history or the path-error file that cannot be written
// leaves the raw capture or nothing, one line each on standard error, and
// the run ends as it would.
TEST_F(PlayerRunFolder, FilesBesideTheResultsThatCannotBeWrittenAreSaid) {
  const std::string name = std::string(300, 'z') + ".log";
  put("tidy.lst", "a.log\r\n" + name + "\r\n");
  const fs::path errors = keylog_utf8(eval_path_errors_path(plat_time_now()));
  // Every replacement fails as it begins.
  plat_fault_hook = [](const char* step) { return std::strcmp(step, "create") == 0 ? EIO : 0; };
  KeyLogPlayer player(host());
  ::testing::internal::CaptureStderr();
  play(player, "tidy.lst");
  const std::string said = ::testing::internal::GetCapturedStderr();
  plat_fault_hook = nullptr;
  EXPECT_EQ(player.state(), PlayerRunState::kEnded);
  EXPECT_EQ(player.end_result(), kStepEndedNg);  // no expected capture
  const std::string reason = ": Input/output error\n";
  EXPECT_EQ(said, "evaluation run: cannot write the path-error file " + errors.string() + reason +
                      "evaluation run: cannot write the history file " + (dir_ / "orvantis.efl").string() + reason +
                      "evaluation run: cannot write the PNG picture of " + (dir_ / "a_replay.cpi").string() +
                      reason.substr(0, reason.size() - 1) + "; the capture file stays\n");
  const std::vector<uint8_t> header = capture_header(kCaptureModelCode);
  EXPECT_EQ(read(dir_ / "a_replay.cpi").substr(0, header.size()), std::string(header.begin(), header.end()));
}
// Runs in a row in one errors folder on the virtual clock: every run has
// the same stamp, yet each run with an NG result keeps its own report,
// names it, and no later run empties or deletes an earlier one's.
TEST_F(PlayerRunFolder, RunsInARowKeepEveryReport) {
  put("ng-a.lst", "a.log\r\n");
  put("ng-c.lst", "c.log\r\n");
  put("clean.lst", "b.log\r\n");
  struct RunsCase {
    const char* name;
    std::vector<std::string> runs;  // a.log and c.log have NG results, b.log has none
  };
  const RunsCase cases[] = {
      {"LogMismatchThenClean", {"a.log", "b.log"}},
      {"LogCleanThenMismatches", {"b.log", "a.log", "c.log", "a.log"}},
      {"ListsMismatching", {"ng-a.lst", "ng-c.lst", "ng-a.lst"}},
      {"ListsCleanBetween", {"clean.lst", "ng-a.lst", "clean.lst", "ng-c.lst"}},
      {"LogsAndLists", {"ng-a.lst", "a.log", "clean.lst", "b.log", "ng-c.lst", "c.log"}},
  };
  for (const RunsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path errors = dir_ / (std::string("errors-") + c.name);
    setenv("ORVANTIS_EVAL_ERRORS", errors.c_str(), 1);
    std::vector<std::pair<std::string, std::string>> kept;  // report, the script it names
    for (const std::string& list : c.runs) {
      KeyLogPlayer player(host());
      play(player, list);
      ASSERT_EQ(player.state(), PlayerRunState::kEnded) << list;
      const std::string script = list == "ng-a.lst" ? "a.log" : list == "ng-c.lst" ? "c.log" : list;
      if (script == "b.log" || list == "clean.lst") {
        EXPECT_EQ(player.end_result(), kStepEndedClean) << list;
        EXPECT_EQ(player.mismatch_line(), "") << list;
        continue;
      }
      const std::string report = keylog_utf8(player.report_path());
      EXPECT_EQ(player.mismatch_line(), "evaluation run: mismatches, see " + report) << list;
      for (const auto& [earlier, _] : kept) EXPECT_NE(report, earlier) << list;
      kept.emplace_back(report, script);
    }
    size_t files = 0;
    if (fs::is_directory(errors)) files = static_cast<size_t>(std::distance(fs::directory_iterator(errors), {}));
    EXPECT_EQ(files, kept.size()) << "a clean run leaves no report";
    for (const auto& [report, script] : kept) {
      const std::u16string path = keylog_utf16((dir_ / script).string());
      EXPECT_EQ(read(report), keylog_text_bytes(eval_report_line(keylog_path_folder(path), path))) << report;
    }
  }
}

// A run that stops on a bad key leaves no empty replayed file of the
// script it stopped in (nor of the callers waiting for it); the files of
// the scripts that ended before stay as they were.
TEST_F(PlayerRunFolder, AStoppedRunLeavesNoEmptyReplayedFile) {
  put("s.log", "[EXE]\r\n[EXE] [NOPE]\r\n");
  put("stop-first.lst", "s.log\r\na.log\r\n");
  put("stop-middle.lst", "a.log\r\ns.log\r\nb.log\r\n");
  put("stop-last.lst", "b.log\r\na.log\r\ns.log\r\n");
  put("stop-called.log", "[EXE]\r\n#call s.log\r\n[EXE]\r\n");
  put("called-then-stop.log", "#call b.log\r\n[NOPE]\r\n");
  struct StopCase {
    const char* list;
    const char* stopped;  // the script it stops in, on line 2
    const char* played;   // the scripts before it, blank-separated
    const char* left;     // empty files that stay (a called script's that ended), blank-separated
  };
  const StopCase cases[] = {
      {"stop-first.lst", "s.log", "", ""},
      {"stop-middle.lst", "s.log", "a.log", ""},
      {"stop-last.lst", "s.log", "b.log a.log", ""},
      {"stop-called.log", "s.log", "", ""},
      {"called-then-stop.log", "called-then-stop.log", "", "b_replay.ans b_replay.other b_replay.cpi"},
  };
  const std::string ended = keylog_encode_cp932(u"再生終了日時");
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.list);
    for (const fs::directory_entry& e : fs::directory_iterator(dir_))
      if (e.path().extension() != ".log" && e.path().extension() != ".lst" && e.path().filename() != "keys.txt")
        fs::remove_all(e.path());
    KeyLogPlayer player(host());
    play(player, c.list);
    EXPECT_EQ(player.failure_line(),
              "evaluation run stopped: unknown key \"[NOPE]\" on line 2 of " + (dir_ / c.stopped).string());
    const std::vector<std::string> left = words(c.left);
    for (const fs::directory_entry& e : fs::directory_iterator(dir_)) {
      const std::string name = e.path().filename().string();
      const bool stays = std::find(left.begin(), left.end(), name) != left.end();
      if (e.is_regular_file() && e.file_size() == 0) {
        EXPECT_TRUE(stays) << name << " is left empty";
      }
    }
    for (const std::string& name : left) EXPECT_TRUE(fs::is_regular_file(dir_ / name)) << name;
    for (const std::string& script : words(c.played)) {
      const std::string base = script.substr(0, script.size() - 4);
      EXPECT_NE(read(dir_ / (base + ".txt")).find(ended), std::string::npos) << script;
      if (script == "a.log") {
        EXPECT_GT(fs::file_size(dir_ / "a_replay.cpi"), 0u);
      }
    }
    // The stopped script's result text gets its end lines, as at its end.
    const std::string stopped = std::string(c.stopped).substr(0, std::strlen(c.stopped) - 4);
    EXPECT_NE(read(dir_ / (stopped + ".txt")).find(ended), std::string::npos);
  }
}

// A key table that cannot be read leaves every key name unknown, so the
// first key stops the run: the line says why, and names the table.
TEST_F(PlayerRunFolder, AKeyTableThatCannotBeReadIsNamed) {
  fs::create_directory(dir_ / "keys-folder");
  put("keys-empty.txt", "");
  const struct {
    const char* keys;
    std::string line;
  } cases[] = {
      {"keys-folder", "cannot read the key table " + (dir_ / "keys-folder").string() + ": Is a directory"},
      {"keys-none.txt",
       "cannot read the key table " + (dir_ / "keys-none.txt").string() + ": No such file or directory"},
      {"keys-empty.txt", "unknown key \"[EXE]\" on line 1 of " + (dir_ / "b.log").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    KeyLogPlayer player(host());
    play(player, "b.log", {}, c.keys);
    EXPECT_EQ(player.state(), PlayerRunState::kStopped);
    EXPECT_EQ(player.failure_line(), "evaluation run stopped: " + c.line);
    EXPECT_FALSE(fs::exists(dir_ / "b_replay.ans"));
  }
}
}  // namespace
