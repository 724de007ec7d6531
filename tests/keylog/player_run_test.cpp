// Whole runs of the playback runner without a firmware: keys go nowhere, so
// every step sends the next one, a capture key is answered by a record made
// here, and the run ends, stops or cannot start on the files beside its
// scripts alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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

  // Plays the run to its end or stop on this thread, as the UI thread does.
  void play(KeyLogPlayer& player, const std::string& list) {
    PlaybackStartRecord record;
    record.a.list = keylog_utf16((dir_ / list).string());
    record.a.key_table = keylog_utf16((dir_ / "keys.txt").string());
    record.a.program = u"orvantis";
    record.a.open_report = false;
    player.set_program_folder(keylog_utf16(dir_.string()));
    first_ = {};
    player.player_start(record);
    first_.get_future().get()();  // the first step, or nothing when the run cannot start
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
  const fs::path full = report ? report_of(c.list) : dir_ / c.full;
  fs::create_directories(dir_ / "errors");
  fs::create_symlink("/dev/full", full);
  KeyLogPlayer player(host());
  play(player, c.list);
  EXPECT_EQ(player.state(), PlayerRunState::kStopped);
  EXPECT_EQ(player.failure_line(),
            "evaluation run stopped: cannot write " + full.string() + ": No space left on device");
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
  for (const std::string& list :
       {name + "\r\nb.log\r\nc.log", "b.log\r\n" + name + "\r\nc.log", "b.log\r\nc.log\r\n" + name}) {
    fs::remove(dir_ / "b.txt");
    fs::remove(dir_ / "c.txt");
    put("long.lst", list);
    const fs::path errors = keylog_utf8(eval_path_errors_path(plat_time_now()));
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
}  // namespace
