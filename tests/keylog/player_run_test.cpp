// Whole runs of the playback runner without a firmware: keys go nowhere, so
// every step sends the next one, and the run ends, stops or cannot start on
// the files beside its scripts alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/keylog/player/keylog_player.h"
#include "host/keylog/script_text_file.h"
#include "platform/clock.h"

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

class PlayerRun : public ::testing::TestWithParam<RunFilesCase> {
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
  }
  void TearDown() override {
    plat_clock_set_mode(ClockMode::Real);
    unsetenv("ORVANTIS_EVAL_ERRORS");
    fs::remove_all(dir_);
  }
  void put(const char* name, const std::string& bytes) { std::ofstream(dir_ / name, std::ios::binary) << bytes; }

  // Plays the run to its end or stop on this thread, as the UI thread does.
  void play(KeyLogPlayer& player, const std::string& list) {
    PlaybackStartRecord record;
    record.a.list = keylog_utf16((dir_ / list).string());
    record.a.key_table = keylog_utf16((dir_ / "keys.txt").string());
    record.a.program = u"orvantis";
    record.a.open_report = false;
    player.set_program_folder(keylog_utf16(dir_.string()));
    player.player_start(record);
    first_.get_future().get()();  // the first step, or nothing when the run cannot start
    for (int i = 0; i < 100 && player.state() == PlayerRunState::kRunning; ++i) player.player_step();
  }
  KeyLogPlayerHost host() {
    KeyLogPlayerHost h;
    h.post_step = [this](std::function<void()> step) { first_.set_value(std::move(step)); };
    return h;
  }

  fs::path dir_;
  std::promise<std::function<void()>> first_;
};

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
}  // namespace
